/*
 * Turns the session's status and the store's wallet into a screen, and queues at most one keyring
 * message for the bar. Both sources feed update, which records the status, picks up a new message
 * and then settles the screen. A message waits in m_untold until tell finds a bar; tell then notes
 * which showing is its own, so that withdraw can take down exactly that one.
 */
#include "startup/auth_gate_model.h"

#include "base/watched_object.h"
#include "ledger/finance_store.h"
#include "services/auth/auth_store.h"
#include "ui/widgets/message_bar_host.h"
#include "ui/widgets/message_bar_lookup.h"

#include <utility>

namespace tallyn {

const QString AuthGateModel::notKeptMessage
    = QStringLiteral("You\u2019re signed in until Tallyn closes. The keyring couldn\u2019t store your sign-in, so "
                     "you\u2019ll need to sign in again next time.");
const QString AuthGateModel::unreadMessage
    = QStringLiteral("The keyring is locked, so your stored sign-in couldn\u2019t be read. Sign in to continue.");

AuthGateModel::AuthGateModel(QObject *parent) : QObject(parent)
{
}

// The wallet counts for a signed-in session alone: loading and signed out give their screens
// whatever hasWallet says.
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

void AuthGateModel::setView(QQuickItem *view)
{
    if (m_view == view)
        return;
    // Without this, showing or hiding the former view would still call tell.
    if (m_view)
        disconnect(m_view.data(), nullptr, this, nullptr);
    m_view = view;
    // A sign-in finished on a page above the gate is told once the gate
    // shows again; what the session had to tell before the gate was made is
    // told once it has its view.
    if (m_view)
        connect(m_view, &QQuickItem::visibleChanged, this, &AuthGateModel::tell);
    emit viewChanged();
    tell();
}

void AuthGateModel::update()
{
    // No session is kept apart from loading: the screen is Loading in both cases, but
    // waitingForKeyring is true just for the second.
    const std::optional<AuthStatus> status = m_session ? std::optional<AuthStatus>(m_session->status()) : std::nullopt;
    if (status != m_status) {
        const bool wasWaiting = isWaitingForKeyring();
        m_status = status;
        // Must come before the two checks below: it clears m_untold, and would otherwise drop the
        // message that belongs to the new status.
        withdraw();
        if (isWaitingForKeyring() != wasWaiting)
            emit waitingForKeyringChanged();
    }
    // A signedIn status implies a session, since m_status is empty without one, so the pointer
    // needs no test of its own.
    if (m_status == AuthStatus::signedIn && m_session->takeKeepFailure())
        m_untold = Notice::notKept;
    if (m_status == AuthStatus::signedOut && m_session->takeSessionUnread())
        m_untold = Notice::unread;
    tell();

    const Screen screen = m_session && m_store ? screenFor(m_session->status(), m_store->hasWallet()) : Screen::Loading;
    if (screen == m_screen)
        return;
    m_screen = screen;
    emit screenChanged();
}

void AuthGateModel::tell()
{
    if (m_untold == Notice::none)
        return;
    // Above whatever the gate shows, and until the user has read it.
    MessageBarHost *bar = messageBarOf(m_view);
    if (!bar)
        return;
    // Emptied before the bar is called, so the message is not shown twice; until a bar is found it
    // stays queued.
    const Notice notice = std::exchange(m_untold, Notice::none);
    MessageBarHost::Options options;
    options.persistent = true;
    bar->show(notice == Notice::notKept ? notKeptMessage : unreadMessage, std::move(options));
    m_toldOn = bar;
    m_toldSerial = bar->serial();
}

void AuthGateModel::withdraw()
{
    m_untold = Notice::none;
    // If the bar has since moved on to another message its serial differs, and that message is
    // left up.
    if (m_toldOn && m_toldOn->isShown() && m_toldOn->serial() == m_toldSerial)
        m_toldOn->dismiss();
    m_toldOn = nullptr;
}

} // namespace tallyn
