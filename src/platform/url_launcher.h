#pragma once

#include <QUrl>

namespace tallyn {

// Opens an address with the system's default handler.
class UrlLauncher {
public:
    static constexpr const char *serviceKey = "urlLauncher";

    virtual ~UrlLauncher() = default;

    // False when no handler could be started for the address.
    virtual bool openUrl(const QUrl &url) = 0;
};

} // namespace tallyn
