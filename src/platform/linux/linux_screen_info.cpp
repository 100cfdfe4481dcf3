/*
 * Copies the geometry, usable area and pixel ratio of Qt's screens into plain values, queried
 * afresh at each call.
 */
#include "platform/linux/linux_screen_info.h"

#include <QGuiApplication>
#include <QScreen>

namespace tallyn {

namespace {

ScreenInfo::Display displayOf(const QScreen &screen)
{
    return {screen.geometry(), screen.availableGeometry(), screen.devicePixelRatio()};
}

} // namespace

QList<ScreenInfo::Display> LinuxScreenInfo::displays() const
{
    QList<Display> result;
    for (const QScreen *screen : QGuiApplication::screens())
        result.append(displayOf(*screen));
    return result;
}

// A point outside all screens, such as one on a monitor since unplugged, gets the primary screen;
// there is no result only without any screen.
std::optional<ScreenInfo::Display> LinuxScreenInfo::displayAt(const QPoint &point) const
{
    if (const QScreen *screen = QGuiApplication::screenAt(point))
        return displayOf(*screen);
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        return displayOf(*screen);
    return std::nullopt;
}

} // namespace tallyn
