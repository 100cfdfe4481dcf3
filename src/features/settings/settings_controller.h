#pragma once

#include "app_export.h"
#include "services/auth/auth_status.h"
#include "services/sync/sync_state.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <optional>

namespace tallyn {

class AppServices;
class AuthStore;
class FinanceStore;
class SyncService;

// What the sync card shows for a state of the sync service.
struct SyncCardTexts {
    QString icon;
    QString title;
    QString detail;

    friend bool operator==(const SyncCardTexts &, const SyncCardTexts &) = default;
};

// The settings page's columns in the width it is given.
struct SettingsLayout {
    bool twoColumns = false;
    double maxContentWidth = 0;

    friend bool operator==(const SettingsLayout &, const SettingsLayout &) = default;
};

// The logic of the "Account & settings" page: what its cards show, read
// from the store, the session and the sync service of its run context (one
// `changed` for all three), and its actions. The dialogs it opens are given
// as components and awaited through the navigator. Sign-out, a password
// change and a deletion leave the page by closing every route above the
// first; so does the session leaving the signed-in state while the page is
// shown (a session that ends under it).
class TALLYN_APP_EXPORT SettingsController : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The page: where the run context, the navigator, the toasts and the
    // message bar are found.
    Q_PROPERTY(QQuickItem *page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(double availableWidth READ availableWidth WRITE setAvailableWidth NOTIFY layoutChanged)
    Q_PROPERTY(bool twoColumns READ twoColumns NOTIFY layoutChanged)
    Q_PROPERTY(double maxContentWidth READ maxContentWidth NOTIFY layoutChanged)
    Q_PROPERTY(QQmlComponent *nameDialog MEMBER m_nameDialog NOTIFY dialogsChanged)
    Q_PROPERTY(QQmlComponent *passwordDialog MEMBER m_passwordDialog NOTIFY dialogsChanged)
    Q_PROPERTY(QQmlComponent *biometricDialog MEMBER m_biometricDialog NOTIFY dialogsChanged)
    Q_PROPERTY(QQmlComponent *deleteDialog MEMBER m_deleteDialog NOTIFY dialogsChanged)
    Q_PROPERTY(QQmlComponent *unsyncedDialog MEMBER m_unsyncedDialog NOTIFY dialogsChanged)
    Q_PROPERTY(QString displayName READ displayName NOTIFY changed)
    Q_PROPERTY(QString email READ email NOTIFY changed)
    Q_PROPERTY(int syncState READ syncState NOTIFY changed)
    Q_PROPERTY(QString syncIcon READ syncIcon NOTIFY changed)
    Q_PROPERTY(QString syncTitle READ syncTitle NOTIFY changed)
    Q_PROPERTY(QString syncDetail READ syncDetail NOTIFY changed)
    Q_PROPERTY(bool syncNowEnabled READ syncNowEnabled NOTIFY changed)
    // "system", "light" or "dark".
    Q_PROPERTY(QString themeMode READ themeMode NOTIFY changed)
    // False until the device has answered that it can check biometrics.
    Q_PROPERTY(bool biometricsAvailable READ biometricsAvailable NOTIFY changed)
    Q_PROPERTY(bool biometricLoginEnabled READ biometricLoginEnabled NOTIFY changed)
    Q_PROPERTY(bool appLockEnabled READ appLockEnabled NOTIFY changed)
    Q_PROPERTY(bool signingOut READ signingOut NOTIFY changed)

public:
    static constexpr double twoColumnThreshold = 1100;
    static const QString failureText;
    static const QString stillSignedInText;

    explicit SettingsController(QObject *parent = nullptr);

    static SettingsLayout layoutFor(double availableWidth);
    // The time is the local time of the last successful sync.
    static SyncCardTexts syncCardTexts(
        SyncState state, const std::optional<QString> &lastError, const std::optional<QDateTime> &lastSyncedAt);

    QQuickItem *page() const { return m_page; }
    void setPage(QQuickItem *page);
    double availableWidth() const { return m_availableWidth; }
    void setAvailableWidth(double width);
    bool twoColumns() const { return m_layout.twoColumns; }
    double maxContentWidth() const { return m_layout.maxContentWidth; }

    QString displayName() const;
    QString email() const;
    int syncState() const { return int(currentSyncState()); }
    QString syncIcon() const { return syncCard().icon; }
    QString syncTitle() const { return syncCard().title; }
    QString syncDetail() const { return syncCard().detail; }
    bool syncNowEnabled() const { return currentSyncState() != SyncState::syncing; }
    QString themeMode() const;
    bool biometricsAvailable() const { return m_biometricsAvailable; }
    bool biometricLoginEnabled() const;
    bool appLockEnabled() const;
    bool signingOut() const { return m_signingOut; }

    // Start of the page, once it is in place: follows the store, the
    // session and the sync service of its run context and asks once whether
    // the device can check biometrics. A second call does nothing.
    Q_INVOKABLE void start();

    // The actions of the page, not awaited.
    Q_INVOKABLE void syncNow();
    Q_INVOKABLE void setThemeMode(const QString &mode);
    Q_INVOKABLE void editName();
    Q_INVOKABLE void setBiometricLogin(bool on);
    Q_INVOKABLE void setAppLock(bool on);
    Q_INVOKABLE void signOut();
    Q_INVOKABLE void changePassword();
    Q_INVOKABLE void deleteAccount();

    // The same, to be awaited. Each takes the navigator, the toast host and
    // the message bar before its first wait, so what it shows still shows
    // when the page has gone meanwhile.
    QCoro::Task<> renameFlow();
    QCoro::Task<> appLockFlow(bool on);
    QCoro::Task<> signOutFlow();
    // Opens the dialog; true answered closes every route above the first.
    QCoro::Task<> accountDialogFlow(QQmlComponent *dialog);

signals:
    void pageChanged();
    void layoutChanged();
    void dialogsChanged();
    void changed();

private:
    // The page, or the controller itself when it has none (a test's).
    QObject *screen();
    SyncState currentSyncState() const;
    SyncCardTexts syncCard() const;
    void onSessionChanged();
    QCoro::Task<> checkBiometrics();

    QPointer<QQuickItem> m_page;
    double m_availableWidth = 0;
    SettingsLayout m_layout;
    // The page's components: they live as long as the page.
    QQmlComponent *m_nameDialog = nullptr;
    QQmlComponent *m_passwordDialog = nullptr;
    QQmlComponent *m_biometricDialog = nullptr;
    QQmlComponent *m_deleteDialog = nullptr;
    QQmlComponent *m_unsyncedDialog = nullptr;
    QPointer<FinanceStore> m_store;
    QPointer<AuthStore> m_session;
    QPointer<SyncService> m_sync;
    QPointer<AppServices> m_services;
    std::optional<AuthStatus> m_lastStatus;
    bool m_started = false;
    bool m_biometricsAvailable = false;
    bool m_signingOut = false;
    bool m_lockBusy = false;
};

} // namespace tallyn
