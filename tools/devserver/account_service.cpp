#include "account_service.h"

#include "api_error.h"
#include "crypto.h"
#include "database.h"

#include "core/instant.h"
#include "core/pattern.h"
#include "platform/clock.h"

#include <QRegularExpression>

namespace tallyn::devserver {

namespace {

constexpr qint64 microsPerSecond = 1000000;
constexpr qint64 codeLifetime = 15 * 60 * microsPerSecond;
constexpr qint64 sessionLifetime = 30LL * 24 * 3600 * microsPerSecond;
constexpr int codeAttempts = 5;
constexpr int verifyCodeLength = 6;
constexpr int resetCodeLength = 8;
// Letters and digits that cannot be mistaken for one another.
constexpr QStringView resetAlphabet = u"ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
constexpr int minimumPasswordLength = 8;

QString emailKey(const QString &email)
{
    return email.trimmed().toLower();
}

void checkEmail(const QString &email)
{
    static const QRegularExpression form = pattern::compile(u"^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$");
    if (!form.match(email).hasMatch())
        throw ApiError(400, QStringLiteral("invalid_email"), QStringLiteral("Enter a valid email address."));
}

void checkNewPassword(const QString &password)
{
    if (password.size() < minimumPasswordLength)
        throw ApiError(400, QStringLiteral("weak_password"), QStringLiteral("Use at least 8 characters."));
}

QString checkedName(const QString &displayName)
{
    const QString name = displayName.trimmed();
    if (name.isEmpty())
        throw ApiError(400, QStringLiteral("invalid_name"), QStringLiteral("Enter your name."));
    return name;
}

ApiError invalidCredentials()
{
    return ApiError(401, QStringLiteral("invalid_credentials"), QStringLiteral("Incorrect email or password."));
}

ApiError invalidCode()
{
    return ApiError(
        400, QStringLiteral("invalid_code"), QStringLiteral("That code is not right. Check it and try again."));
}

ApiError refusedRefreshToken()
{
    return ApiError(
        401, QStringLiteral("invalid_refresh_token"), QStringLiteral("Your session ended. Please sign in again."));
}

QLatin1StringView purposeName(bool verify)
{
    return verify ? QLatin1StringView("verify_email") : QLatin1StringView("reset_password");
}

QByteArray codeHash(qint64 accountId, QLatin1StringView purpose, const QString &code)
{
    return crypto::sha256(
        QByteArray::number(accountId) + ':' + QByteArray(purpose.data(), purpose.size()) + ':' + code.toUtf8());
}

// A token is "selector.verifier": the selector finds the row, the verifier's
// hash is compared in constant time, so neither lookup timing nor the stored
// hash gives the token away.
struct TokenParts {
    QString selector;
    QByteArray verifierHash;
};

std::optional<TokenParts> splitToken(const QString &token)
{
    const qsizetype dot = token.indexOf(u'.');
    if (dot <= 0 || dot == token.size() - 1)
        return std::nullopt;
    return TokenParts {token.left(dot), crypto::sha256(token.mid(dot + 1).toUtf8())};
}

struct NewToken {
    QString text;
    QString selector;
    QByteArray verifierHash;
};

NewToken newToken()
{
    const QString selector = crypto::randomToken(12);
    const QString verifier = crypto::randomToken(32);
    return {selector + u'.' + verifier, selector, crypto::sha256(verifier.toUtf8())};
}

} // namespace

AccountService::AccountService(Database &db, const Clock &clock, Settings settings)
    : m_db(db), m_clock(clock), m_settings(settings)
{
}

qint64 AccountService::now() const
{
    return m_clock.nowMicros();
}

std::optional<AccountService::Account> AccountService::findAccount(const QString &email)
{
    Statement select = m_db.prepare("SELECT id, password_hash, verified FROM accounts WHERE email_key = ?");
    select.bind(1, emailKey(email));
    if (!select.step())
        return std::nullopt;
    return Account {select.integer(0), select.text(1), select.integer(2) != 0};
}

std::optional<QString> AccountService::registerAccount(
    const QString &email, const QString &displayName, const QString &password)
{
    const QString address = email.trimmed();
    checkEmail(address);
    const QString name = checkedName(displayName);
    checkNewPassword(password);
    const std::optional<Account> existing = findAccount(address);
    if (existing && existing->verified)
        throw ApiError(409, QStringLiteral("email_taken"),
            QStringLiteral("An account with this email already exists. Sign in instead."));
    const QString hash = crypto::hashPassword(password);
    Transaction transaction(m_db);
    qint64 accountId = 0;
    if (existing) {
        // Nobody has proved this address yet: whoever registers it again
        // replaces the unconfirmed details and gets a new code.
        accountId = existing->id;
        m_db.prepare("UPDATE accounts SET email = ?, display_name = ?, password_hash = ? WHERE id = ?")
            .bind(1, address)
            .bind(2, name)
            .bind(3, hash)
            .bind(4, accountId)
            .run();
    } else {
        m_db.prepare("INSERT INTO accounts (email, email_key, display_name, password_hash) VALUES (?, ?, ?, ?)")
            .bind(1, address)
            .bind(2, emailKey(address))
            .bind(3, name)
            .bind(4, hash)
            .run();
        accountId = m_db.lastInsertId();
    }
    const QString code = issueCode(accountId, Purpose::verifyEmail);
    transaction.commit();
    return m_settings.dev ? std::optional(code) : std::nullopt;
}

SignedIn AccountService::verifyEmail(const QString &email, const QString &code)
{
    const std::optional<Account> account = findAccount(email);
    if (!account)
        throw invalidCode();
    checkCode(account->id, Purpose::verifyEmail, code.trimmed());
    Transaction transaction(m_db);
    dropCode(account->id, Purpose::verifyEmail);
    m_db.prepare("UPDATE accounts SET verified = 1 WHERE id = ?").bind(1, account->id).run();
    SignedIn result = openSession(account->id);
    transaction.commit();
    return result;
}

std::optional<QString> AccountService::resendCode(const QString &email)
{
    // The answer is the same whether or not the address has an account.
    const std::optional<Account> account = findAccount(email);
    if (!account || account->verified)
        return std::nullopt;
    Transaction transaction(m_db);
    const QString code = issueCode(account->id, Purpose::verifyEmail);
    transaction.commit();
    return m_settings.dev ? std::optional(code) : std::nullopt;
}

SignedIn AccountService::login(const QString &email, const QString &password)
{
    const std::optional<Account> account = findAccount(email);
    if (!account) {
        // Spend the same time as a real check, so timing tells nothing.
        static const QString decoy = crypto::hashPassword(QStringLiteral("decoy password"));
        crypto::verifyPassword(password, decoy);
        throw invalidCredentials();
    }
    if (!crypto::verifyPassword(password, account->passwordHash))
        throw invalidCredentials();
    Transaction transaction(m_db);
    if (!account->verified) {
        const QString code = issueCode(account->id, Purpose::verifyEmail);
        transaction.commit();
        throw ApiError(403, QStringLiteral("email_not_verified"),
            QStringLiteral("Confirm your email address first. We sent you a new code."),
            m_settings.dev ? std::optional(code) : std::nullopt);
    }
    SignedIn result = openSession(account->id);
    transaction.commit();
    return result;
}

std::optional<QString> AccountService::forgotPassword(const QString &email)
{
    const std::optional<Account> account = findAccount(email);
    if (!account)
        return std::nullopt;
    Transaction transaction(m_db);
    const QString code = issueCode(account->id, Purpose::resetPassword);
    transaction.commit();
    return m_settings.dev ? std::optional(code) : std::nullopt;
}

void AccountService::resetPassword(const QString &email, const QString &code, const QString &newPassword)
{
    const std::optional<Account> account = findAccount(email);
    if (!account)
        throw invalidCode();
    checkNewPassword(newPassword);
    checkCode(account->id, Purpose::resetPassword, code.trimmed().toUpper());
    const QString hash = crypto::hashPassword(newPassword);
    Transaction transaction(m_db);
    dropCode(account->id, Purpose::resetPassword);
    // The code came by e-mail, so the address is proven too.
    m_db.prepare("UPDATE accounts SET password_hash = ?, verified = 1 WHERE id = ?")
        .bind(1, hash)
        .bind(2, account->id)
        .run();
    revokeAllSessions(account->id);
    transaction.commit();
}

QString AccountService::issueCode(qint64 accountId, Purpose purpose)
{
    const bool verify = purpose == Purpose::verifyEmail;
    const QString code = verify ? crypto::randomCode(verifyCodeLength, u"0123456789")
                                : crypto::randomCode(resetCodeLength, resetAlphabet);
    m_db.prepare("INSERT OR REPLACE INTO codes (account_id, purpose, code_hash, expires_at, attempts_left) "
                 "VALUES (?, ?, ?, ?, ?)")
        .bind(1, accountId)
        .bind(2, QString(purposeName(verify)))
        .bind(3, codeHash(accountId, purposeName(verify), code))
        .bind(4, now() + codeLifetime)
        .bind(5, qint64(codeAttempts))
        .run();
    return code;
}

void AccountService::checkCode(qint64 accountId, Purpose purpose, const QString &code)
{
    const QLatin1StringView name = purposeName(purpose == Purpose::verifyEmail);
    Statement select
        = m_db.prepare("SELECT code_hash, expires_at, attempts_left FROM codes WHERE account_id = ? AND purpose = ?");
    select.bind(1, accountId).bind(2, QString(name));
    if (!select.step())
        throw invalidCode();
    const QByteArray stored = select.blob(0);
    const qint64 expiresAt = select.integer(1);
    const qint64 attemptsLeft = select.integer(2);
    if (attemptsLeft <= 0)
        throw ApiError(
            429, QStringLiteral("too_many_attempts"), QStringLiteral("Too many wrong codes. Ask for a new code."));
    if (expiresAt <= now())
        throw ApiError(
            400, QStringLiteral("code_expired"), QStringLiteral("That code has expired. Ask for a new code."));
    if (!crypto::constantTimeEqual(codeHash(accountId, name, code), stored)) {
        m_db.prepare("UPDATE codes SET attempts_left = attempts_left - 1 WHERE account_id = ? AND purpose = ?")
            .bind(1, accountId)
            .bind(2, QString(name))
            .run();
        throw invalidCode();
    }
}

void AccountService::dropCode(qint64 accountId, Purpose purpose)
{
    m_db.prepare("DELETE FROM codes WHERE account_id = ? AND purpose = ?")
        .bind(1, accountId)
        .bind(2, QString(purposeName(purpose == Purpose::verifyEmail)))
        .run();
}

SignedIn AccountService::openSession(qint64 accountId)
{
    const NewToken refresh = newToken();
    m_db.prepare("INSERT INTO sessions (account_id, selector, verifier_hash, expires_at) VALUES (?, ?, ?, ?)")
        .bind(1, accountId)
        .bind(2, refresh.selector)
        .bind(3, refresh.verifierHash)
        .bind(4, now() + sessionLifetime)
        .run();
    const qint64 sessionId = m_db.lastInsertId();
    m_db.prepare("DELETE FROM sessions WHERE account_id = ? AND expires_at <= ?")
        .bind(1, accountId)
        .bind(2, now())
        .run();
    return {user(accountId), {issueAccessToken(sessionId), refresh.text}};
}

QString AccountService::issueAccessToken(qint64 sessionId)
{
    m_db.prepare("DELETE FROM access_tokens WHERE session_id = ? AND expires_at <= ?")
        .bind(1, sessionId)
        .bind(2, now())
        .run();
    const NewToken access = newToken();
    m_db.prepare("INSERT INTO access_tokens (selector, verifier_hash, session_id, expires_at) VALUES (?, ?, ?, ?)")
        .bind(1, access.selector)
        .bind(2, access.verifierHash)
        .bind(3, sessionId)
        .bind(4, now() + m_settings.accessTtlSeconds * microsPerSecond)
        .run();
    return access.text;
}

Tokens AccountService::refresh(const QString &refreshToken)
{
    const std::optional<TokenParts> parts = splitToken(refreshToken);
    if (!parts)
        throw refusedRefreshToken();
    Statement select = m_db.prepare("SELECT id, verifier_hash, expires_at FROM sessions WHERE selector = ?");
    select.bind(1, parts->selector);
    if (!select.step() || !crypto::constantTimeEqual(parts->verifierHash, select.blob(1)) || select.integer(2) <= now())
        throw refusedRefreshToken();
    const qint64 sessionId = select.integer(0);
    const NewToken next = newToken();
    Transaction transaction(m_db);
    m_db.prepare("UPDATE sessions SET selector = ?, verifier_hash = ?, expires_at = ? WHERE id = ?")
        .bind(1, next.selector)
        .bind(2, next.verifierHash)
        .bind(3, now() + sessionLifetime)
        .bind(4, sessionId)
        .run();
    Tokens tokens {issueAccessToken(sessionId), next.text};
    transaction.commit();
    return tokens;
}

void AccountService::logout(const QString &refreshToken)
{
    // Signing out always succeeds for the caller; only a matching token
    // ends a session (with its access tokens).
    const std::optional<TokenParts> parts = splitToken(refreshToken);
    if (!parts)
        return;
    Statement select = m_db.prepare("SELECT id, verifier_hash FROM sessions WHERE selector = ?");
    select.bind(1, parts->selector);
    if (select.step() && crypto::constantTimeEqual(parts->verifierHash, select.blob(1)))
        m_db.prepare("DELETE FROM sessions WHERE id = ?").bind(1, select.integer(0)).run();
}

qint64 AccountService::authenticate(const QString &accessToken)
{
    const std::optional<TokenParts> parts = splitToken(accessToken);
    if (!parts)
        throw ApiError::unauthorized();
    Statement select = m_db.prepare("SELECT a.verifier_hash, a.expires_at, s.account_id FROM access_tokens a "
                                    "JOIN sessions s ON s.id = a.session_id WHERE a.selector = ?");
    select.bind(1, parts->selector);
    if (!select.step() || !crypto::constantTimeEqual(parts->verifierHash, select.blob(0)) || select.integer(1) <= now())
        throw ApiError::unauthorized();
    return select.integer(2);
}

User AccountService::user(qint64 accountId)
{
    Statement select = m_db.prepare("SELECT email, display_name, avatar_updated_at FROM accounts WHERE id = ?");
    select.bind(1, accountId);
    if (!select.step())
        throw ApiError::unauthorized();
    User result {accountId, select.text(0), select.text(1), std::nullopt};
    if (!select.isNull(2))
        result.avatarUpdatedAt = select.text(2);
    return result;
}

User AccountService::rename(qint64 accountId, const QString &displayName)
{
    m_db.prepare("UPDATE accounts SET display_name = ? WHERE id = ?")
        .bind(1, checkedName(displayName))
        .bind(2, accountId)
        .run();
    return user(accountId);
}

void AccountService::requirePassword(qint64 accountId, const QString &password, const QString &refusal)
{
    Statement select = m_db.prepare("SELECT password_hash FROM accounts WHERE id = ?");
    select.bind(1, accountId);
    // 403, not 401: the session is fine, and a 401 would make the client
    // refresh its tokens and send the wrong password again.
    if (!select.step() || !crypto::verifyPassword(password, select.text(0)))
        throw ApiError(403, QStringLiteral("wrong_password"), refusal);
}

void AccountService::changePassword(qint64 accountId, const QString &currentPassword, const QString &newPassword)
{
    requirePassword(accountId, currentPassword, QStringLiteral("Your current password is not right."));
    checkNewPassword(newPassword);
    const QString hash = crypto::hashPassword(newPassword);
    Transaction transaction(m_db);
    m_db.prepare("UPDATE accounts SET password_hash = ? WHERE id = ?").bind(1, hash).bind(2, accountId).run();
    revokeAllSessions(accountId);
    transaction.commit();
}

void AccountService::deleteAccount(qint64 accountId, const QString &password)
{
    requirePassword(accountId, password, QStringLiteral("That password is not right."));
    // Sessions, tokens, codes and records go with the account.
    m_db.prepare("DELETE FROM accounts WHERE id = ?").bind(1, accountId).run();
}

void AccountService::revokeAllSessions(qint64 accountId)
{
    m_db.prepare("DELETE FROM sessions WHERE account_id = ?").bind(1, accountId).run();
}

std::optional<QByteArray> AccountService::avatar(qint64 accountId)
{
    Statement select = m_db.prepare("SELECT avatar FROM accounts WHERE id = ? AND avatar IS NOT NULL");
    select.bind(1, accountId);
    if (!select.step())
        return std::nullopt;
    return select.blob(0);
}

QString AccountService::nextAvatarStamp(qint64 accountId)
{
    // Strictly later than the previous stamp even when the clock has not
    // moved on, so every change shows.
    qint64 stamp = now();
    Statement select = m_db.prepare("SELECT avatar_updated_at FROM accounts WHERE id = ?");
    select.bind(1, accountId);
    if (select.step() && !select.isNull(0)) {
        if (const std::optional<Instant> previous = Instant::parseIso(select.text(0)))
            stamp = std::max(stamp, previous->micros() + 1);
    }
    return Instant::fromMicros(stamp).toIsoString();
}

User AccountService::setAvatar(qint64 accountId, const QByteArray &image)
{
    if (image.isEmpty())
        throw ApiError(400, QStringLiteral("invalid_image"), QStringLiteral("The photo could not be read."));
    if (image.size() > avatarMaxBytes)
        throw ApiError(413, QStringLiteral("image_too_large"), QStringLiteral("The photo is too large."));
    m_db.prepare("UPDATE accounts SET avatar = ?, avatar_updated_at = ? WHERE id = ?")
        .bind(1, image)
        .bind(2, nextAvatarStamp(accountId))
        .bind(3, accountId)
        .run();
    return user(accountId);
}

User AccountService::removeAvatar(qint64 accountId)
{
    m_db.prepare("UPDATE accounts SET avatar = NULL, avatar_updated_at = NULL WHERE id = ?").bind(1, accountId).run();
    return user(accountId);
}

} // namespace tallyn::devserver
