#pragma once

#include "app_export.h"

namespace tallyn {

// Registers the application's fonts shipped in its resources (Sora, Plus
// Jakarta Sans and the two Material icon fonts) and maps the family names
// the styles use onto them: "PlusJakartaSans" to the installed family, and
// "PlusJakartaSans" as the fallback of "Sora". Safe to call more than once.
// False when a font could not be loaded.
TALLYN_APP_EXPORT bool registerFonts();

} // namespace tallyn
