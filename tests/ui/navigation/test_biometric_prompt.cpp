/*
 * Drives a session store whose biometrics are a BiometricPrompt laid over a scripted device, and
 * checks what the prompt shows and how each operation ends. A test starts an operation with run(),
 * which returns while the device still holds its answer; the test looks at the prompt, then ends
 * the wait with cancel() on the prompt or release() on the device. The outcome comes back as text
 * in an optional that stays empty as long as the operation waits. init() builds the whole chain
 * anew for each test, and cleanup() takes its upper end down in reverse.
 */
#include "base/network/api_client.h"
#include "base/network/api_exception.h"
#include "services/auth/auth_store.h"
#include "support/memory_preferences.h"
#include "support/memory_secret_store.h"
#include "support/scripted_biometrics.h"
#include "ui/navigation/biometric_prompt.h"

#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QtTest>

#include <optional>

using namespace tallyn;

namespace {

enum class Operation { signIn, unlock, lockOn, lockOff };

// A plain function keeps QStringLiteral out of the coroutine run(), where g++ 12 cannot compile
// it.
QString confirmedText()
{
    return QStringLiteral("confirmed");
}

QString refusedText()
{
    return QStringLiteral("not confirmed");
}

// Runs one biometric operation of the session store; `outcome` gets
// "confirmed", "not confirmed" or the message it raised.
QCoro::Task<bool> confirm(AuthStore &auth, Operation operation)
{
    // Of the four, only unlock gives a refusal back as a value. The others raise it as an
    // ApiException, so getting past their co_await means confirmed.
    if (operation == Operation::unlock)
        co_return co_await auth.confirmBiometric();
    if (operation == Operation::signIn)
        co_await auth.loginWithBiometric();
    else if (operation == Operation::lockOn)
        co_await auth.enableAppLock();
    else
        co_await auth.disableAppLock();
    co_return true;
}

// The callers drop the returned task: a QCoro task starts at once and runs on without its handle.
// The frame holds only a reference and a pointer, so `auth` and `outcome` must outlive the
// operation.
QCoro::Task<> run(AuthStore &auth, Operation operation, std::optional<QString> *outcome)
{
    try {
        // An exception of the awaited operation is raised again at this co_await, so the await has
        // to stand inside the try.
        const bool confirmed = co_await confirm(auth, operation);
        *outcome = confirmed ? confirmedText() : refusedText();
    } catch (const ApiException &error) {
        *outcome = error.message();
    }
}

} // namespace

