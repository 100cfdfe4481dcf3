#pragma once

#include <QString>

namespace tallyn {

// The system's sharing service. The application never calls it; the host
// provides it so the set of platform services is complete.
class Share {
public:
    static constexpr const char *serviceKey = "share";

    virtual ~Share() = default;

    virtual void shareText(const QString &text) = 0;
};

} // namespace tallyn
