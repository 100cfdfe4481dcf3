#include "runtime_folder.h"

#include "core/files/private_files.h"

#include <QDir>
#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace tallyn {

bool isPrivateFolder(const QString &path)
{
    struct stat info { };
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode)
        && info.st_uid == ::geteuid() && (info.st_mode & 07777) == files::privateFolderMode;
}

RuntimeFolder chooseRuntimeFolder(const QString &runtimeLocation, const QString &dataLocation)
{
    if (QDir::isAbsolutePath(runtimeLocation) && isPrivateFolder(runtimeLocation))
        return {QDir::cleanPath(runtimeLocation), {}};
    if (!QDir::isAbsolutePath(dataLocation))
        return {{}, QStringLiteral("no folder of this user's own for the lock file and the socket")};
    const QString fallback = QDir::cleanPath(QDir(dataLocation).filePath(QStringLiteral("runtime")));
    if (const std::optional<QString> error = files::ensurePrivateFolder(fallback))
        return {{}, *error};
    if (!isPrivateFolder(fallback))
        return {{}, QStringLiteral("%1 is not a folder of this user's own").arg(fallback)};
    return {fallback, {}};
}

} // namespace tallyn
