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
#include <csignal>
#include <sys/stat.h>

using namespace tallyn;

namespace {

const char writerFlag[] = "--write-until-killed";

mode_t modeOf(const QString &path)
{
    struct stat info { };
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return 0;
    return info.st_mode & 07777;
}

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
    return QString::number(version) + u'\n' + QString(4 * 1024 * 1024, QChar(u'0' + char16_t(version % 10)));
}

qint64 versionOf(const QString &text)
{
    return text.first(std::max<qsizetype>(text.indexOf(u'\n'), 0)).toLongLong();
}

qint64 storedVersion(const QString &path)
{
    return versionOf(read<QString>(LinuxPreferences(path), QStringLiteral("bulk")).value_or(QString()));
}

// Runs in a child process: stores version after version until it is killed.
int writeUntilKilled(const QString &path)
{
    LinuxPreferences preferences(path);
    qint64 version = versionOf(read<QString>(preferences, QStringLiteral("bulk")).value_or(QString()));
    for (;;) {
        preferences.setText(QStringLiteral("bulk"), bulk(++version));
        preferences.flush();
    }
}

} // namespace

class TestLinuxPreferences : public QObject {
    Q_OBJECT

private slots:
    void valuesSurviveAReload()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences"));
        const QString text = QStringLiteral("line one\nline two \u20b9 \u2212 end\n");
        {
            LinuxPreferences preferences(path);
            preferences.setText(QStringLiteral("text"), text);
            preferences.setText(QStringLiteral("empty text"), QString());
            preferences.setStringList(QStringLiteral("list"), {QStringLiteral("a\nb"), QString(), QStringLiteral("7")});
            preferences.setStringList(QStringLiteral("empty list"), {});
            preferences.setInteger(QStringLiteral("integer"), -9223372036854775807LL);
            preferences.setBool(QStringLiteral("no"), false);
            preferences.setText(QStringLiteral("removed"), QStringLiteral("gone soon"));
            preferences.remove(QStringLiteral("removed"));
            QCOMPARE(read<QString>(preferences, QStringLiteral("text")), text);
        }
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
        auto calls = std::make_shared<std::atomic<int>>(0);
        {
            LinuxPreferences preferences(path);
            preferences.setTextLater(QStringLiteral("ledger"), [calls] {
                ++*calls;
                return QByteArray("[{\"name\":\"caf\xc3\xa9\"}]");
            });
            QCOMPARE(
                read<QString>(preferences, QStringLiteral("ledger")), QStringLiteral("[{\"name\":\"caf\u00e9\"}]"));
            preferences.flush();
            QCOMPARE(preferences.textAsUtf8(QStringLiteral("ledger")), QByteArray("[{\"name\":\"caf\xc3\xa9\"}]"));
        }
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
        QTRY_COMPARE_WITH_TIMEOUT(read<qint64>(LinuxPreferences(path), QStringLiteral("count")), 50, 5000);
    }

    void filesArePrivateWhateverTheUmask()
    {
        QTemporaryDir dir;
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
        QCOMPARE(modeOf(folder), mode_t(0700));
        QCOMPARE(modeOf(dir.filePath(QStringLiteral("new"))), mode_t(0700));
        QCOMPARE(modeOf(folder + QStringLiteral("/preferences")), mode_t(0600));
        QCOMPARE(modeOf(existing), mode_t(0700));
        QCOMPARE(modeOf(existing + QStringLiteral("/preferences")), mode_t(0600));
    }

    void anUnreadableFileIsMovedAsideNotOverwritten()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences"));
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

    // A writer process is killed at varying moments while it replaces a 4 MB
    // file again and again; every time the file must hold one whole version.
    void aKillMidWriteLeavesAWholeFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("preferences"));
        const QString temporary = path + QStringLiteral(".tmp");
        int killedMidWrite = 0;
        qint64 lastVersion = 0;
        for (int round = 0; round < 16; ++round) {
            QProcess writer;
            writer.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(writerFlag), path});
            QVERIFY(writer.waitForStarted());
            QTRY_VERIFY_WITH_TIMEOUT(storedVersion(path) > lastVersion, 10000);
            // Odd rounds kill as soon as a temporary file shows that a write
            // is under way, even rounds after a varying pause.
            if (round % 2 == 1) {
                QDeadlineTimer deadline(10000);
                while (!QFile::exists(temporary) && !deadline.hasExpired()) { }
            } else {
                QTest::qWait(7 * round % 40);
            }
            ::kill(pid_t(writer.processId()), SIGKILL);
            QVERIFY(writer.waitForFinished());
            if (QFile::exists(temporary))
                ++killedMidWrite;

            const std::optional<QString> survivor = read<QString>(LinuxPreferences(path), QStringLiteral("bulk"));
            QVERIFY(survivor.has_value());
            const qint64 version = versionOf(*survivor);
            QVERIFY(version > lastVersion);
            QVERIFY(*survivor == bulk(version));
            lastVersion = version;
        }
        QVERIFY(QDir(dir.path()).entryList({QStringLiteral("*.unreadable-*")}).isEmpty());
        // The rounds only prove something if some kills landed inside a write.
        QVERIFY2(killedMidWrite > 0, "no kill landed inside a write");
    }
};

int main(int argc, char **argv)
{
    if (argc == 3 && qstrcmp(argv[1], writerFlag) == 0)
        return writeUntilKilled(QString::fromLocal8Bit(argv[2]));
    QCoreApplication app(argc, argv);
    TestLinuxPreferences test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_linux_preferences.moc"
