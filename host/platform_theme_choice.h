#pragma once

#include <QByteArray>

class QProcessEnvironment;

namespace tallyn {

// The name of Qt's platform theme that shows the desktop's own open and save
// panels, for the desktops where Qt's own choice shows none.
//
// Qt already chooses a theme by the desktop (XDG_CURRENT_DESKTOP): on GNOME
// and the desktops built on GTK (Cinnamon, Unity, MATE, Xfce, LXDE) the GTK
// theme, whose panels are GTK's own. Everywhere else on Linux, KDE included,
// Qt 6.4's theme has no panels of its own; there the desktop portal's theme
// asks the desktop's file chooser through xdg-desktop-portal. The answer is
// empty where the program leaves the choice to Qt: when the user names a
// theme (QT_QPA_PLATFORMTHEME), on the GTK desktops, and where no desktop is
// named (a bare X server, ssh, the tests' own X server). A theme plugin that
// is not installed, or a portal that is not running or has no file chooser,
// leaves Qt's own choice in place, and with it Qt's built-in panel.
QByteArray fileChooserTheme(const QProcessEnvironment &environment);

// Puts the theme of fileChooserTheme() in QT_QPA_PLATFORMTHEME, where it
// names one. Call before the application object exists, which reads it.
void chooseFileChooserTheme();

} // namespace tallyn
