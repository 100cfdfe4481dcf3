/*
 * Keeps each receipt photo as a file in one folder, with the set of their identifiers in memory.
 * Saving, reading, removing and pruning first run init, which prepares the folder and fills the
 * set from the file names. Paths come from fileOf, which refuses identifiers outside a small
 * alphabet. A saved identifier enters the set only after its file has been written and renamed,
 * while a removed one leaves the set before its file is deleted.
 */
#include "services/receipts/receipts.h"

#include "base/files/private_files.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallyn {

namespace {

using files::privateFileMode;
using files::writeAll;
// With both suffixes the longest file name is 64 + 8 + 8 = 80 characters, below the 255 bytes that
// common Linux file systems allow.
constexpr qsizetype maxIdLength = 64;

const QString extension = QStringLiteral(".receipt");
// A receipt is written here first and renamed over its file once it is on
// the disk, so a crash never leaves half a photo. init() ignores the name.
const QString partialSuffix = QStringLiteral(".partial");

// The ranges admit ASCII only, without dot or slash, so an identifier such as "../x" is refused
// and no path can leave the folder.
bool isValidId(const QString &id)
{
    if (id.isEmpty() || id.size() > maxIdLength)
        return false;
    for (const QChar c : id) {
        const char16_t u = c.unicode();
        const bool allowed = (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9')
            || u == u'_' || u == u'-';
        if (!allowed)
            return false;
    }
    return true;
}

// Writes the file 0600 through a partial file that is flushed to the disk
// and then renamed over it.
bool writeFileDurably(const QString &path, const QByteArray &bytes)
{
    const QByteArray target = QFile::encodeName(path);
    const QByteArray partial = QFile::encodeName(path + partialSuffix);
    // O_TRUNC discards what an interrupted write left behind, and O_NOFOLLOW makes the open fail
    // if the partial name is a symbolic link.
    const int fd = ::open(partial.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, privateFileMode);
    if (fd < 0)
        return false;
    // The mode given to open counts only for a new file and is narrowed by the umask, so it is set
    // again for a leftover one.
    bool ok = ::fchmod(fd, privateFileMode) == 0;
    ok = ok && writeAll(fd, bytes);
    ok = ok && ::fsync(fd) == 0;
    // close stands first so that it runs after a failed step too; otherwise the descriptor would
    // leak.
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(partial.constData(), target.constData()) == 0;
    if (!ok)
        ::unlink(partial.constData());
    return ok;
}

// The folder ready for receipts, or why it is not. Kept out of the
// coroutines: g++ 12 cannot compile QStringLiteral there.
std::optional<QString> prepareFolder(const QString &folder)
{
    if (folder.isEmpty())
        return QStringLiteral("no application data folder");
    return files::ensurePrivateFolder(folder);
}

void logUnavailable(const QString &error)
{
    qDebug().noquote() << QStringLiteral("Receipts: unavailable: ") + error;
}

} // namespace

QString Receipts::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/receipts");
}

Receipts::Receipts(std::function<QString()> folder, QObject *parent)
    : QObject(parent), m_folderProvider(std::move(folder))
{
}

QCoro::Task<> Receipts::init()
{
    // A folder that is set doubles as the mark of an earlier success.
    if (!m_folder.isEmpty())
        co_return;
    const QString folder = m_folderProvider();
    if (const std::optional<QString> error = prepareFolder(folder)) {
        logUnavailable(*error);
        co_return;
    }
    m_folder = folder;

    m_ids.clear();
    const QFileInfoList entries
        = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // "abc.receipt" yields the identifier "abc", while "abc.receipt.partial" lacks the ending and
    // is skipped.
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        if (name.endsWith(extension))
            m_ids.insert(name.chopped(extension.size()));
    }
    emit changed();
}

std::optional<QString> Receipts::fileOf(const QString &id) const
{
    if (m_folder.isEmpty() || !isValidId(id))
        return std::nullopt;
    return m_folder + QLatin1Char('/') + id + extension;
}

QCoro::Task<bool> Receipts::save(QString id, QByteArray bytes)
{
    co_await init();
    const std::optional<QString> file = fileOf(id);
    if (!file || !writeFileDurably(*file, bytes))
        co_return false;
    m_ids.insert(id);
    emit changed();
    co_return true;
}

QCoro::Task<std::optional<QByteArray>> Receipts::read(QString id)
{
    co_await init();
    const std::optional<QString> path = fileOf(id);
    if (!path || !m_ids.contains(id))
        co_return std::nullopt;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly))
        co_return std::nullopt;
    QByteArray bytes = file.readAll();
    // readAll returns the bytes it got before an error, so without this check a cut-off photo
    // would pass for a whole one.
    if (file.error() != QFileDevice::NoError)
        co_return std::nullopt;
    co_return bytes;
}

QCoro::Task<> Receipts::remove(QString id)
{
    co_await init();
    m_ids.remove(id);
    emit changed();
    if (const std::optional<QString> file = fileOf(id))
        QFile::remove(*file);
}

QCoro::Task<> Receipts::prune(QSet<QString> keep, KnownIds known)
{
    co_await init();
    if (known == KnownIds::incomplete)
        co_return;
    // The loop walks a copy because remove takes identifiers out of m_ids, which would invalidate
    // the iteration.
    const QSet<QString> held = m_ids;
    for (const QString &id : held) {
        if (!keep.contains(id))
            co_await remove(id);
    }
}

} // namespace tallyn
