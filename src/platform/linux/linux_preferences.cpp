/*
 * Answers reads from a map in memory and leaves the file to a writer thread. put() changes the
 * map, queues the same change under the mutex and wakes run(), which merges the queue into its own
 * image of the file and passes that to store(). Results return two ways: under the mutex for
 * flush(), and through report() as a queued call for the UI thread. The file is read before the
 * writer starts, and the writer is joined before the members go away.
 */
#include "platform/linux/linux_preferences.h"

#include "base/files/private_files.h"

#include <QDateTime>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <exception>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tallyn {

using linux_platform::FileCalls;
using linux_platform::StoredValue;
using linux_platform::StoredValues;

namespace {

using files::privateFileMode;

// What failed and why, as one line: "cannot write /path: No space left on device".
QString systemError(const char *what, const QByteArray &path, int error)
{
    return QLatin1String(what) + QLatin1Char(' ') + QFile::decodeName(path) + QStringLiteral(": ")
        + QString::fromLocal8Bit(std::strerror(error));
}

// A write may take fewer bytes than asked: if 4 of 10 are taken, the loop goes on with the other
// 6. An interrupted call is repeated. On false, errno still holds the reason for the caller.
bool writeAll(FileCalls &calls, int fd, const QByteArray &bytes)
{
    const char *data = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = calls.write(fd, data, size_t(left));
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

// Moves an unreadable file aside under a name of its own, never over a file
// kept before. None on success, else what failed.
std::optional<QString> moveAside(FileCalls &calls, const QString &filePath)
{
    const QByteArray from = QFile::encodeName(filePath);
    const QByteArray stem = from + ".unreadable-" + QByteArray::number(QDateTime::currentMSecsSinceEpoch());
    QByteArray aside = stem;
    // Only a name that is already taken leads to another try: the stem first, then "-2", "-3" and
    // so on up to "-100". Any other error ends the loop at once.
    for (int attempt = 2; calls.renameNoReplace(from.constData(), aside.constData()) != 0; ++attempt) {
        if (errno != EEXIST || attempt > 100)
            return systemError("cannot keep the unreadable file aside as", aside, errno);
        aside = stem + '-' + QByteArray::number(attempt);
    }
    qWarning().noquote() << QStringLiteral("Preferences: %1 could not be read; it is kept as %2")
                                .arg(filePath, QFile::decodeName(aside));
    return std::nullopt;
}

struct ReadResult {
    StoredValues values;
    // The file could not be read and is still where it was.
    bool damagedInPlace = false;
};

// A missing file is a normal first start and gives empty values. A damaged one also gives empty
// values, and the flag tells whether it still occupies the path, in which case store() must move
// it before writing.
ReadResult readFile(FileCalls &calls, const QString &filePath)
{
    QFile file(filePath);
    if (!file.exists())
        return {};
    try {
        if (file.open(QIODevice::ReadOnly)) {
            std::optional<StoredValues> values = linux_platform::decodeFile(file);
            if (values)
                return {std::move(*values), false};
        }
    } catch (const std::exception &) {
        // Lengths that no memory can hold: as unreadable as any other damage.
    }
    file.close();
    if (const std::optional<QString> error = moveAside(calls, filePath)) {
        qWarning().noquote() << QStringLiteral("Preferences: %1 could not be read, and %2; nothing is saved over it")
                                    .arg(filePath, *error);
        return {{}, true};
    }
    return {};
}

} // namespace

QString LinuxPreferences::defaultFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/preferences");
}

LinuxPreferences::LinuxPreferences(QString filePath, LinuxPreferencesOptions options)
    : m_filePath(std::move(filePath)),
      m_calls(options.calls ? std::move(options.calls) : std::make_shared<FileCalls>()),
      m_retryDelay(options.retryDelay)
{
    std::signal(SIGXFSZ, SIG_IGN);
    ReadResult read = readFile(*m_calls, m_filePath);
    m_values = std::move(read.values);
    // The writer gets a copy of the values, so it can encode them without a lock while the UI
    // thread changes its own. It starts last, when the members it uses are ready.
    m_writer = std::thread(
        [this, image = m_values, damaged = read.damagedInPlace]() mutable { run(std::move(image), damaged); });
}

