#pragma once

#include "platform/share.h"

namespace tallyn {

// Linux desktops have no common sharing picker, and the application never
// asks for one: sharing does nothing here.
class LinuxShare final : public Share {
public:
    void shareText(const QString &) override { }
};

} // namespace tallyn
