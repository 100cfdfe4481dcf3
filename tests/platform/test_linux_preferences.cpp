/*
 * Checks that LinuxPreferences keeps its values through reloads, damaged files, failing system
 * calls and a killed process. Most tests store through one object and read back through a new one
 * on the same path, which sees only what reached the disk. RecordingCalls takes the place of the
 * real file calls to log their order and make them fail, and LogCapture collects the messages. The
 * executable also plays the child process of two tests: main looks at the first argument and runs
 * a storing function in place of the tests.
 */
#include "platform/linux/linux_preferences.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <mutex>
#include <sys/resource.h>
#include <sys/stat.h>
#include <thread>

using namespace tallyn;

namespace {

// The tests pass these as the first argument when they start this executable again, with the path
// of the preferences file as the second.
const char writerFlag[] = "--write-until-killed";
const char limitedFlag[] = "--store-over-size-limit";

using namespace std::chrono_literals;
using linux_platform::FileCalls;

// The real calls, logged by name and path ("fsync preferences.tmp"); a call
// of a kind can be made to fail the next few times, and fsync to take long.
class RecordingCalls final : public FileCalls {
public:
    int open(const char *path, int flags, mode_t mode) override
    {
        // An injected failure returns before the real call, so nothing is created on disk. The
        // same holds for write, fsync and the two renames.
        if (const int error = failure("open"))
            return fail(error);
        const int fd = FileCalls::open(path, flags, mode);
        const std::lock_guard lock(m_mutex);
        // The system gives closed descriptor numbers out again, so each open replaces the name a
        // number had before.
        if (fd >= 0)
            m_names[fd] = QFileInfo(QFile::decodeName(path)).fileName();
        m_log.append(QStringLiteral("open ") + QFileInfo(QFile::decodeName(path)).fileName());
        return fd;
    }
    ssize_t write(int fd, const void *data, size_t size) override
    {
        // Only a failed write is logged. One that goes through leaves no entry, so the logs the
        // tests expect hold no writes.
        if (const int error = failure("write"))
            return fail(error);
        return FileCalls::write(fd, data, size);
    }
    int fsync(int fd) override
    {
        // The delay comes before the log entry, so a flush that did not wait for the sync would
        // return with this entry still absent.
        std::this_thread::sleep_for(m_fsyncDelay.load());
        if (const int error = failure("fsync"))
            return fail(error);
        logOf("fsync", fd);
        return FileCalls::fsync(fd);
    }
    int close(int fd) override
    {
        // Logged while the descriptor is still open: once closed, its number may go to another
        // file and m_names would give the wrong name. Closing cannot be made to fail through
        // failNext.
        logOf("close", fd);
        return FileCalls::close(fd);
    }
    int rename(const char *from, const char *to) override
    {
        if (const int error = failure("rename"))
            return fail(error);
        logRename("rename", from, to);
        return FileCalls::rename(from, to);
    }
    int renameNoReplace(const char *from, const char *to) override
    {
        if (const int error = failure("renameNoReplace"))
            return fail(error);
        logRename("renameNoReplace", from, to);
        return FileCalls::renameNoReplace(from, to);
    }

