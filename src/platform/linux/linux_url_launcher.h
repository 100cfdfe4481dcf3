#pragma once

#include "platform/url_launcher.h"

namespace tallyn {

// Opens addresses with the desktop's default handler (xdg-open and friends).
class LinuxUrlLauncher final : public UrlLauncher {
public:
    bool openUrl(const QUrl &url) override;
};

} // namespace tallyn
