#include "core/network/api_client.h"
#include "core/network/device_identity.h"
#include "features/auth/auth_store.h"
#include "platform/linux/keychain_secret_store.h"
#include "support/await_task.h"
#include "support/devserver_fixture.h"
#include "support/memory_preferences.h"
#include "support/scripted_biometrics.h"
#include "support/tcp_relay.h"

#include <QNetworkAccessManager>
#include <QProcess>
#include <QtTest>

#include <memory>

using namespace tallyn;

// The program end to end: each run of it is its own process (the real
// window and Linux services, the application library), one after the other
// over one home with one keyring, against tallyn-devserver --dev behind a
// relay that can hold answers back. Each run walks a scenario of
// tallyn_e2e_app, driven by clicks and keys, with screenshots at each step
// in the folder TALLYN_E2E_SCREENSHOTS.
class TestE2e : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void signUpSetUpCloseAndStartAgain();
    void cleanupTestCase();

private:
    // Runs the scenario to its end; its standard output's "step" lines go
    // to `onStep` as they come. The run's exit status.
    int run(const QString &scenario, const std::function<void(const QByteArray &)> &onStep = {});
    // An account registered and verified with the code the development
    // server echoes, its session left in the keyring as a sign-in leaves it.
    void signUpThroughTheApi(const QString &email);

    test::DevServerFixture m_server;
    test::TcpRelay m_relay;
    QStringList m_steps;
};

void TestE2e::initTestCase()
{
    QVERIFY2(m_server.start(), qPrintable(m_server.errorString()));
    QVERIFY(m_relay.listen());
    m_relay.setUpstreamPort(m_server.port());
}

void TestE2e::cleanupTestCase()
{
    m_server.stop();
}

int TestE2e::run(const QString &scenario, const std::function<void(const QByteArray &)> &onStep)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TALLYN_SERVER_URL"), m_relay.baseUrl());
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QByteArray pending;
    connect(&process, &QProcess::readyReadStandardOutput, this, [&] {
        pending += process.readAllStandardOutput();
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QByteArray line = pending.left(end);
            pending.remove(0, end + 1);
            if (!line.startsWith("step "))
                continue;
            m_steps.append(scenario + u' ' + QString::fromUtf8(line.mid(5)));
            if (onStep)
                onStep(line.mid(5));
        }
    });
    process.start(QStringLiteral(TALLYN_E2E_APP), {scenario});
    if (!process.waitForStarted(10000))
        return -1;
    // The relay works on this event loop while the run goes on.
    if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 120000)) {
        process.kill();
        process.waitForFinished();
        return -1;
    }
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

void TestE2e::signUpThroughTheApi(const QString &email)
{
    QNetworkAccessManager network;
    KeychainSecretStore keyring;
    DeviceIdentity identity(keyring);
    ApiClient api(network, m_relay.baseUrl(), deviceHeaderProvider(identity));
    test::ScriptedBiometrics biometrics;
    test::MemoryPreferences preferences;
    AuthStore auth(api, keyring, biometrics, preferences);
    test::await(auth.restore());
    const std::optional<PendingVerification> pending
        = test::await(auth.registerAccount(email, QStringLiteral("Ria"), QStringLiteral("correct horse")));
    QVERIFY(pending && pending->devCode);
    test::await(auth.verifyEmail(email, *pending->devCode));
    QCOMPARE(toString(auth.status()), toString(AuthStatus::signedIn));
    // The profile refresh that follows a sign-in ends before the session's
    // objects go.
    QTest::qWait(500);
}

void TestE2e::signUpSetUpCloseAndStartAgain()
{
    signUpThroughTheApi(QStringLiteral("e2e@example.com"));

    // The first sync's answer waits until the run has shown "Setting up
    // your account…".
    m_relay.holdAnswersTo("/sync");
    const int first = run(QStringLiteral("first-start"), [this](const QByteArray &step) {
        if (step == "setting-up")
            m_relay.release();
    });
    QCOMPARE(first, 0);
    QCOMPARE(m_steps, (QStringList {QStringLiteral("first-start setting-up"), QStringLiteral("first-start shell")}));

    QCOMPARE(run(QStringLiteral("start-again")), 0);
    QCOMPARE(m_steps.last(), QStringLiteral("start-again shell"));
}

QTEST_GUILESS_MAIN(TestE2e)
#include "test_e2e.moc"