LinuxPreferences::~LinuxPreferences()
{
    // flush() comes first because run() makes no further attempt at a failed store once it sees
    // m_stop with nothing pending.
    if (!flush()) {
        const std::lock_guard lock(m_mutex);
        qWarning().noquote() << QStringLiteral("Preferences: changes made in this run are lost: ")
                + m_lastFailure.value_or(QString());
    }
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    m_writer.join();
}

PreferenceValue LinuxPreferences::value(const QString &key) const
{
    // No lock is needed here: the writer works on its image and never touches m_values.
    const auto found = m_values.find(key);
    if (found == m_values.end())
        return std::monostate {};
    return linux_platform::toPreferenceValue(found->second);
}

std::optional<QByteArray> LinuxPreferences::textAsUtf8(const QString &key) const
{
    const auto found = m_values.find(key);
    if (found == m_values.end())
        return std::nullopt;
    return linux_platform::textAsUtf8(found->second);
}

void LinuxPreferences::setText(const QString &key, const QString &text)
{
    put(key, StoredValue(text.toUtf8()));
}

void LinuxPreferences::setTextLater(const QString &key, Utf8Producer produce)
{
    // The value is a shared pointer, so the entry in memory and the one queued for the writer
    // refer to the same object.
    put(key, StoredValue(std::make_shared<linux_platform::LaterText>(std::move(produce))));
}

void LinuxPreferences::setStringList(const QString &key, const QStringList &list)
{
    put(key, StoredValue(list));
}

void LinuxPreferences::setInteger(const QString &key, qint64 value)
{
    put(key, StoredValue(value));
}

void LinuxPreferences::setBool(const QString &key, bool value)
{
    put(key, StoredValue(value));
}

void LinuxPreferences::remove(const QString &key)
{
    put(key, std::nullopt);
}

void LinuxPreferences::setSaveFailureListener(QObject *receiver, std::function<void()> changed)
{
    m_listenerReceiver = receiver;
    m_listener = std::move(changed);
}

void LinuxPreferences::put(const QString &key, std::optional<StoredValue> value)
{
    if (value)
        m_values.insert_or_assign(key, *value);
    else
        m_values.erase(key);
    {
        const std::lock_guard lock(m_mutex);
        // A removal is queued as an empty value rather than dropped from the queue, since the
        // writer's image may still hold the key. Three changes to one key during a store leave one
        // entry here but raise m_requested by 3.
        m_pending.insert_or_assign(key, std::move(value));
        ++m_requested;
    }
    m_wake.notify_one();
}

bool LinuxPreferences::flush()
{
    std::unique_lock lock(m_mutex);
    const quint64 target = m_requested;
    // The ticket asks for a round of the writer even when nothing is queued. If a store failed
    // with m_requested and m_completed both at 5, the count alone would let flush() return without
    // a new attempt.
    const quint64 ticket = ++m_flushTicket;
    m_wake.notify_one();
    // Waiting releases the mutex, which the writer needs to take the queue and to publish its
    // result.
    m_done.wait(lock, [&] { return m_completed >= target && m_flushServed >= ticket; });
    return !m_lastFailure;
}

// The image is the values as the file holds them, or should after a failed
// store.
void LinuxPreferences::run(StoredValues image, bool damagedInPlace)
{
    std::optional<QString> failure;
    bool stale = false;
    std::unique_lock lock(m_mutex);
    for (;;) {
        const auto woken = [&] { return m_stop || !m_pending.empty() || m_flushServed < m_flushTicket; };
        // After a failed store, waking up without news is the time to try again.
        if (stale)
            m_wake.wait_for(lock, m_retryDelay, woken);
        else
            m_wake.wait(lock, woken);
        // Changes still queued at the time of the stop get one more round before the thread ends.
        if (m_stop && m_pending.empty())
            return;
        // The queue and both numbers are taken under one lock, so they describe the same moment. A
        // change made during the store lands in the new queue with a higher number and waits for
        // the next round.
        auto batch = std::exchange(m_pending, {});
        const quint64 requested = m_requested;
        const quint64 ticket = m_flushTicket;
        lock.unlock();

        for (auto &[key, value] : batch) {
            if (value)
                image.insert_or_assign(key, std::move(*value));
            else
                image.erase(key);
        }
        // The image keeps the changes of a failed store, so a retry needs no queue: stale alone
        // brings it back here.
        stale = stale || !batch.empty();
        batch.clear();
        if (stale) {
            failure = store(image, damagedInPlace);
            stale = failure.has_value();
            report(failure);
        }

        lock.lock();
        m_lastFailure = failure;
        // Completed means attempted, not saved; flush() learns from m_lastFailure which it was.
        m_completed = requested;
        m_flushServed = ticket;
        m_done.notify_all();
    }
}

