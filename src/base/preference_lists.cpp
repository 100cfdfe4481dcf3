/*
 * Reads a string list from the preferences, keeping an absent key apart from a value of the wrong
 * kind.
 */
#include "base/preference_lists.h"

#include "platform/preferences.h"

#include <stdexcept>

namespace tallyn {

std::optional<QStringList> storedStringList(const Preferences &preferences, const QString &key)
{
    const PreferenceValue stored = preferences.value(key);
    if (std::holds_alternative<std::monostate>(stored))
        return std::nullopt;
    // A stored empty list comes back as a list, not as nullopt.
    if (const auto *list = std::get_if<QStringList>(&stored))
        return *list;
    throw std::runtime_error("The preference " + key.toStdString() + " is not a string list");
}

} // namespace tallyn
