#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tallyn {

class Preferences;

// The string list stored under a key: none when the key is absent. Throws
// std::runtime_error when the key holds a value of another kind, which the
// holders of small per-device lists treat as a failed read.
std::optional<QStringList> storedStringList(const Preferences &preferences, const QString &key);

} // namespace tallyn
