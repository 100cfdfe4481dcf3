/*
 * Makes the folders that hold personal files and writes bytes out in full. ensurePrivateFolder
 * hands over to ensureFolder, which calls itself for the parent first, so folders come into being
 * from the top down and the first failure stops the chain. Failures of system calls are worded
 * from errno; writeAll only returns false and leaves errno to its caller.
 */
#include "base/files/private_files.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace tallyn::files {

namespace {

QString systemError(const QString &what, const QString &path)
{
    return what + QLatin1Char(' ') + path + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
}

std::optional<QString> ensureFolder(const QString &path, bool protectExisting)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info { };
    if (::stat(native.constData(), &info) != 0) {
        const QString parent = QFileInfo(path).path();
        if (parent != path) {
            if (auto error = ensureFolder(parent, false))
                return error;
        }
        // EEXIST is accepted because another process may create the folder between the stat above
        // and this call.
        if (::mkdir(native.constData(), privateFolderMode) != 0 && errno != EEXIST)
            return systemError(QStringLiteral("cannot create"), path);
        if (::chmod(native.constData(), privateFolderMode) != 0)
            return systemError(QStringLiteral("cannot protect"), path);
        return std::nullopt;
    }
    if (!S_ISDIR(info.st_mode))
        return QStringLiteral("not a folder: ") + path;
    // The mask 07777 also covers the setuid, setgid and sticky bits, so a folder at 02700 is set
    // back to 0700.
    if (protectExisting && (info.st_mode & 07777) != privateFolderMode
        && ::chmod(native.constData(), privateFolderMode) != 0)
        return systemError(QStringLiteral("cannot protect"), path);
    return std::nullopt;
}

} // namespace

std::optional<QString> ensurePrivateFolder(const QString &path)
{
    return ensureFolder(path, true);
}

bool writeAll(int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        // A write may take fewer bytes than offered; the loop goes on from the first byte not yet
        // taken.
        const ssize_t written = ::write(fd, data, size_t(left));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

} // namespace tallyn::files
