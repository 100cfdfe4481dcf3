/*
 * Runs copies of the built program as child processes and judges them from outside, by exit code,
 * output and the files they leave. Each test installs its own copy under one temporary root,
 * starts it in a controlled environment and steers it through links: a later launch hands its link
 * to the running one, and the probe's closing link ends that one. The tests share the root and its
 * runtime folder, so a program left running would receive the next test's links; each test
 * therefore waits for the programs it started to end.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

// The real program, started in a folder laid out like an installation with a
// stand-in application library that prints the links it receives.
class TestHostProgram : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void missingLibraryIsReportedWithNonZeroExit();
    void secondLaunchForwardsItsLinkOnceAndExits();
    void closingTheWindowEndsWithZero();
    void withoutAPrivateRuntimeFolderTheDataFolderServes();
    void helpAndVersionPrintAndLeaveTheRunningProgramAlone_data();
    void helpAndVersionPrintAndLeaveTheRunningProgramAlone();

private:
    QString install(const QString &name, bool withLibrary);
    QProcessEnvironment environment() const;
    // In environment() unless given another.
    std::unique_ptr<QProcess> start(const QString &program, const QStringList &arguments, int subscribeDelayMs = 0,
        std::optional<QProcessEnvironment> env = std::nullopt);
    static bool waitForLine(QProcess &process, QByteArray &seen, const QByteArray &line);

    QTemporaryDir m_root;
    // Where launches find each other: every program started with environment() gets this folder,
    // whichever copy it was started from.
    QString m_runtime;
};

void TestHostProgram::initTestCase()
{
    QVERIFY(m_root.isValid());
    m_runtime = m_root.filePath(QStringLiteral("runtime"));
    QVERIFY(QDir().mkpath(m_runtime));
    // Owner-only access is what Qt demands of a runtime folder; with wider permissions it would
    // not accept this one.
    QVERIFY(QFile::setPermissions(m_runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

// Gives the path of the copied program, or an empty string when a folder or a copy could not be
// made. QFile::copy never overwrites, so a name can be installed only once and each test, and each
// data row, needs its own.
QString TestHostProgram::install(const QString &name, bool withLibrary)
{
    const QDir prefix(m_root.filePath(name));
    const QString program = prefix.filePath(QStringLiteral("bin/tallyn"));
    // The macro holds a path relative to the program's folder; cleanPath folds any ".." in it.
    const QString library = QDir::cleanPath(prefix.filePath(QStringLiteral("bin/") + TALLYN_APP_LIBRARY_FROM_PROGRAM));
    if (!QDir().mkpath(QFileInfo(program).path()) || !QFile::copy(TALLYN_PROGRAM, program))
        return {};
    if (withLibrary && (!QDir().mkpath(QFileInfo(library).path()) || !QFile::copy(TALLYN_PROBE_LIBRARY, library)))
        return {};
    return program;
}

QProcessEnvironment TestHostProgram::environment() const
{
    // Starts from the test's own environment, so that whatever the program needs to run is kept,
    // and overrides only the folders and the display.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_runtime);
    env.insert(QStringLiteral("XDG_DATA_HOME"), m_root.filePath(QStringLiteral("data")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return env;
}

// Returns without waiting for the program to come up; a failed start shows in the caller's later
// waits.
std::unique_ptr<QProcess> TestHostProgram::start(
    const QString &program, const QStringList &arguments, int subscribeDelayMs, std::optional<QProcessEnvironment> env)
{
    auto process = std::make_unique<QProcess>();
    if (!env)
        env = environment();
    // Set after the choice of environment, so the delay argument also holds for one the caller
    // passed in.
    env->insert(QStringLiteral("TALLYN_PROBE_SUBSCRIBE_DELAY_MS"), QString::number(subscribeDelayMs));
    process->setProcessEnvironment(*env);
    // The working folder holds no library: only the program's own layout counts.
    process->setWorkingDirectory(m_root.path());
    process->start(program, arguments);
    return process;
}

// Reads standard output until a whole line equals the given one, for at most ten seconds.
// Everything read stays in seen, so a line that arrived during an earlier wait is still found and
// later counts cover the whole run.
bool TestHostProgram::waitForLine(QProcess &process, QByteArray &seen, const QByteArray &line)
{
    QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        if (seen.split('\n').contains(line))
            return true;
        // No event loop runs here; this call is what lets the process object take in new output.
        process.waitForReadyRead(100);
        seen += process.readAllStandardOutput();
    }
    return false;
}

void TestHostProgram::missingLibraryIsReportedWithNonZeroExit()
{
    const QString program = install(QStringLiteral("nolib"), false);
    QVERIFY(!program.isEmpty());
    // A library next to the working folder must not be picked up either.
    QVERIFY(QFile::copy(TALLYN_PROBE_LIBRARY, m_root.filePath(QStringLiteral("libApp.so"))));

    auto process = start(program, {});
    QVERIFY(process->waitForFinished(10000));
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QVERIFY(process->exitCode() != 0);
    const QString error = QString::fromUtf8(process->readAllStandardError());
    QVERIFY2(error.contains(QLatin1String("the application library is missing")), qPrintable(error));
    // The same path install() would have copied the library to: the message must name the exact
    // place that was searched.
    const QString library
        = QDir::cleanPath(QFileInfo(program).path() + QLatin1Char('/') + TALLYN_APP_LIBRARY_FROM_PROGRAM);
    QVERIFY2(error.contains(library), qPrintable(error));
}

void TestHostProgram::secondLaunchForwardsItsLinkOnceAndExits()
{
    const QString program = install(QStringLiteral("forward"), true);
    QVERIFY(!program.isEmpty());

    // The first launch's own link waits until the library listens.
    auto first = start(program, {QStringLiteral("tallyn://add?text=Coffee")}, 300);
    QByteArray output;
    QVERIFY(waitForLine(*first, output, "listening"));
    QVERIFY(waitForLine(*first, output, "link tallyn://add?text=Coffee"));

    // The probe prints links in encoded form, so the %20 parts must come out exactly as they went
    // in.
    const QString link = QStringLiteral("tallyn://add?text=Paid%20Rs%20250%20to%20Cafe");
    auto second = start(program, {link});
    QVERIFY(second->waitForFinished(10000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    // The probe library prints once it listens, so silence shows that this launch never ran as a
    // program of its own.
    QCOMPARE(second->readAllStandardOutput(), QByteArray());

    const QByteArray expected = "link " + link.toUtf8();
    QVERIFY(waitForLine(*first, output, expected));
    // Give a duplicate time to show up before counting.
    QTest::qWait(300);
    output += first->readAllStandardOutput();
    QCOMPARE(output.split('\n').count(expected), 1);
    QCOMPARE(output.split('\n').count("link tallyn://add?text=Coffee"), 1);

    // A launch without a link only raises the running window.
    auto third = start(program, {QStringLiteral("--some-option")});
    QVERIFY(third->waitForFinished(10000));
    QCOMPARE(third->exitCode(), 0);

    // The closer only hands its link over and exits; the first program then closes its window and
    // ends.
    auto closer = start(program, {QStringLiteral("tallyn://probe/close")});
    QVERIFY(closer->waitForFinished(10000));
    QVERIFY(first->waitForFinished(10000));
    QCOMPARE(first->exitStatus(), QProcess::NormalExit);
    QCOMPARE(first->exitCode(), 0);
    output += first->readAllStandardOutput();
    // Coffee, the payment and the closing link make three, so the launch with only an option added
    // none.
    QCOMPARE(output.count("link "), 3);
}

void TestHostProgram::closingTheWindowEndsWithZero()
{
    const QString program = install(QStringLiteral("close"), true);
    QVERIFY(!program.isEmpty());
    // The previous program has ended: this launch runs on its own and closes
    // its window as soon as it reads its link.
    auto process = start(program, {QStringLiteral("tallyn://probe/close")});
    QVERIFY(process->waitForFinished(10000));
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    QVERIFY2(process->exitCode() == 0, process->readAllStandardError().constData());
    QVERIFY(process->readAllStandardOutput().contains("link tallyn://probe/close"));
}

void TestHostProgram::withoutAPrivateRuntimeFolderTheDataFolderServes()
{
    if (::geteuid() != 0)
        QSKIP("only root can make a folder for another user");
    const QString program = install(QStringLiteral("fallback"), true);
    QVERIFY(!program.isEmpty());
    // No XDG_RUNTIME_DIR, and the folder Qt falls back to belongs to another
    // user: Qt answers no runtime location at all.
    const QDir temporary(m_root.filePath(QStringLiteral("tmp")));
    // Qt names its fallback folder after the user, inside the temporary folder that TMPDIR sets
    // for the child below.
    const QString taken
        = temporary.filePath(QStringLiteral("runtime-") + QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name));
    QVERIFY(QDir().mkpath(taken));
    // The mode is the one Qt wants, which leaves the foreign owner as the only reason to refuse
    // the folder.
    QCOMPARE(::chmod(QFile::encodeName(taken).constData(), 0700), 0);
    QCOMPARE(::chown(QFile::encodeName(taken).constData(), 65534, 65534), 0);
    QProcessEnvironment env = environment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.insert(QStringLiteral("TMPDIR"), temporary.path());

    auto first = start(program, {}, 0, env);
    QByteArray output;
    QVERIFY(waitForLine(*first, output, "listening"));
    // Lies below the XDG_DATA_HOME that environment() sets.
    const QString folder = m_root.filePath(QStringLiteral("data/tallyn/runtime"));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/tallyn.socket")));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/tallyn.lock")));
    // Qt reports the owner's rights and the current user's separately; both appear because the
    // user owns the folder. No group or other flag may be set.
    QCOMPARE(QFileInfo(folder).permissions(),
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser);
    QVERIFY(!QFileInfo::exists(temporary.filePath(QStringLiteral("tallyn.socket"))));
    // The root is the programs' working folder, where a bare file name would land if the empty
    // runtime location were used unchecked.
    QVERIFY(!QFileInfo::exists(m_root.filePath(QStringLiteral("tallyn.lock"))));

    // Needs the same environment as the first launch, or it would look for the running program in
    // the other runtime folder.
    auto second = start(program, {QStringLiteral("tallyn://add?text=second")}, 0, env);
    QVERIFY(second->waitForFinished(10000));
    QCOMPARE(second->exitCode(), 0);
    QVERIFY(waitForLine(*first, output, "link tallyn://add?text=second"));
    auto closer = start(program, {QStringLiteral("tallyn://probe/close")}, 0, env);
    QVERIFY(closer->waitForFinished(10000));
    QVERIFY(first->waitForFinished(10000));
    QCOMPARE(first->exitCode(), 0);
    // Quietly: Qt's warning about the missing setting is not printed.
    const QByteArray warnings = first->readAllStandardError();
    QVERIFY2(!warnings.contains("XDG_RUNTIME_DIR"), warnings.constData());
}

// The second column is only the start of the expected output, up to and including its first line
// break.
void TestHostProgram::helpAndVersionPrintAndLeaveTheRunningProgramAlone_data()
{
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QByteArray>("printed");
    QTest::newRow("--version") << QStringLiteral("--version") << QByteArray("tallyn 0.1.0\n");
    QTest::newRow("-v") << QStringLiteral("-v") << QByteArray("tallyn 0.1.0\n");
    QTest::newRow("--help") << QStringLiteral("--help") << QByteArray("Usage: tallyn [LINK...]\n");
    QTest::newRow("-h after a link") << QStringLiteral("-h") << QByteArray("Usage: tallyn [LINK...]\n");
}

void TestHostProgram::helpAndVersionPrintAndLeaveTheRunningProgramAlone()
{
    QFETCH(QString, argument);
    QFETCH(QByteArray, printed);
    // The row's tag keeps the installed copies apart.
    const QString program = install(QStringLiteral("help-") + QString::fromLatin1(QTest::currentDataTag()), true);
    QVERIFY(!program.isEmpty());
    auto first = start(program, {});
    QByteArray output;
    QVERIFY(waitForLine(*first, output, "listening"));

    // No display at all: neither needs one.
    QProcessEnvironment bare = environment();
    // Without these a graphical program would complain or fail to start, which the checks for exit
    // code 0 and empty standard error would show.
    for (const char *name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        bare.remove(QString::fromLatin1(name));
    // The link stands before the option in every row: it must be dropped, not forwarded to the
    // running program.
    auto asked = start(program, {QStringLiteral("tallyn://add?text=Tea"), argument}, 0, bare);
    QVERIFY(asked->waitForFinished(10000));
    QCOMPARE(asked->exitStatus(), QProcess::NormalExit);
    QCOMPARE(asked->exitCode(), 0);
    QCOMPARE(asked->readAllStandardError(), QByteArray());
    QVERIFY(asked->readAllStandardOutput().startsWith(printed));

    auto closer = start(program, {QStringLiteral("tallyn://probe/close")});
    QVERIFY(closer->waitForFinished(10000));
    QVERIFY(first->waitForFinished(10000));
    output += first->readAllStandardOutput();
    // The running program heard of the closing link only.
    QCOMPARE(output.count("link "), 1);
}

// The test itself needs no display; only the programs it starts have windows.
QTEST_GUILESS_MAIN(TestHostProgram)
#include "test_host_program.moc"
