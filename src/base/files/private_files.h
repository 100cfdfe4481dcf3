#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

#include <sys/types.h>

// Files of the user's personal data: folders 0700 and files 0600, set
// explicitly because mkdir and open apply the umask.
namespace tallyn::files {

inline constexpr mode_t privateFolderMode = 0700;
inline constexpr mode_t privateFileMode = 0600;

// Creates the folder and any missing parents 0700, and makes the folder
// itself 0700 even when it existed. Parents that existed are left as they
// are. None on success, otherwise what went wrong.
std::optional<QString> ensurePrivateFolder(const QString &path);

// Writes all bytes to the descriptor, resuming after interruptions.
bool writeAll(int fd, const QByteArray &bytes);

} // namespace tallyn::files
