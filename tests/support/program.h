#pragma once

#include "base/network/api_client.h"
#include "context/app_services.h"
#include "ledger/finance_store.h"
#include "services/auth/auth_store.h"
#include "services/sync/sync_service.h"
#include "support/memory_preferences.h"
#include "support/memory_secret_store.h"
#include "support/scripted_biometrics.h"

#include <QNetworkAccessManager>
#include <QString>

#include <memory>

namespace tallyn {
class Clock;
}

namespace tallyn::test {

// Puts a session in the secure store as a sign-in leaves it (a refresh token,
// the user and the data owner), so that AuthStore::restore() signs the user
// in without asking the server; with the app lock on when asked.
void storeSession(MemorySecretStore &secrets, bool appLock = false, qint64 userId = 7);

// One run of the program as start-up builds it, over the account server at
// baseUrl, with the secure store and preferences in memory: the ledger store,
// the session (restored before the constructor returns), the sync service
// and the services object, attached. Sync triggers only on start and on
// demand. The session confirms with `biometrics`, or with sessionBiometrics
// when one is given (a prompt around scripted biometrics, say).
struct Program {
    Program(const QString &baseUrl, const Clock &clock, DeviceBiometrics *sessionBiometrics = nullptr);
    ~Program();

    static SyncTimings timings();

    // The password every account of the tests has.
    static const QString password;

    // Signs in (registering the account first when asked) and waits for the
    // profile refresh that follows and for the first sync.
    void signIn(const QString &email, bool create = false);
    // The session ends as when the server refuses the refresh token: signed
    // out, ledger and data owner kept.
    void expire();

    QNetworkAccessManager network;
    ApiClient api;
    MemoryPreferences preferences;
    MemorySecretStore secrets;
    ScriptedBiometrics biometrics;
    std::unique_ptr<FinanceStore> store;
    AuthStore auth;
    SyncService sync;
    AppServices services;
};

} // namespace tallyn::test