    // The next `times` calls of that name fail with the error.
    void failNext(const char *name, int times, int error)
    {
        const std::lock_guard lock(m_mutex);
        // Replaces whatever count was left for that call. The name must be spelled as in the
        // override that asks for it, or nothing fails.
        m_failures[name] = {times, error};
    }
    void slowFsync(std::chrono::milliseconds delay) { m_fsyncDelay = delay; }
    QStringList log() const
    {
        const std::lock_guard lock(m_mutex);
        return m_log;
    }
    void clearLog()
    {
        const std::lock_guard lock(m_mutex);
        m_log.clear();
    }

private:
    // Reports an error the way a system call does, with -1 and errno.
    static int fail(int error)
    {
        errno = error;
        return -1;
    }
    // Uses up one planned failure and returns its error, or returns 0 to let the real call go
    // ahead. After failNext("open", 2, EACCES), two calls get EACCES and the third gets 0.
    int failure(const char *name)
    {
        const std::lock_guard lock(m_mutex);
        // A name not seen before gets a new entry of {0, 0}, which means no failure.
        auto &[times, error] = m_failures[name];
        if (times <= 0)
            return 0;
        --times;
        m_log.append(QStringLiteral("failed ") + QLatin1String(name));
        return error;
    }
    void logOf(const char *name, int fd)
    {
        const std::lock_guard lock(m_mutex);
        m_log.append(QLatin1String(name) + u' ' + m_names.value(fd, QStringLiteral("?")));
    }
    void logRename(const char *name, const char *from, const char *to)
    {
        const std::lock_guard lock(m_mutex);
        // The target's name is cut at its first dash, since what follows differs from run to run:
        // a name starting "preferences.unreadable-" is logged as "preferences.unreadable".
        m_log.append(QLatin1String(name) + u' ' + QFileInfo(QFile::decodeName(from)).fileName() + u' '
            + QFileInfo(QFile::decodeName(to)).fileName().section(u'-', 0, 0));
    }

    // Guards the log, the names and the failures, which the test and a storing thread may use at
    // once. It is not held during the real calls, so a slow one does not block log().
    mutable std::mutex m_mutex;
    QStringList m_log;
    QHash<int, QString> m_names;
    // By call name: how many more calls fail, and with which error.
    std::map<QByteArray, std::pair<int, int>> m_failures;
    std::atomic<std::chrono::milliseconds> m_fsyncDelay {0ms};
};

// A failed check returns from this function only. It marks the test as failed, but the test goes
// on.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

// Collects what is logged, from any thread, while it lives.
class LogCapture {
public:
    LogCapture()
    {
        // Set before the handler is installed, because handle uses it without a null check. The
        // destructor undoes the two in the opposite order. Being static, it allows one capture at
        // a time.
        s_current = this;
        m_previous = qInstallMessageHandler(&LogCapture::handle);
    }
    ~LogCapture()
    {
        qInstallMessageHandler(m_previous);
        s_current = nullptr;
    }
    QStringList lines() const
    {
        const std::lock_guard lock(m_mutex);
        return m_lines;
    }
    qsizetype count(const QString &start) const
    {
        const QStringList all = lines();
        return std::count_if(all.begin(), all.end(), [&](const QString &line) { return line.startsWith(start); });
    }

private:
    static void handle(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        // Messages are kept here and not passed on to the previous handler, so they do not show in
        // the test's output.
        const std::lock_guard lock(s_current->m_mutex);
        s_current->m_lines.append(message);
    }

