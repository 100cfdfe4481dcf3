#pragma once

#include "rate_window.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <mutex>
#include <optional>

namespace tallyn {
class Clock;
}

namespace tallyn::devserver {

class Database;

struct User {
    qint64 id = 0;
    QString email;
    QString displayName;
    // Changes with every change of the photo; none without a photo.
    std::optional<QString> avatarUpdatedAt;
};

struct Tokens {
    QString accessToken;
    QString refreshToken;
};

struct SignedIn {
    User user;
    Tokens tokens;
};

// Accounts, their sign-ups, sessions and e-mail codes. Every refusal is
// thrown as ApiError. Safe to call from several threads: each call holds the
// database lock while it reads and writes, and lets go of it while it hashes
// a password, so one sign-in never holds up another request.
//
// A sign-up is a registration of its own with its own code until a code is
// confirmed: the account is made from that registration, and the others for
// the address are dropped. A later sign-up never changes an earlier one.
class AccountService {
public:
    struct Settings {
        // Echo codes to the caller (no e-mail is ever sent).
        bool dev = false;
        qint64 accessTtlSeconds = 900;
    };

    static constexpr int avatarMaxBytes = 2 * 1024 * 1024;

    AccountService(Database &db, const Clock &clock, Settings settings);

    // Registers the sign-up with its own verification code; answers the code
    // in dev mode. `device` is the caller's device identifier: a resent code
    // goes to the registration made from the same device.
    std::optional<QString> registerAccount(
        const QString &email, const QString &displayName, const QString &password, const QString &device);
    // Confirms the sign-up that the code was sent for. With a device (not
    // empty), only a sign-up made from that device is confirmed; without,
    // any of the address's.
    SignedIn verifyEmail(const QString &email, const QString &code, const QString &device);
    std::optional<QString> resendCode(const QString &email, const QString &device);
    SignedIn login(const QString &email, const QString &password, const QString &device);
    std::optional<QString> forgotPassword(const QString &email);
    void resetPassword(const QString &email, const QString &code, const QString &newPassword);

    // Rotates the refresh token: the given one stops working. An earlier
    // token of the session coming back ends the session, for one of the two
    // holders is not its owner.
    Tokens refresh(const QString &refreshToken);
    void logout(const QString &refreshToken);

    // The account of a live access token.
    qint64 authenticate(const QString &accessToken);

    User user(qint64 accountId);
    User rename(qint64 accountId, const QString &displayName);
    void changePassword(qint64 accountId, const QString &currentPassword, const QString &newPassword);
    void deleteAccount(qint64 accountId, const QString &password);
    std::optional<QByteArray> avatar(qint64 accountId);
    // Only a JPEG or PNG photo that decodes is kept.
    User setAvatar(qint64 accountId, const QByteArray &image);
    User removeAvatar(qint64 accountId);

private:
    struct Account {
        qint64 id = 0;
        QString passwordHash;
    };
    struct Registration {
        qint64 id = 0;
        QString passwordHash;
        bool operator==(const Registration &) const = default;
    };
    // The session that a refresh token names, and whether the token is the
    // session's current one or an earlier one.
    struct SessionOfToken {
        qint64 sessionId = 0;
        bool current = false;
    };

    // The steps below expect the database lock to be held.
    std::optional<Account> findAccount(const QString &emailKey);
    std::optional<QString> passwordHashOf(qint64 accountId);
    void dropExpiredRegistrations();
    QList<Registration> liveRegistrations(const QString &emailKey);
    qint64 now() const;
    // Counts a request for a code to the address; refuses beyond the limit.
    void countCodeRequest(RateWindow &requests, const QString &emailKey);
    QString issueRegistrationCode(qint64 registrationId);
    QString issueResetCode(qint64 accountId);
    // Refuses a wrong, expired or exhausted reset code; a wrong one uses up an
    // attempt and counts against the address (written at once: the refusal
    // must not undo it).
    void checkResetCode(qint64 accountId, const QString &emailKey, const QString &code);
    bool resetCodeMatches(qint64 accountId, const QString &code);
    SignedIn openSession(qint64 accountId);
    QString issueAccessToken(qint64 sessionId);
    std::optional<SessionOfToken> sessionOfRefreshToken(const QString &refreshToken);
    void revokeAllSessions(qint64 accountId);
    // The password hash of the account once the password matched; checked
    // without the lock.
    QString requirePassword(
        std::unique_lock<std::mutex> &lock, qint64 accountId, const QString &password, const QString &refusal);
    User readUser(qint64 accountId);
    QString nextAvatarStamp(qint64 accountId);

    Database &m_db;
    const Clock &m_clock;
    Settings m_settings;
    RateWindow m_verifyRequests;
    RateWindow m_verifyMisses;
    RateWindow m_resetRequests;
    RateWindow m_resetMisses;
};

} // namespace tallyn::devserver
