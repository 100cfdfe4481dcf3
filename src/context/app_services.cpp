#include "context/app_services.h"

#include "ledger/finance_store.h"
#include "services/auth/auth_store.h"
#include "services/sync/sync_service.h"

namespace tallyn {

AppServices::AppServices(FinanceStore &store, AuthStore &auth, SyncService &sync, QObject *parent)
    : QObject(parent), m_store(store), m_auth(auth), m_sync(sync)
{
}

void AppServices::attach()
{
    connect(&m_auth, &AuthStore::changed, this, &AppServices::onAuth);
    onAuth();
}

void AppServices::onAuth()
{
    // The session notifies for many reasons (a new profile, a photo); only a
    // change of status counts. It is recorded first, so that a notification
    // raised by what follows is compared with the new status.
    const AuthStatus status = m_auth.status();
    if (status == m_lastSeen)
        return;
    m_lastSeen = status;
    switch (status) {
    case AuthStatus::signedIn:
        if (m_auth.consumeOwnerChange())
            m_sync.resetLocal();
        // Whoever listens to the wipe may have ended the session meanwhile;
        // that notification has stopped sync already.
        if (m_auth.status() == AuthStatus::signedIn)
            m_sync.start();
        break;
    case AuthStatus::signedOut:
        m_sync.stop();
        break;
    case AuthStatus::loading:
        break;
    }
}

QCoro::Task<bool> AppServices::signOut(bool force)
{
    // One chance for unpushed changes to reach the server. A cycle already
    // running only takes a request for one more, so wait for that too.
    co_await m_sync.syncNow();
    co_await m_sync.waitUntilIdle();
    if (m_store.hasPendingChanges() && !force)
        co_return false;
    // Its notification stops sync.
    co_await m_auth.signOut();
    co_await m_sync.waitUntilIdle();
    m_sync.resetLocal();
    co_await m_auth.forgetDataOwner();
    co_return true;
}

QCoro::Task<> AppServices::deleteAccount(QString password)
{
    // Signs out, which stops sync.
    co_await m_auth.deleteAccount(std::move(password));
    co_await m_sync.waitUntilIdle();
    m_sync.resetLocal();
}

} // namespace tallyn
