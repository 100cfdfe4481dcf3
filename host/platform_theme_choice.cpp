#include "platform_theme_choice.h"

#include <QByteArrayList>
#include <QProcessEnvironment>

namespace tallyn {

namespace {

// The desktops for which Qt 6.4 asks for its GTK theme first, as
// XDG_CURRENT_DESKTOP names them (upper-cased).
bool isGtkDesktop(const QByteArray &desktop)
{
    static const QByteArrayList gtkDesktops {"GNOME", "X-CINNAMON", "UNITY", "MATE", "XFCE", "LXDE"};
    return gtkDesktops.contains(desktop);
}

} // namespace

QByteArray fileChooserTheme(const QProcessEnvironment &environment)
{
    if (!environment.value(QStringLiteral("QT_QPA_PLATFORMTHEME")).isEmpty())
        return {};
    // A colon-separated list, such as "ubuntu:GNOME" or "Budgie:GNOME".
    const QByteArray current = environment.value(QStringLiteral("XDG_CURRENT_DESKTOP")).toUtf8().toUpper();
    QByteArrayList desktops = current.split(':');
    desktops.removeAll(QByteArray());
    if (desktops.isEmpty())
        return {};
    for (const QByteArray &desktop : desktops) {
        if (isGtkDesktop(desktop))
            return {};
    }
    return QByteArrayLiteral("xdgdesktopportal");
}

void chooseFileChooserTheme()
{
    const QByteArray theme = fileChooserTheme(QProcessEnvironment::systemEnvironment());
    if (!theme.isEmpty())
        qputenv("QT_QPA_PLATFORMTHEME", theme);
}

} // namespace tallyn