    static inline LogCapture *s_current = nullptr;
    QtMessageHandler m_previous = nullptr;
    mutable std::mutex m_mutex;
    QStringList m_lines;
};

QByteArray readFile(const QString &path)
{
    QFile file(path);
    // The marker keeps a file that cannot be opened apart from an empty one in a comparison.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The files kept aside in the folder, by their contents.
QList<QByteArray> keptAside(const QString &folder)
{
    QList<QByteArray> kept;
    for (const QString &name : QDir(folder).entryList({QStringLiteral("*.unreadable-*")}, QDir::Files, QDir::Name))
        kept.append(readFile(QDir(folder).filePath(name)));
    return kept;
}

// Gives the permission bits alone: for a regular file of mode 0100600 the mask leaves 0600. A path
// that cannot be examined gives 0, which matches none of the modes expected here.
mode_t modeOf(const QString &path)
{
    struct stat info { };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

// Gives nothing both for an absent key and for a value of another kind. A test that must tell the
// two apart looks at value() itself.
template <typename T> std::optional<T> read(const Preferences &preferences, const QString &key)
{
    const PreferenceValue value = preferences.value(key);
    if (const T *typed = std::get_if<T>(&value))
        return *typed;
    return std::nullopt;
}

// One version of what the writer process stores: its number on the first
// line, then 4 MB of the number's last digit. A text that is not exactly the
// version its first line names was written in part.
QString bulk(qint64 version)
{
    // Version 12 is "12", a newline and 4,194,304 times the digit 2.
    return QString::number(version) + u'\n' + QString(4 * 1024 * 1024, QChar(u'0' + char16_t(version % 10)));
}

qint64 versionOf(const QString &text)
{
    // Without a newline indexOf gives -1, which max turns into 0, so an empty or missing text
    // counts as version 0, below the first one stored.
    return text.first(std::max<qsizetype>(text.indexOf(u'\n'), 0)).toLongLong();
}

qint64 storedVersion(const QString &path)
{
    // Opens the file anew at every call, so it sees what is on disk. If it ever met a damaged
    // file, opening would move that aside, and the kill test would find it at its end.
    return versionOf(read<QString>(LinuxPreferences(path), QStringLiteral("bulk")).value_or(QString()));
}

// Runs in a child process: stores version after version until it is killed.
int writeUntilKilled(const QString &path)
{
    LinuxPreferences preferences(path);
    // Goes on from the version in the file, so the numbers keep rising from one child process to
    // the next.
    qint64 version = versionOf(read<QString>(preferences, QStringLiteral("bulk")).value_or(QString()));
    for (;;) {
        preferences.setText(QStringLiteral("bulk"), bulk(++version));
        // Waits for each store before the next version is set, so that versions are not merged
        // into one write.
        preferences.flush();
    }
}

// Runs in a child process whose file size limit is below what it stores:
// the store must fail and say why, not kill the process.
int storeOverSizeLimit(const QString &path)
{
    // 4096 bytes against the 65,536 characters stored below. The limit holds for the whole process
    // and, with the hard limit lowered too, cannot in general be raised again, hence the child
    // process.
    const rlimit limit {4096, 4096};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
        return 2;
    // The delay of an hour keeps a retry out of this short run.
    LinuxPreferences preferences(path, {.calls = {}, .retryDelay = 1h});
    preferences.setText(QStringLiteral("bulk"), QString(64 * 1024, u'x'));
    // Exit code 3 means the store claimed to succeed and 2 that the limit could not be set. With
    // 0, the reason for the failure is on standard output.
    if (preferences.flush())
        return 3;
    // Lets pending events run before saveFailure is read; the tests likewise wait in the event
    // loop for it to change.
    QCoreApplication::processEvents();
    std::printf("%s\n", qPrintable(preferences.saveFailure().value_or(QStringLiteral("<none>"))));
    return 0;
}

} // namespace

class TestLinuxPreferences : public QObject {
    Q_OBJECT

private slots:
    void valuesSurviveAReload()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences"));
        // Each of the two escaped characters is one character but three bytes in UTF-8, so a
        // length counted in the wrong unit would spoil the reload.
        const QString text = QStringLiteral("line one\nline two \u20b9 \u2212 end\n");
        {
            LinuxPreferences preferences(path);
            preferences.setText(QStringLiteral("text"), text);
            preferences.setText(QStringLiteral("empty text"), QString());
            // An item with a line break, an empty one and one that looks like a number: each could
            // be misread in a file built of lines and lengths.
            preferences.setStringList(QStringLiteral("list"), {QStringLiteral("a\nb"), QString(), QStringLiteral("7")});
            preferences.setStringList(QStringLiteral("empty list"), {});
            // One above the smallest value a qint64 can hold.
            preferences.setInteger(QStringLiteral("integer"), -9223372036854775807LL);
            preferences.setBool(QStringLiteral("no"), false);
            preferences.setText(QStringLiteral("removed"), QStringLiteral("gone soon"));
            preferences.remove(QStringLiteral("removed"));
            // Read before anything has forced a store: a value is visible as soon as it is set.
            QCOMPARE(read<QString>(preferences, QStringLiteral("text")), text);
        }
        // The first object is gone by now, and its end has written out what was pending.
        const LinuxPreferences reloaded(path);
        QCOMPARE(read<QString>(reloaded, QStringLiteral("text")), text);
        QCOMPARE(read<QString>(reloaded, QStringLiteral("empty text")), QString());
        QCOMPARE(read<QStringList>(reloaded, QStringLiteral("list")),
            QStringList({QStringLiteral("a\nb"), QString(), QStringLiteral("7")}));
        QCOMPARE(read<QStringList>(reloaded, QStringLiteral("empty list")), QStringList());
        QCOMPARE(read<qint64>(reloaded, QStringLiteral("integer")), -9223372036854775807LL);
        QCOMPARE(read<bool>(reloaded, QStringLiteral("no")), false);
        // Absent, and of another kind than asked, are different answers.
        QVERIFY(std::holds_alternative<std::monostate>(reloaded.value(QStringLiteral("removed"))));
        QVERIFY(std::holds_alternative<QString>(reloaded.value(QStringLiteral("empty text"))));
        QCOMPARE(read<QString>(reloaded, QStringLiteral("integer")), std::nullopt);
    }

    void aLaterTextIsProducedOnce()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences"));
        // Shared and atomic, because the producer holds its own reference and may run on another
        // thread.
        auto calls = std::make_shared<std::atomic<int>>(0);
        {
            LinuxPreferences preferences(path);
            preferences.setTextLater(QStringLiteral("ledger"), [calls] {
                ++*calls;
                return QByteArray("[{\"name\":\"caf\xc3\xa9\"}]");
            });
            // The producer returns UTF-8, in which the last letter of the name is the two bytes C3
            // A9, and the value reads back as ordinary text.
            QCOMPARE(
                read<QString>(preferences, QStringLiteral("ledger")), QStringLiteral("[{\"name\":\"caf\u00e9\"}]"));
            preferences.flush();
            QCOMPARE(preferences.textAsUtf8(QStringLiteral("ledger")), QByteArray("[{\"name\":\"caf\xc3\xa9\"}]"));
        }
        // Checked after the object is gone, so that the read, the flush, the UTF-8 read and the
        // final store together account for a single call.
        QCOMPARE(calls->load(), 1);
        QCOMPARE(read<QString>(LinuxPreferences(path), QStringLiteral("ledger")),
            QStringLiteral("[{\"name\":\"caf\u00e9\"}]"));
    }

