#pragma once

#include "app_export.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace tallyn {

// Registers the application's fonts shipped in its resources (Sora, Plus
// Jakarta Sans, their copies with tabular figures and the two Material icon
// fonts) and maps the family names the styles use onto them:
// "PlusJakartaSans" to the installed family, "PlusJakartaSans" as the
// fallback of "Sora", and the tabular text family as the fallback of the
// tabular display family (Sora has no rupee sign). Safe to call more than
// once. False when a font could not be loaded.
TALLYN_APP_EXPORT bool registerFonts();

// The family of the font file with these bytes when registerFonts has
// registered it. Whoever holds a font as bytes finds it here without
// registering it again: registering a font changes the font database under
// every thread that is laying out or drawing text.
TALLYN_APP_EXPORT std::optional<QString> registeredFamilyOf(const QByteArray &fontBytes);

} // namespace tallyn