void LinuxPreferences::report(const std::optional<QString> &failure)
{
    // Repeated failures with the same text are reported once, and a first store that succeeds says
    // nothing, as m_reported starts empty.
    if (failure == m_reported)
        return;
    m_reported = failure;
    if (failure)
        qWarning().noquote() << QStringLiteral("Preferences: saving fails: %1; trying again every %2 s")
                                    .arg(*failure)
                                    .arg(double(m_retryDelay.count()) / 1000);
    else
        qWarning().noquote() << QStringLiteral("Preferences: saving works again");
    // Queued to an object of the UI thread, so m_saveFailure and the listener are touched only
    // there. A call still waiting when that object is destroyed is dropped.
    QMetaObject::invokeMethod(
        &m_uiThread,
        [this, failure] {
            m_saveFailure = failure;
            if (m_listenerReceiver && m_listener)
                m_listener();
        },
        Qt::QueuedConnection);
}

std::optional<QString> LinuxPreferences::store(const StoredValues &values, bool &damagedInPlace) const
{
    FileCalls &calls = *m_calls;
    if (damagedInPlace) {
        // Returning here leaves the flag set, so the next attempt starts with the move again and
        // the damaged file is not overwritten.
        if (std::optional<QString> error = moveAside(calls, m_filePath))
            return error;
        damagedInPlace = false;
    }
    const QString folder = QFileInfo(m_filePath).path();
    if (std::optional<QString> error = files::ensurePrivateFolder(folder))
        return error;
    const QByteArray target = QFile::encodeName(m_filePath);
    const QByteArray temporary = target + ".tmp";
    // A temporary file left by a crash is replaced; O_EXCL and O_NOFOLLOW
    // refuse anything that appears in its place meanwhile.
    ::unlink(temporary.constData());
    const int fd
        = calls.open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, privateFileMode);
    if (fd < 0)
        return systemError("cannot create", temporary, errno);
    std::optional<QString> failure;
    // The umask can take bits away from the mode given to open(); this sets it exactly.
    if (::fchmod(fd, privateFileMode) != 0)
        failure = systemError("cannot protect", temporary, errno);
    // After a failed fchmod the list is empty, so nothing is written and the code goes on to close
    // and remove the file.
    for (const QByteArray &chunk : failure ? QList<QByteArray>() : linux_platform::encodeFile(values)) {
        if (!writeAll(calls, fd, chunk)) {
            failure = systemError("cannot write", temporary, errno);
            break;
        }
    }
    // The data must be on disk before the rename; otherwise a crash could leave the final name on
    // an incomplete file.
    if (!failure && calls.fsync(fd) != 0)
        failure = systemError("cannot write", temporary, errno);
    // The descriptor is closed after a failure too, but the first error is the one kept.
    if (calls.close(fd) != 0 && !failure)
        failure = systemError("cannot write", temporary, errno);
    if (!failure && calls.rename(temporary.constData(), target.constData()) != 0)
        failure = systemError("cannot replace", target, errno);
    if (failure) {
        ::unlink(temporary.constData());
        return failure;
    }
    // The rename itself is on disk only once the folder is.
    const QByteArray folderPath = QFile::encodeName(folder);
    const int folderFd = calls.open(folderPath.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC, 0);
    if (folderFd < 0)
        return systemError("cannot open", folderPath, errno);
    // At this point the new file is already in place. A failure still counts as a failed store,
    // and the retry writes the same values again.
    if (calls.fsync(folderFd) != 0)
        failure = systemError("cannot write", folderPath, errno);
    calls.close(folderFd);
    return failure;
}

} // namespace tallyn
