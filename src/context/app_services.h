#pragma once

#include "services/auth/auth_status.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace tallyn {

class AuthStore;
class FinanceStore;
class SyncService;

// The one bundle through which the screens reach the ledger, the session and
// the sync service. It ties sync to the session (sync runs exactly while a
// user is signed in, and never against a ledger of another account) and
// offers the two account actions that touch both the session and the ledger.
class AppServices : public QObject {
    Q_OBJECT

public:
    AppServices(FinanceStore &store, AuthStore &auth, SyncService &sync, QObject *parent = nullptr);

    FinanceStore &store() const { return m_store; }
    AuthStore &auth() const { return m_auth; }
    SyncService &sync() const { return m_sync; }

    // Follows the session from now on, starting with its current status.
    void attach();
    // Syncs once, then signs out and wipes the ledger. False, changing
    // nothing, while changes remain unpushed, unless forced.
    QCoro::Task<bool> signOut(bool force = false);
    // Wipes the ledger once the server has deleted the account; the server's
    // refusal reaches the caller with nothing changed on the device.
    QCoro::Task<> deleteAccount(QString password);

private:
    void onAuth();

    FinanceStore &m_store;
    AuthStore &m_auth;
    SyncService &m_sync;
    // The session status acted on last; none before the first.
    std::optional<AuthStatus> m_lastSeen;
};

} // namespace tallyn
