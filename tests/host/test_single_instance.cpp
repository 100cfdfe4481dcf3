/*
 * Tests which folder is chosen for the runtime files, and that SingleInstance refuses an empty
 * folder and ignores a connection from another user. The folder cases are built on the real file
 * system inside temporary folders, one property wrong at a time, and are checked against a
 * fallback under the data folder. The last test claims the primary role, then forks a child that
 * drops root and connects to the socket, while the parent keeps its event loop running. Cases that
 * need a second user are skipped unless run as root.
 */
#include "runtime_folder.h"
#include "single_instance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tallyn;

namespace {

// Serves as both user and group id, for the folder given away and for the child that connects.
constexpr uid_t nobody = 65534;

bool makeFolder(const QString &path, mode_t mode)
{
    // mkpath() is subject to the umask, so chmod() sets the exact mode afterwards.
    return QDir().mkpath(path) && ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}

mode_t modeOf(const QString &path)
{
    struct stat info { };
    // lstat() does not follow a link, so a link would show its own mode and not its target's. The
    // mask drops the file type bits, and a failure gives 0, which cannot pass for 0700.
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

} // namespace

// Where the lock and the socket go, and who may talk to the running program.
class TestSingleInstance : public QObject {
    Q_OBJECT

private slots:
    void runtimeFolderMustBeTheUsersOwn_data();
    void runtimeFolderMustBeTheUsersOwn();
    void aRelativeFolderIsRefused();
    void anotherUserIsNotHeard();
};

void TestSingleInstance::runtimeFolderMustBeTheUsersOwn_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("used");
    QTest::newRow("a private folder") << QStringLiteral("private") << true;
    QTest::newRow("none") << QStringLiteral("none") << false;
    QTest::newRow("a relative path") << QStringLiteral("relative") << false;
    QTest::newRow("a file") << QStringLiteral("file") << false;
    QTest::newRow("open to the group") << QStringLiteral("group") << false;
    QTest::newRow("another user's") << QStringLiteral("foreign") << false;
    QTest::newRow("a link to a private folder") << QStringLiteral("link") << false;
}

