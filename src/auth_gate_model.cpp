/*
 * Chooses which top-level screen to show from the session's sign-in status and the store's wallet.
 * Both setters move the change subscription to the new object and end in update(), as does each
 * changed signal, so update() is the one place here where m_screen is set and screenChanged
 * emitted.
 */
#include "auth_gate_model.h"

#include "features/auth/auth_store.h"
#include "features/finance/finance_store.h"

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
    // Reached only when signed in; the wallet has no say before that.
    return hasWallet ? Screen::Shell : Screen::SettingUp;
}

void AuthGateModel::setSession(AuthStore *session)
{
    if (m_session == session)
        return;
    if (m_session)
        disconnect(m_session, nullptr, this, nullptr);
    m_session = session;
    if (m_session)
        connect(m_session, &AuthStore::changed, this, &AuthGateModel::update);
    emit sessionChanged();
    update();
}

void AuthGateModel::setStore(FinanceStore *store)
{
    if (m_store == store)
        return;
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store)
        connect(m_store, &FinanceStore::changed, this, &AuthGateModel::update);
    emit storeChanged();
    update();
}

void AuthGateModel::update()
{
    // Loading holds until both objects are set.
    const Screen screen = m_session && m_store ? screenFor(m_session->status(), m_store->hasWallet()) : Screen::Loading;
    if (screen == m_screen)
        return;
    m_screen = screen;
    emit screenChanged();
}

} // namespace tallyn
