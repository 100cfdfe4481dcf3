/*
 * Picks the folder by testing the runtime location first and preparing the fallback only when that
 * fails; both have to pass isPrivateFolder(). A result carries either a path or an error.
 * Separately, a message handler put in front of the earlier one drops a single Qt warning, known
 * by its opening words.
 */
#include "runtime_folder.h"

#include "base/files/private_files.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>

#include <sys/stat.h>
#include <unistd.h>

namespace tallyn {

namespace {

QtMessageHandler previousHandler = nullptr;

void dropMissingRuntimeDir(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(u"QStandardPaths: XDG_RUNTIME_DIR not set"))
        return;
    if (previousHandler)
        previousHandler(type, context, message);
    else
        qt_message_output(type, context, message);
}

} // namespace

void quietenMissingRuntimeDirWarning()
{
    // A second installation would return this handler as the previous one, and it would then call
    // itself without end.
    if (!previousHandler)
        previousHandler = qInstallMessageHandler(dropMissingRuntimeDir);
}

bool isPrivateFolder(const QString &path)
{
    struct stat info { };
    // lstat() does not follow a link, so a link to a private folder fails; the mask takes in the
    // sticky and set-id bits, so mode 01700 is refused as well.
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