void TestSingleInstance::runtimeFolderMustBeTheUsersOwn()
{
    QFETCH(QString, kind);
    QFETCH(bool, used);
    if (kind == u"foreign" && ::geteuid() != 0)
        QSKIP("only root can give a folder to another user");
    QTemporaryDir root;
    const QString data = root.filePath(QStringLiteral("data"));
    QString runtime = root.filePath(QStringLiteral("runtime"));
    // The foreign and linked folders start out as private as the accepted one, so the owner or the
    // link is the sole reason left to refuse them.
    if (kind == u"private" || kind == u"foreign" || kind == u"link") {
        QVERIFY(makeFolder(runtime, 0700));
    } else if (kind == u"group") {
        QVERIFY(makeFolder(runtime, 0750));
    } else if (kind == u"file") {
        QFile file(runtime);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (kind == u"relative") {
        runtime = QStringLiteral("runtime");
    } else {
        runtime.clear();
    }
    if (kind == u"foreign")
        QCOMPARE(::chown(QFile::encodeName(runtime).constData(), nobody, nobody), 0);
    if (kind == u"link") {
        const QString link = root.filePath(QStringLiteral("link"));
        QVERIFY(QFile::link(runtime, link));
        runtime = link;
    }

    const RuntimeFolder chosen = chooseRuntimeFolder(runtime, data);
    // Nothing here creates the data folder, so when the fallback is expected,
    // chooseRuntimeFolder() has to make it, with mode 0700 as checked below.
    const QString fallback = QDir(data).filePath(QStringLiteral("runtime"));
    QCOMPARE(chosen.path, used ? runtime : fallback);
    // Falling back counts as success: a refused folder must not surface as an error.
    QVERIFY(chosen.error.isEmpty());
    QVERIFY(QDir::isAbsolutePath(chosen.path));
    QCOMPARE(modeOf(chosen.path), mode_t(0700));
    QVERIFY(isPrivateFolder(chosen.path));
}

void TestSingleInstance::aRelativeFolderIsRefused()
{
    // What Qt's empty runtime location used to make of the paths: a lock in
    // the working folder, a socket in the shared temporary folder.
    QTemporaryDir working;
    const QString previous = QDir::currentPath();
    // An empty folder of the test's own, so a lock file written to a relative path would show up
    // here.
    QVERIFY(QDir::setCurrent(working.path()));
    {
        SingleInstance instance(QString {});
        QCOMPARE(instance.claim(), SingleInstance::Role::failed);
        QVERIFY(!instance.errorString().isEmpty());
        QVERIFY(!QFileInfo::exists(working.filePath(QStringLiteral("tallyn.lock"))));
        QVERIFY(!QFileInfo::exists(QDir(QDir::tempPath()).filePath(QStringLiteral("tallyn.socket"))));
    }
    QVERIFY(QDir::setCurrent(previous));
}

void TestSingleInstance::anotherUserIsNotHeard()
{
    if (::geteuid() != 0)
        QSKIP("only root can connect as another user");
    // A socket that another user can reach, as one in a shared folder would
    // be: the running program checks who connects.
    QTemporaryDir folder;
    // QTemporaryDir makes its folder private to its owner; the other user needs permission to pass
    // through it to reach the socket.
    QVERIFY(::chmod(QFile::encodeName(folder.path()).constData(), 0755) == 0);
    SingleInstance instance(folder.path());
    QCOMPARE(instance.claim(), SingleInstance::Role::primary);
    const QByteArray socketPath = QFile::encodeName(folder.filePath(QStringLiteral("tallyn.socket")));
    // Connecting to a Unix socket on Linux takes write permission on it. With that granted, a
    // refusal must come from the program and not from the file system.
    QVERIFY(::chmod(socketPath.constData(), 0777) == 0);
    QSignalSpy links(&instance, &SingleInstance::linkReceived);
    QSignalSpy raised(&instance, &SingleInstance::activationRequested);

    sockaddr_un address {};
    address.sun_family = AF_UNIX;
    // Strictly smaller, so that a terminating zero from the zeroed address remains after the
    // copied path.
    QVERIFY(size_t(socketPath.size()) < sizeof(address.sun_path));
    std::memcpy(address.sun_path, socketPath.constData(), size_t(socketPath.size()));
    // The child gives up its group before its user, since without root it could no longer change
    // the group. It leaves through _exit(), so it neither returns into the test, where its copy of
    // the temporary folder object would delete the folder, nor runs the parent's exit handlers.
    const pid_t child = ::fork();
    if (child == 0) {
        // Exit status: 0 the program answered, 1 it closed the connection
        // unheard, 2 and up the test itself went wrong.
        if (::setgid(nobody) != 0 || ::setuid(nobody) != 0)
            ::_exit(2);
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0 || ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0)
            ::_exit(3);
        const char message[] = "tallyn://add?text=intruder\n\n";
        // The size less one leaves out the string's terminating zero.
        if (::write(fd, message, sizeof(message) - 1) != ssize_t(sizeof(message) - 1))
            ::_exit(4);
        char answer[8];
        ::_exit(::read(fd, answer, sizeof(answer)) > 0 ? 0 : 1);
    }
    QVERIFY(child > 0);
    int status = -1;
    // Polls without blocking, because the event loop has to run between attempts while the child
    // waits in read(). Once the child is reaped, status is no longer -1 and waitpid() is not
    // called again, as it would then fail.
    const auto ended = [&] { return status != -1 || ::waitpid(child, &status, WNOHANG) == child; };
    QTRY_VERIFY_WITH_TIMEOUT(ended(), 10000);
    QVERIFY(WIFEXITED(status));
    // Status 1 means the child did connect and send its message but read no answer; 2 to 4 would
    // mean it never got that far.
    QCOMPARE(WEXITSTATUS(status), 1);
    QCOMPARE(links.size(), 0);
    QCOMPARE(raised.size(), 0);
}

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
