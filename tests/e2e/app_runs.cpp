/*
 * Runs the end-to-end program as a child process against a development server behind a relay, and
 * can act on the same account itself through short-lived sessions. start() has to succeed first,
 * since the runs and the sessions reach the server by the relay's address. The steps of successive
 * runs gather in one list.
 */
#include "app_runs.h"

#include "base/json/json_writer.h"
#include "base/network/api_client.h"
#include "base/network/api_exception.h"
#include "base/network/device_identity.h"
#include "platform/linux/keychain_secret_store.h"
#include "services/auth/auth_store.h"
#include "support/await_task.h"
#include "support/memory_preferences.h"
#include "support/scripted_biometrics.h"

#include <QNetworkAccessManager>
#include <QProcess>
#include <QTest>

namespace tallyn::test {

namespace {

// A session of the test's own with the app's server, over the keyring the
// app uses, restored from it.
struct TestSession {
    // The order of these members matters: they are built from top to bottom and destroyed in
    // reverse, and `api` and `auth` are built from the ones above them.
    QNetworkAccessManager network;
    KeychainSecretStore keyring;
    DeviceIdentity identity {keyring};
    ApiClient api;
    ScriptedBiometrics biometrics;
    MemoryPreferences preferences;
    AuthStore auth {api, keyring, biometrics, preferences};

    explicit TestSession(const QString &server) : api(network, server, deviceHeaderProvider(identity))
    {
        // The restore has ended when the constructor returns, so callers can read the session's
        // status at once.
        await(auth.restore());
    }
};

} // namespace

bool AppRuns::start()
{
    if (!m_server.start()) {
        m_error = m_server.errorString();
        return false;
    }
    if (!m_relay.listen()) {
        m_error = QStringLiteral("the relay could not listen");
        return false;
    }
    // The port is read only after the server has started.
    m_relay.setUpstreamPort(m_server.port());
    return true;
}

void AppRuns::stop()
{
    m_server.stop();
}

int AppRuns::run(const QString &scenario, const std::function<void(const QByteArray &)> &onStep)
{
    QProcess process;
    // Setting a process environment replaces the inherited one, so the server address is added to
    // a full copy.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TALLYN_SERVER_URL"), m_relay.baseUrl());
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // Output arrives in pieces that can end in the middle of a line. "step a\nste" yields step "a"
    // and leaves "ste" here until the rest comes.
    QByteArray pending;
    QObject::connect(&process, &QProcess::readyReadStandardOutput, &process, [&] {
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
    // A program that does not start within 10 seconds also gives -1.
    if (!process.waitForStarted(10000))
        return -1;
    // The relay works on this event loop while the run goes on.
    if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, 120000)) {
        process.kill();
        // Waits for the killed process to end before the QProcess is destroyed.
        process.waitForFinished();
        return -1;
    }
    // The exit code means something only after a normal exit.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

bool AppRuns::signUpThroughTheApi(const QString &email, const QString &name, const QString &password)
{
    TestSession session(m_relay.baseUrl());
    const std::optional<PendingVerification> pending = await(session.auth.registerAccount(email, name, password));
    // Without an echoed code there is nothing to verify with.
    if (!pending || !pending->devCode)
        return false;
    await(session.auth.verifyEmail(email, *pending->devCode));
    // The profile refresh that follows a sign-in ends before the session's
    // objects go.
    QTest::qWait(500);
    return session.auth.status() == AuthStatus::signedIn;
}

bool AppRuns::signInThroughTheApi(const QString &email, const QString &password)
{
    TestSession session(m_relay.baseUrl());
    await(session.auth.login(email, password));
    // The profile refresh that follows a sign-in ends before the session's
    // objects go.
    QTest::qWait(500);
    return session.auth.status() == AuthStatus::signedIn;
}

bool AppRuns::syncThroughTheApi(const JsonObject &body)
{
    TestSession session(m_relay.baseUrl());
    // The restore found no usable session in the keyring, so nothing is posted.
    if (session.auth.status() != AuthStatus::signedIn)
        return false;
    // Only an ApiException counts as a failed request; other exceptions reach the test.
    try {
        await(session.api.postForObject(QStringLiteral("/sync"), json::write(body)));
    } catch (const ApiException &) {
        return false;
    }
    // The profile refresh that follows the restore ends before the session's
    // objects go.
    QTest::qWait(500);
    return true;
}

} // namespace tallyn::test
