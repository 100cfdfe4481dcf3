#pragma once

#include "base/json/json.h"
#include "base/network/shared_outcome.h"
#include "services/auth/auth_status.h"
#include "services/auth/user_profile.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>

namespace tallyn {

class ApiClient;
class DeviceBiometrics;
class Preferences;
class SecretStore;

// A registration that still needs the e-mail code.
struct PendingVerification {
    QString email;
    // The code that a development server returns.
    std::optional<QString> devCode;
};

// The user's session for the whole run: who is signed in, the tokens (held by
// the API client), what the secure store keeps so that a session survives a
// restart, the account operations of the pages, biometric sign-in, the app
// lock switch, the profile photo and the data owner (the account the local
// ledger belongs to).
//
// Server failures reach callers as ApiException unchanged; a reply that lacks
// a key a step needs fails with JsonError before anything is stored. A
// sign-in that the secure store cannot keep still signs the user in, for this
// run only: the server has done its part by then. A kept session that the
// secure store cannot read (its keyring refused) starts the run signed out,
// and removes nothing. Every change that screens show is announced by
// `changed`.
class AuthStore : public QObject {
    Q_OBJECT

public:
    // Secure-store items.
    static inline const QString refreshTokenKey = QStringLiteral("tallyn.refreshToken");
    static inline const QString userKey = QStringLiteral("tallyn.user");
    static inline const QString dataOwnerKey = QStringLiteral("tallyn.dataOwner");
    static inline const QString appLockKey = QStringLiteral("tallyn.appLock");
    static inline const QString biometricLoginKey = QStringLiteral("tallyn.biometricLogin");

    // Installs the refresh-token and session-expired callbacks in the client.
    AuthStore(ApiClient &api, SecretStore &secrets, DeviceBiometrics &biometrics, Preferences &preferences,
        QObject *parent = nullptr);

    AuthStatus status() const { return m_status; }
    const std::optional<UserProfile> &user() const { return m_user; }
    // The last session ended because the server refused the refresh token.
    bool sessionExpired() const { return m_sessionExpired; }
    bool biometricLoginEnabled() const { return m_biometricLoginEnabled; }
    bool appLockEnabled() const { return m_appLockEnabled; }
    const std::optional<QByteArray> &avatarBytes() const { return m_avatarBytes; }
    std::optional<qint64> dataOwnerId() const { return m_dataOwnerId; }

    // Why the secure store could not keep the last sign-in, which then
    // lasts for this run only; none once taken. Set when the status becomes
    // signed in, so it is there when that change is announced.
    std::optional<QString> takeKeepFailure();
    // Whether the session the secure store keeps could not be read at the
    // start (the keyring was refused: its dialog cancelled or dismissed), so
    // that the run started signed out; false once taken.
    bool takeSessionUnread();

    // Loads the stored session; never fails (on any problem: signed out).
    // The keyring may keep it waiting on a dialog; the status stays loading
    // until it answers.
    QCoro::Task<> restore();
    QCoro::Task<> login(QString email, QString password);
    // None when the reply signed the user in at once.
    QCoro::Task<std::optional<PendingVerification>> registerAccount(
        QString email, QString displayName, QString password);
    QCoro::Task<> verifyEmail(QString email, QString code);
    // The code a development server echoes, if any.
    QCoro::Task<std::optional<QString>> resendCode(QString email);
    QCoro::Task<std::optional<QString>> forgotPassword(QString email);
    QCoro::Task<> resetPassword(QString email, QString code, QString newPassword);
    // Ends the session at the server, with the refresh token the client holds
    // (else the stored one), and signs out even when the server cannot be
    // reached.
    QCoro::Task<> signOut();
    // Signs the user out and turns biometric sign-in off.
    QCoro::Task<> changePassword(QString currentPassword, QString newPassword);
    QCoro::Task<> updateName(QString name);
    // Removes everything of the account on the device once the server agreed.
    QCoro::Task<> deleteAccount(QString password);
    QCoro::Task<> forgetDataOwner();
    // Whether an account other than the data owner signed in since the last
    // call; resets it.
    bool consumeOwnerChange();
    // The page that waited for an account call has gone: the calls still
    // waiting for the keyring (its dialog open) end as refused, and so does
    // everything asked of it later in the run; nothing changes when no call
    // waits. The account call goes on: a sign-in lasts for this run only.
    void stopWaitingForKeyring();

    // Biometric sign-in with the stored credentials.
    QCoro::Task<> loginWithBiometric();
    QCoro::Task<> enableBiometric(QString password);
    QCoro::Task<> disableBiometric();
    // One prompt to unlock the app; never fails.
    QCoro::Task<bool> confirmBiometric();
    // Stops the prompt that confirmBiometric opened, which then answers
    // false; does nothing when none is open.
    void cancelBiometric();
    QCoro::Task<bool> biometricsAvailable();
    QCoro::Task<> enableAppLock();
    QCoro::Task<> disableAppLock();

    // Reloads the user and the photo from the server; never fails.
    QCoro::Task<> refreshProfile();
    QCoro::Task<> setAvatar(QByteArray bytes);
    QCoro::Task<> removeAvatar();

    // The preference key of an account's cached photo.
    static QString avatarKey(qint64 userId);

    // For the end of the run: no token renewal starts any more, and this
    // waits until the one under way, if any, has ended and the refresh token
    // it brought is in the secure store (or could not be put there). Never
    // fails.
    QCoro::Task<> finishRenewals();

signals:
    void changed();

private:
    QCoro::Task<> establish(JsonObject reply);
    QCoro::Task<> adoptUser(JsonObject reply);
    QCoro::Task<> clearSession();
    void handleExpired();
    // Stores a refresh token the client renewed, after the ones before it,
    // so that the last one issued is the one kept.
    void storeRenewedToken(const QString &token);
    void cacheAvatar(const std::optional<QByteArray> &bytes);
    void loadCachedAvatar();

    ApiClient &m_api;
    SecretStore &m_secrets;
    DeviceBiometrics &m_biometrics;
    Preferences &m_preferences;
    bool m_biometricLoginEnabled = false;
    bool m_appLockEnabled = false;
    AuthStatus m_status = AuthStatus::loading;
    std::optional<UserProfile> m_user;
    bool m_sessionExpired = false;
    std::optional<QString> m_keepFailure;
    bool m_sessionUnread = false;
    std::optional<qint64> m_dataOwnerId;
    bool m_ownerChanged = false;
    std::optional<QByteArray> m_avatarBytes;
    // Counts sessions begun and ended, so that a profile refresh that
    // outlives its session does not bring the old user back.
    quint64 m_sessionEpoch = 0;
    // The last write of a renewed refresh token; settled once it and every
    // one before it have ended.
    std::shared_ptr<SharedOutcome<bool>> m_tokenWrite;
};

} // namespace tallyn
