#include "startup/auth_gate_model.h"

#include "base/watched_object.h"
#include "features/auth/auth_store.h"
#include "ledger/finance_store.h"

namespace tallyn {

AuthGateModel::AuthGateModel(QObject *parent) : QObject(parent)
{
}

AuthGateModel::Screen AuthGateModel::screenFor(AuthStatus status, bool hasWallet)
{
    switch (status) {
    case AuthStatus::loading:
        return Screen::Loading;
    case AuthStatus::signedOut:
        return Screen::SignIn;
    case AuthStatus::signedIn:
        break;
    }
    return hasWallet ? Screen::Shell : Screen::SettingUp;
}

void AuthGateModel::setSession(AuthStore *session)
{
    if (!rewatch(m_session, session, this, &AuthStore::changed, &AuthGateModel::update))
        return;
    emit sessionChanged();
    update();
}

void AuthGateModel::setStore(FinanceStore *store)
{
    if (!rewatch(m_store, store, this, &FinanceStore::changed, &AuthGateModel::update))
        return;
    emit storeChanged();
    update();
}

void AuthGateModel::update()
{
    const Screen screen = m_session && m_store ? screenFor(m_session->status(), m_store->hasWallet()) : Screen::Loading;
    if (screen == m_screen)
        return;
    m_screen = screen;
    emit screenChanged();
}

} // namespace tallyn
