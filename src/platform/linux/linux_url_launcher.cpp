/*
 * Passes on only valid addresses with a scheme; others return false.
 */
#include "platform/linux/linux_url_launcher.h"

#include <QDesktopServices>

namespace tallyn {

bool LinuxUrlLauncher::openUrl(const QUrl &url)
{
    return url.isValid() && !url.isRelative() && QDesktopServices::openUrl(url);
}

} // namespace tallyn
