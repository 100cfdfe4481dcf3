/*
 * Maps each theme choice to its saved name, with "system" also the result for a value outside the
 * enum.
 */
#include "base/theme_mode.h"

namespace tallyn {

QString themeModeName(ThemeMode mode)
{
    switch (mode) {
    case ThemeMode::light:
        return QStringLiteral("light");
    case ThemeMode::dark:
        return QStringLiteral("dark");
    case ThemeMode::system:
        break;
    }
    return QStringLiteral("system");
}

} // namespace tallyn