    void theFileCatchesUpWithoutAFlush()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences"));
        LinuxPreferences preferences(path);
        for (int i = 1; i <= 50; ++i)
            preferences.setInteger(QStringLiteral("count"), i);
        // The writing object is still alive and was never flushed. Each poll opens the file anew;
        // earlier counts may turn up on the way, but 50 has to arrive.
        QTRY_COMPARE_WITH_TIMEOUT(read<qint64>(LinuxPreferences(path), QStringLiteral("count")), 50, 5000);
    }

    void filesArePrivateWhateverTheUmask()
    {
        QTemporaryDir dir;
        // With a umask of 0 the system strips no permission bits, so the modes found below were
        // asked for by the code itself.
        const mode_t previous = ::umask(0);
        const QString folder = dir.filePath(QStringLiteral("new/app"));
        {
            LinuxPreferences preferences(folder + QStringLiteral("/preferences"));
            preferences.setBool(QStringLiteral("x"), true);
        }
        const QString existing = dir.filePath(QStringLiteral("open"));
        QVERIFY(QDir().mkpath(existing));
        ::chmod(QFile::encodeName(existing).constData(), 0755);
        {
            LinuxPreferences preferences(existing + QStringLiteral("/preferences"));
            preferences.setBool(QStringLiteral("x"), true);
        }
        ::umask(previous);
        // The umask is restored by now, so a mismatch here does not carry it into later tests.
        QCOMPARE(modeOf(folder), mode_t(0700));
        QCOMPARE(modeOf(dir.filePath(QStringLiteral("new"))), mode_t(0700));
        QCOMPARE(modeOf(folder + QStringLiteral("/preferences")), mode_t(0600));
        // This folder existed with 0755, so opening preferences in it has to tighten it.
        QCOMPARE(modeOf(existing), mode_t(0700));
        QCOMPARE(modeOf(existing + QStringLiteral("/preferences")), mode_t(0600));
    }

    void anUnreadableFileIsMovedAsideNotOverwritten()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences"));
        // The record announces 999 bytes of text, but the file ends after a few.
        const QByteArray damaged("tallyn-preferences 1\nt 4 999\nkey[\"half");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(damaged);
        }
        {
            LinuxPreferences preferences(path);
            QVERIFY(std::holds_alternative<std::monostate>(preferences.value(QStringLiteral("key"))));
            preferences.setText(QStringLiteral("key"), QStringLiteral("new"));
        }
        const QStringList aside = QDir(dir.path()).entryList({QStringLiteral("preferences.unreadable-*")});
        QCOMPARE(aside.size(), 1);
        QFile kept(dir.filePath(aside.first()));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), damaged);
        QCOMPARE(read<QString>(LinuxPreferences(path), QStringLiteral("key")), QStringLiteral("new"));
    }

    void aDamagedFileIsKeptAsideAndReplaced_data()
    {
        QTest::addColumn<QByteArray>("damaged");
        const QByteArray header("tallyn-preferences 1\n");
        // Two whole records and the closing line. In "t 1 3" the lengths are those of key and
        // text, so "aone" is key a with text one.
        const QByteArray whole = header + "t 1 3\naone\ni 1 1\nb2\nend\n";
        // The largest qint64: adding even the key's length to it would overflow.
        QTest::newRow("body length of 19 digits") << header + "t 1 9223372036854775807\naone\nend\n";
        QTest::newRow("key length of 19 digits") << header + "t 9223372036854775807 3\naone\nend\n";
        // The two add up to 18446744073709550000, which wraps to -1616 in 64 bits. A check of the
        // sum alone would find that it fits.
        QTest::newRow("lengths whose sum wraps") << header + "t 9223372036854775000 9223372036854775000\naone\nend\n";
        // The outer length of 22 is right: 19 digits, a line break and two bytes. Only the length
        // of the item inside is impossible.
        QTest::newRow("list item length of 19 digits") << header + "l 1 22\na9223372036854775807\nab\nend\n";
        // Drops "end" and its line break. Each record left is whole, so only the missing last line
        // shows the cut.
        QTest::newRow("cut at a record boundary") << whole.chopped(4);
        QTest::newRow("bytes after the end") << whole + "x";
        QTest::newRow("not a preferences file") << QByteArray("{\"a\": 1}\n");
    }
    void aDamagedFileIsKeptAsideAndReplaced()
    {
        QFETCH(QByteArray, damaged);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences"));
        writeFile(path, damaged);
        LogCapture log;
        {
            LinuxPreferences preferences(path);
            QVERIFY(std::holds_alternative<std::monostate>(preferences.value(QStringLiteral("a"))));
            preferences.setText(QStringLiteral("a"), QStringLiteral("new"));
        }
        QCOMPARE(keptAside(dir.path()), QList<QByteArray> {damaged});
        QCOMPARE(read<QString>(LinuxPreferences(path), QStringLiteral("a")), QStringLiteral("new"));
        // The path stands in the message twice, and one damaged file gives exactly one such line.
        QCOMPARE(
            log.count(QStringLiteral("Preferences: %1 could not be read; it is kept as %1.unreadable-").arg(path)), 1);
    }

    // Whatever is in the way, a file that could not be read is never
    // written over: storing fails until it has been kept aside.
    void aFileThatCannotBeKeptAsideIsNeverOverwritten()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences"));
        const QByteArray damaged("tallyn-preferences 1\nt 1 9\na");
        writeFile(path, damaged);
        auto calls = std::make_shared<RecordingCalls>();
        // One failure meets the loading and one the first store, as the two log lines checked at
        // the end show. The retry 200 ms later goes through.
        calls->failNext("renameNoReplace", 2, EACCES);
        LogCapture log;
        LinuxPreferences preferences(path, {.calls = calls, .retryDelay = 200ms});
        QStringList seen;
        QObject receiver;
        preferences.setSaveFailureListener(
            &receiver, [&] { seen.append(preferences.saveFailure().value_or(QStringLiteral("<saved>"))); });
        preferences.setText(QStringLiteral("a"), QStringLiteral("new"));
        QVERIFY(!preferences.flush());
        // The retry is still to come, so the damaged file has to be in its old place, untouched.
        QCOMPARE(readFile(path), damaged);
        QVERIFY(keptAside(dir.path()).isEmpty());

        // Two changes are expected, one to failing and one back to saved.
        QTRY_COMPARE(seen.size(), 2);
        QVERIFY2(seen[0].startsWith(QStringLiteral("cannot keep the unreadable file aside as %1.unreadable-").arg(path))
                && seen[0].endsWith(QString::fromLocal8Bit(std::strerror(EACCES))),
            qPrintable(seen[0]));
        QCOMPARE(seen[1], QStringLiteral("<saved>"));
        QCOMPARE(keptAside(dir.path()), QList<QByteArray> {damaged});
        QCOMPARE(read<QString>(LinuxPreferences(path), QStringLiteral("a")), QStringLiteral("new"));
        QCOMPARE(log.count(QStringLiteral("Preferences: %1 could not be read, and cannot keep").arg(path)), 1);
        QCOMPARE(log.count(QStringLiteral("Preferences: saving fails: cannot keep the unreadable file aside")), 1);
        QCOMPARE(log.count(QStringLiteral("Preferences: %1 could not be read; it is kept as").arg(path)), 1);
        QCOMPARE(log.count(QStringLiteral("Preferences: saving works again")), 1);
    }

    // A file kept aside before is never replaced by the next one.
    void twoDamagedFilesAreBothKept()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences"));
        writeFile(path, "first");
        {
            LinuxPreferences preferences(path);
        }
        writeFile(path, "second");
        {
            // Nothing is set in either object; opening the file is enough to have it kept aside.
            LinuxPreferences preferences(path);
        }
        QList<QByteArray> kept = keptAside(dir.path());
        // Sorted by content, so the test does not depend on how the two names order.
        std::sort(kept.begin(), kept.end());
        QCOMPARE(kept, QList<QByteArray>({"first", "second"}));
    }

    void aStoreSyncsTheFileBeforeTheRenameAndTheFolderAfter()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("app/preferences"));
        auto calls = std::make_shared<RecordingCalls>();
        LinuxPreferences preferences(path, {.calls = calls});
        preferences.setInteger(QStringLiteral("count"), 1);
        QVERIFY(preferences.flush());
        // The data is synced before the rename, so the final name never points to contents that a
        // power cut could still lose. Syncing the folder afterwards makes the rename itself last.
        QCOMPARE(calls->log(),
            QStringList({"open preferences.tmp", "fsync preferences.tmp", "close preferences.tmp",
                "rename preferences.tmp preferences", "open app", "fsync app", "close app"}));
    }

    void flushWaitsUntilTheFileIsOnDisk()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences"));
        auto calls = std::make_shared<RecordingCalls>();
        // Applies to the file's sync and the folder's alike, so a full store takes at least 300
        // ms.
        calls->slowFsync(150ms);
        LinuxPreferences preferences(path, {.calls = calls});
        preferences.setText(QStringLiteral("a"), QStringLiteral("one"));
        QVERIFY(preferences.flush());
        // The folder's close is the last step of a store; an earlier return from flush would leave
        // another entry last.
        QCOMPARE(calls->log().last(), QStringLiteral("close %1").arg(QFileInfo(dir.path()).fileName()));
        QCOMPARE(read<QString>(LinuxPreferences(path), QStringLiteral("a")), QStringLiteral("one"));
    }

    void aFailedStoreIsRetriedUntilItSucceeds_data()
    {
        QTest::addColumn<QByteArray>("call");
        QTest::addColumn<int>("error");
        // How the failure message must begin. A failed sync is reported like a failed write.
        QTest::addColumn<QString>("reason");
        QTest::newRow("folder not writable") << QByteArray("open") << EACCES << QStringLiteral("cannot create");
        QTest::newRow("disk full") << QByteArray("write") << ENOSPC << QStringLiteral("cannot write");
        QTest::newRow("sync fails") << QByteArray("fsync") << EIO << QStringLiteral("cannot write");
        QTest::newRow("rename fails") << QByteArray("rename") << EXDEV << QStringLiteral("cannot replace");
    }
    void aFailedStoreIsRetriedUntilItSucceeds()
    {
        QFETCH(QByteArray, call);
        QFETCH(int, error);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences"));
        auto calls = std::make_shared<RecordingCalls>();
        // Three attempts fail and the fourth succeeds.
        calls->failNext(call.constData(), 3, error);
        LogCapture log;
        LinuxPreferences preferences(path, {.calls = calls, .retryDelay = 100ms});
        QStringList seen;
        QObject receiver;
        preferences.setSaveFailureListener(
            &receiver, [&] { seen.append(preferences.saveFailure().value_or(QStringLiteral("<saved>"))); });

        preferences.setText(QStringLiteral("a"), QStringLiteral("kept"));
        QVERIFY(!preferences.flush());
        QVERIFY(!QFile::exists(path));
        // No further write or flush: the writer tries again by itself.
        QTRY_COMPARE(seen.size(), 2);
        // Only the first failure and the recovery are told to the listener, not each failed retry.
        // The message ends with the system's text for the error.
        QVERIFY2(seen[0].startsWith(reason) && seen[0].endsWith(QString::fromLocal8Bit(std::strerror(error))),
            qPrintable(seen[0]));
        QCOMPARE(seen[1], QStringLiteral("<saved>"));
        QCOMPARE(calls->log().count(QStringLiteral("failed ") + QString::fromLatin1(call)), 3);
        QCOMPARE(read<QString>(LinuxPreferences(path), QStringLiteral("a")), QStringLiteral("kept"));
        // Neither the failed attempts nor the good one may leave the temporary file behind.
        QVERIFY(!QFile::exists(path + QStringLiteral(".tmp")));
        // One line when saving starts to fail, one when it works again.
        QCOMPARE(log.count(QStringLiteral("Preferences: saving fails: ") + seen[0]), 1);
        QCOMPARE(log.count(QStringLiteral("Preferences: saving works again")), 1);
    }

    // Quitting while saving fails loses what was not saved: said in the log.
    void whatCannotBeSavedAtTheEndIsLogged()
    {
        QTemporaryDir dir;
        auto calls = std::make_shared<RecordingCalls>();
        // More failures than this short run can use up, so the last attempt, made as the object is
        // destroyed, fails too.
        calls->failNext("write", 100, ENOSPC);
        LogCapture log;
        {
            LinuxPreferences preferences(
                dir.filePath(QStringLiteral("preferences")), {.calls = calls, .retryDelay = 1h});
            preferences.setBool(QStringLiteral("x"), true);
        }
        QCOMPARE(log.count(QStringLiteral("Preferences: changes made in this run are lost: cannot write ")), 1);
    }

    // A listener that is gone is not called.
    void theListenerEndsWithItsReceiver()
    {
        QTemporaryDir dir;
        auto calls = std::make_shared<RecordingCalls>();
        calls->failNext("open", 1, EACCES);
        LinuxPreferences preferences(dir.filePath(QStringLiteral("preferences")), {.calls = calls, .retryDelay = 1h});
        int changes = 0;
        {
            QObject receiver;
            preferences.setSaveFailureListener(&receiver, [&] { ++changes; });
        }
        preferences.setBool(QStringLiteral("x"), true);
        QVERIFY(!preferences.flush());
        // Waits until the failure has arrived; before that, a count of 0 would prove nothing.
        QTRY_VERIFY(preferences.saveFailure().has_value());
        QCOMPARE(changes, 0);
    }

    // Beyond the process's file size limit a write fails (the system would
    // otherwise end the program with SIGXFSZ): a failed save like any other.
    void aFileSizeLimitFailsTheStoreInsteadOfEndingTheProgram()
    {
        QTemporaryDir dir;
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(),
            {QString::fromLatin1(limitedFlag), dir.filePath(QStringLiteral("preferences"))});
        QVERIFY(child.waitForFinished(20000));
        // A process ended by SIGXFSZ would show up here as a crash.
        QCOMPARE(child.exitStatus(), QProcess::NormalExit);
        QCOMPARE(child.exitCode(), 0);
        const QString output = QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed();
        QVERIFY2(output.startsWith(QStringLiteral("cannot write ")), qPrintable(output));
        QVERIFY2(output.endsWith(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(output));
    }

    // A writer process is killed at varying moments while it replaces a 4 MB
    // file again and again; every time the file must hold one whole version.
    void aKillMidWriteLeavesAWholeFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences"));
        const QString temporary = path + QStringLiteral(".tmp");
        int killedMidWrite = 0;
        // Starts at 0, so the first round waits for version 1 and each later one for a version
        // newer than the last survivor.
        qint64 lastVersion = 0;
        for (int round = 0; round < 16; ++round) {
            QProcess writer;
            writer.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(writerFlag), path});
            QVERIFY(writer.waitForStarted());
            // Shows that this round's writer is up and has stored something before it is killed.
            QTRY_VERIFY_WITH_TIMEOUT(storedVersion(path) > lastVersion, 10000);
            // Odd rounds kill as soon as a temporary file shows that a write
            // is under way, even rounds after a varying pause.
            if (round % 2 == 1) {
                QDeadlineTimer deadline(10000);
                // Polls without sleeping, since the temporary file exists only briefly. The
                // deadline ends the loop if none appears.
                while (!QFile::exists(temporary) && !deadline.hasExpired()) { }
            } else {
                // For rounds 0, 2, 4 and 6 this gives 0, 14, 28 and 2 ms.
                QTest::qWait(7 * round % 40);
            }
            ::kill(pid_t(writer.processId()), SIGKILL);
            QVERIFY(writer.waitForFinished());
            // The writer has ended, so a temporary file still here means that the kill came before
            // the rename. It stays in place, and the next round's writer has to cope with it.
            if (QFile::exists(temporary))
                ++killedMidWrite;

            const std::optional<QString> survivor = read<QString>(LinuxPreferences(path), QStringLiteral("bulk"));
            QVERIFY(survivor.has_value());
            const qint64 version = versionOf(*survivor);
            QVERIFY(version > lastVersion);
            // QVERIFY rather than QCOMPARE, which would try to print texts of 4 MB on a mismatch.
            QVERIFY(*survivor == bulk(version));
            lastVersion = version;
        }
        // Covers every read of all rounds, the polls in storedVersion included: none found a
        // damaged file.
        QVERIFY(QDir(dir.path()).entryList({QStringLiteral("*.unreadable-*")}).isEmpty());
        // The rounds only prove something if some kills landed inside a write.
        QVERIFY2(killedMidWrite > 0, "no kill landed inside a write");
    }
};

// Written out instead of using a Qt Test macro, because the child roles have to be picked before
// Qt Test parses the arguments. The application object comes first, as storeOverSizeLimit handles
// events.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], writerFlag) == 0)
        return writeUntilKilled(QString::fromLocal8Bit(argv[2]));
    if (argc == 3 && qstrcmp(argv[1], limitedFlag) == 0)
        return storeOverSizeLimit(QString::fromLocal8Bit(argv[2]));
    TestLinuxPreferences test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_linux_preferences.moc"
