#pragma once

#include <QByteArray>
#include <QString>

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

// Accounts, their sessions and their e-mail codes. Every refusal is thrown as
// ApiError. Not thread-safe: the server runs one call at a time.
class AccountService {
public:
    struct Settings {
        // Echo codes to the caller (no e-mail is ever sent).
        bool dev = false;
        qint64 accessTtlSeconds = 900;
    };

    static constexpr int avatarMaxBytes = 2 * 1024 * 1024;

    AccountService(Database &db, const Clock &clock, Settings settings);

    // Creates the account unverified (or renews an unverified one) and issues a
    // verification code; answers the code in dev mode.
    std::optional<QString> registerAccount(const QString &email, const QString &displayName, const QString &password);
    SignedIn verifyEmail(const QString &email, const QString &code);
    std::optional<QString> resendCode(const QString &email);
    SignedIn login(const QString &email, const QString &password);
    std::optional<QString> forgotPassword(const QString &email);
    void resetPassword(const QString &email, const QString &code, const QString &newPassword);

    // Rotates the refresh token: the given one stops working.
    Tokens refresh(const QString &refreshToken);
    void logout(const QString &refreshToken);

    // The account of a live access token.
    qint64 authenticate(const QString &accessToken);

    User user(qint64 accountId);
    User rename(qint64 accountId, const QString &displayName);
    void changePassword(qint64 accountId, const QString &currentPassword, const QString &newPassword);
    void deleteAccount(qint64 accountId, const QString &password);
    std::optional<QByteArray> avatar(qint64 accountId);
    User setAvatar(qint64 accountId, const QByteArray &image);
    User removeAvatar(qint64 accountId);

private:
    enum class Purpose { verifyEmail, resetPassword };

    struct Account {
        qint64 id = 0;
        QString passwordHash;
        bool verified = false;
    };

    std::optional<Account> findAccount(const QString &email);
    qint64 now() const;
    QString issueCode(qint64 accountId, Purpose purpose);
    // Refuses a wrong, expired or exhausted code; a wrong one uses up an
    // attempt (written at once: the refusal must not undo it).
    void checkCode(qint64 accountId, Purpose purpose, const QString &code);
    void dropCode(qint64 accountId, Purpose purpose);
    SignedIn openSession(qint64 accountId);
    QString issueAccessToken(qint64 sessionId);
    void revokeAllSessions(qint64 accountId);
    void requirePassword(qint64 accountId, const QString &password, const QString &refusal);
    QString nextAvatarStamp(qint64 accountId);

    Database &m_db;
    const Clock &m_clock;
    Settings m_settings;
};

} // namespace tallyn::devserver
