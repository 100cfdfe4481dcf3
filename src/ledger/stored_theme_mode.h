#pragma once

#include "base/theme_mode.h"

namespace tallyn {

class Preferences;

// The theme mode that FinanceStore::load reads from the preferences, read
// alone: the first frame shows it before the record lists are decoded.
// The system mode when none, or an unknown one, is stored.
ThemeMode storedThemeMode(const Preferences &preferences);

} // namespace tallyn
