#pragma once

#include <QString>

namespace tallyn {

// Where the single-instance lock file and socket go: an absolute path, or
// empty with the reason in `error`.
struct RuntimeFolder {
    QString path;
    QString error;
};

// The user's runtime folder when it is a folder of this user's own that no
// one else may enter (0700); otherwise the folder "runtime" in the
// application data folder, made 0700. Qt answers an empty runtime location
// when XDG_RUNTIME_DIR is unset and /tmp/runtime-<user> belongs to someone
// else; a lock and socket put in the working folder or the shared /tmp could
// be taken by another local user, who could then keep the program from
// starting or receive its links.
RuntimeFolder chooseRuntimeFolder(const QString &runtimeLocation, const QString &dataLocation);

// Keeps Qt from warning that XDG_RUNTIME_DIR is unset (as over ssh or sudo):
// the program chooses its own folder then, and Qt's warning, printed as the
// application starts and again later, would only alarm. Other messages pass
// on as before. Call before the application is created.
void quietenMissingRuntimeDirWarning();

// Whether `path` is a folder, not a link, that the current user owns with
// mode 0700.
bool isPrivateFolder(const QString &path);

} // namespace tallyn
