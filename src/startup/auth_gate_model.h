#pragma once

#include "app_export.h"
#include "services/auth/auth_status.h"

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace tallyn {

class AuthStore;
class FinanceStore;
class MessageBarHost;

// Which screen the sign-in gate shows, from the session's status and the
// ledger: a progress page while the session loads, the sign-in page while
// signed out, and signed in the main shell, or the setting-up screen while
// the account has no wallet yet. The session and the store notify for many
// reasons (a new transaction, a profile refresh); `screen` changes, and the
// gate swaps what it shows, only when the kind of screen does.
//
// It also tells, in the message bar, what the keyring did to the session: a
// sign-in it could not keep, or a kept sign-in it could not read. Such a
// message goes with the session it speaks of: it is taken down when the
// status changes.
class TALLYN_APP_EXPORT AuthGateModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tallyn::AuthStore *session READ session WRITE setSession NOTIFY sessionChanged)
    Q_PROPERTY(tallyn::FinanceStore *store READ store WRITE setStore NOTIFY storeChanged)
    Q_PROPERTY(Screen screen READ screen NOTIFY screenChanged)
    Q_PROPERTY(bool signedIn READ isSignedIn NOTIFY screenChanged)
    Q_PROPERTY(bool waitingForKeyring READ isWaitingForKeyring NOTIFY waitingForKeyringChanged)
    Q_PROPERTY(QQuickItem *view READ view WRITE setView NOTIFY viewChanged)

public:
    enum class Screen { Loading, SignIn, SettingUp, Shell };
    Q_ENUM(Screen)

    // Shown when the secure store could not keep a sign-in.
    static const QString notKeptMessage;
    // Shown when the secure store could not read the kept sign-in.
    static const QString unreadMessage;

    explicit AuthGateModel(QObject *parent = nullptr);

    // The screen for a session status and whether the ledger has a live
    // wallet.
    static Screen screenFor(AuthStatus status, bool hasWallet);

    AuthStore *session() const { return m_session; }
    void setSession(AuthStore *session);
    FinanceStore *store() const { return m_store; }
    void setStore(FinanceStore *store);
    // The gate, whose message bar tells what the keyring did to the session.
    QQuickItem *view() const { return m_view; }
    void setView(QQuickItem *view);

    // Loading until both the session and the store are set.
    Screen screen() const { return m_screen; }
    // The shell or the setting-up screen, both behind the app lock.
    bool isSignedIn() const { return m_screen == Screen::SettingUp || m_screen == Screen::Shell; }
    // The session is still being read from the secure store, whose keyring
    // may be asking the user in a dialog.
    bool isWaitingForKeyring() const { return m_status == AuthStatus::loading; }

signals:
    void sessionChanged();
    void storeChanged();
    void viewChanged();
    void screenChanged();
    void waitingForKeyringChanged();

private:
    enum class Notice { none, notKept, unread };

    void update();
    void tell();
    void withdraw();

    QPointer<AuthStore> m_session;
    QPointer<FinanceStore> m_store;
    QPointer<QQuickItem> m_view;
    // The session's status when last seen; none without a session.
    std::optional<AuthStatus> m_status;
    // What the gate has to tell and has not shown yet (it was hidden under
    // a page).
    Notice m_untold = Notice::none;
    // The bar that shows what the gate told, and which showing it is.
    QPointer<MessageBarHost> m_toldOn;
    int m_toldSerial = 0;
    Screen m_screen = Screen::Loading;
};

} // namespace tallyn
