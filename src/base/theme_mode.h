#pragma once

#include <QString>

namespace tallyn {

// How the interface picks its colours: as the desktop does, or always light
// or dark. The store keeps the choice; the theme follows it.
enum class ThemeMode { system, light, dark };

// The name the choice is saved under: "system", "light" or "dark".
QString themeModeName(ThemeMode mode);

} // namespace tallyn
