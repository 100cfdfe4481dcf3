/*
 * Wires the real API client, stores and services over in-memory storage and drives them from
 * blocking test code. The constructor restores the session before it attaches the services;
 * await() and qWaitFor() turn asynchronous steps into plain calls. On the way out, the wait for
 * syncing comes before the API is shut down.
 */
#include "support/program.h"

#include "base/json/json_writer.h"
#include "services/auth/user_profile.h"
#include "support/await_task.h"

#include <QSignalSpy>
#include <QTest>

namespace tallyn::test {

const QString Program::password = QStringLiteral("correct horse");

void storeSession(MemorySecretStore &secrets, bool appLock, qint64 userId)
{
    const UserProfile user {userId, QStringLiteral("ria@example.com"), QStringLiteral("Ria"), std::nullopt};
    secrets.set(AuthStore::refreshTokenKey, QStringLiteral("stored-refresh-token"));
    secrets.set(AuthStore::userKey, QString::fromUtf8(json::write(user.toJson())));
    secrets.set(AuthStore::dataOwnerKey, QString::number(userId));
    if (appLock)
        secrets.set(AuthStore::appLockKey, QStringLiteral("1"));
}

// The initialisers pass members to one another, so their order in the struct matters: preferences
// must exist before store, and store before sync and services.
Program::Program(const QString &baseUrl, const Clock &clock, DeviceBiometrics *sessionBiometrics)
    : api(network, baseUrl, []() -> QCoro::Task<HttpHeaders> { co_return HttpHeaders {}; }),
      store(FinanceStore::load(preferences, clock)),
      auth(api, secrets, sessionBiometrics ? *sessionBiometrics : biometrics, preferences),
      sync(api, *store, clock, timings()),
      services(*store, auth, sync)
{
    await(auth.restore());
    services.attach();
}

Program::~Program()
{
    // An exception leaving a destructor would end the test program, so a failed wait is dropped.
    try {
        await(sync.waitUntilIdle());
    } catch (...) {
    }
    api.shutDown();
}

SyncTimings Program::timings()
{
    SyncTimings timings;
    timings.period = std::chrono::hours(1);
    timings.debounce = std::chrono::hours(1);
    return timings;
}

void Program::signIn(const QString &email, bool create)
{
    // Listens before the sign-in starts, or its first signal could be missed and the wait for two
    // would time out.
    QSignalSpy changed(&auth, &AuthStore::changed);
    if (create) {
        const std::optional<PendingVerification> pending
            = await(auth.registerAccount(email, QStringLiteral("Ria"), password));
        QVERIFY(pending && pending->devCode);
        await(auth.verifyEmail(email, *pending->devCode));
    } else {
        await(auth.login(email, password));
    }
    QVERIFY(auth.status() == AuthStatus::signedIn);
    QVERIFY(QTest::qWaitFor([&] { return changed.size() >= 2; }, 10000));
    await(sync.waitUntilIdle());
}

void Program::expire()
{
    api.onSessionExpired();
    QVERIFY(QTest::qWaitFor([&] { return auth.status() == AuthStatus::signedOut; }, 5000));
}

} // namespace tallyn::test