// The session store confirms through the prompt: every biometric operation
// shows its reason there while the confirmation waits, and "Cancel" ends it
// as a refused confirmation.
class TestBiometricPrompt : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        m_network = std::make_unique<QNetworkAccessManager>();
        // No operation here reaches the server.
        m_api = std::make_unique<ApiClient>(*m_network, QStringLiteral("http://127.0.0.1:9/api/v1"),
            []() -> QCoro::Task<HttpHeaders> { co_return HttpHeaders {}; });
        m_secrets = std::make_unique<test::MemorySecretStore>();
        m_preferences = std::make_unique<test::MemoryPreferences>();
        m_device = std::make_unique<test::ScriptedBiometrics>();
        // Without the hold a confirmation could end before the test has looked at the prompt.
        m_device->setHolds(true);
        m_prompt = std::make_unique<BiometricPrompt>(*m_device);
        // The store gets the prompt in place of the device, so its confirmations pass through what
        // the tests watch.
        m_auth = std::make_unique<AuthStore>(*m_api, *m_secrets, *m_prompt, *m_preferences);
    }

    void cleanup()
    {
        // User before used: the store refers to the prompt, and the prompt to the device.
        m_auth.reset();
        m_prompt.reset();
        m_device.reset();
    }

    void cancelEndsTheOperationAsRefused_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("outcome");
        QTest::newRow("sign-in") << int(Operation::signIn) << QStringLiteral("Sign in to Tallyn")
                                 << QStringLiteral("Biometric sign-in was cancelled.");
        QTest::newRow("unlock") << int(Operation::unlock) << QStringLiteral("Unlock Tallyn") << refusedText();
        QTest::newRow("lock on") << int(Operation::lockOn) << QStringLiteral("Turn on the Tallyn lock")
                                 << QStringLiteral("Biometric confirmation did not work. The lock stays off.");
        QTest::newRow("lock off") << int(Operation::lockOff) << QStringLiteral("Turn off the Tallyn lock")
                                  << QStringLiteral("Biometric confirmation did not work. The lock stays on.");
    }
    void cancelEndsTheOperationAsRefused()
    {
        QFETCH(int, operation);
        QFETCH(QString, reason);
        QFETCH(QString, outcome);
        QSignalSpy changes(m_prompt.get(), &BiometricPrompt::changed);
        std::optional<QString> result;
        // Returns at the first wait, so the checks below see the prompt with the confirmation
        // still pending.
        run(*m_auth, Operation(operation), &result);

        QVERIFY(m_prompt->isActive());
        QCOMPARE(m_prompt->reason(), reason);
        QCOMPARE(m_device->prompts(), QStringList {reason});
        QVERIFY(!result);

        m_prompt->cancel();
        // Turns the event loop until the coroutine has resumed and written its outcome.
        QTRY_VERIFY(result);
        QCOMPARE(*result, outcome);
        QCOMPARE(m_device->cancels(), 1);
        QVERIFY(!m_prompt->isActive());
        QVERIFY(m_prompt->reason().isEmpty());
        // One change when the prompt appeared and one when it went.
        QCOMPARE(changes.count(), 2);
        // No row turns the lock on first, the lock-off row included, so this is false in all four.
        QVERIFY(!m_auth->appLockEnabled());
    }

    void aConfirmationGoesThrough()
    {
        std::optional<QString> result;
        run(*m_auth, Operation::lockOn, &result);
        QVERIFY(m_prompt->isActive());
        m_device->release();
        QTRY_VERIFY(result);
        QCOMPARE(*result, confirmedText());
        QVERIFY(m_auth->appLockEnabled());
        QVERIFY(!m_prompt->isActive());
        // A confirmation that ends by itself must not reach the device as a cancel.
        QCOMPARE(m_device->cancels(), 0);
    }

    void cancelWithNothingShownDoesNothing()
    {
        m_prompt->cancel();
        QCOMPARE(m_device->cancels(), 0);
        std::optional<QString> result;
        // The stray cancel must not be remembered: the next confirmation still waits and goes
        // through.
        run(*m_auth, Operation::unlock, &result);
        m_device->release();
        QTRY_VERIFY(result);
        QCOMPARE(*result, confirmedText());
    }

    void unavailableBiometricsShowNoPrompt()
    {
        m_device->setAvailable(false);
        QSignalSpy changes(m_prompt.get(), &BiometricPrompt::changed);
        std::optional<QString> result;
        run(*m_auth, Operation::unlock, &result);
        QTRY_VERIFY(result);
        QCOMPARE(*result, refusedText());
        // Neither a brief appearance nor a request to the device: the refusal comes before both.
        QCOMPARE(changes.count(), 0);
        QVERIFY(m_device->prompts().isEmpty());
    }

private:
    // Declared from used to user, so that destruction, which runs backwards, also ends with the
    // network manager.
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<ApiClient> m_api;
    std::unique_ptr<test::MemorySecretStore> m_secrets;
    std::unique_ptr<test::MemoryPreferences> m_preferences;
    std::unique_ptr<test::ScriptedBiometrics> m_device;
    std::unique_ptr<BiometricPrompt> m_prompt;
    std::unique_ptr<AuthStore> m_auth;
};

QTEST_GUILESS_MAIN(TestBiometricPrompt)

#include "test_biometric_prompt.moc"
