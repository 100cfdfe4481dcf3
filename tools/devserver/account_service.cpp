/*
 * Keeps accounts, sign-ups waiting for confirmation, one-time codes and sessions in one database.
 * A sign-up is a registration row with a code; the right code turns it into an account and opens a
 * session, which consists of a rotating refresh token and short-lived access tokens. Operations on
 * the data hold the database lock, while the helpers that read or write rows rely on their caller
 * holding it. Password hashing is slow and runs with the lock released, so whatever was read
 * before has to be checked again afterwards. Codes and token verifiers are stored as hashes, and
 * limits per address slow down guessing across codes.
 */
#include "account_service.h"

#include "api_error.h"
#include "crypto.h"
#include "database.h"
#include "photo_check.h"

#include "base/instant.h"
#include "base/pattern.h"
#include "platform/clock.h"

#include <QRegularExpression>

namespace tallyn::devserver {

namespace {

// Times are whole microseconds, matching Clock::nowMicros(), and go into the database in that
// unit. Thirty days are 2,592,000,000,000, far beyond 32 bits, hence the qint64 type.
constexpr qint64 microsPerSecond = 1000000;
constexpr qint64 hour = 3600 * microsPerSecond;
constexpr qint64 codeLifetime = 15 * 60 * microsPerSecond;
constexpr qint64 registrationLifetime = 24 * hour;
constexpr qint64 sessionLifetime = 30LL * 24 * hour;
constexpr int codeAttempts = 5;
// Per address and purpose within an hour: codes sent (sign-ups, resends,
// sign-ins before confirming, resets) and wrong codes typed. A new code does
// not give the guesser five fresh tries.
constexpr int codeRequestsPerHour = 5;
// Five codes with five tries each would allow 25 guesses an hour; this limit stops them at ten.
constexpr int codeMissesPerHour = 10;
// Sign-ups of one address waiting for their code at the same time.
constexpr int liveRegistrationsPerAddress = 5;
constexpr int verifyCodeLength = 6;
constexpr int resetCodeLength = 8;
// Letters and digits that cannot be mistaken for one another.
constexpr QStringView resetAlphabet = u"ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
constexpr int minimumPasswordLength = 8;

// The form by which an address is looked up and counted. Upper and lower case and surrounding
// spaces make no difference, so lookups and rate limits must use this key and not the typed text.
QString emailKey(const QString &email)
{
    return email.trimmed().toLower();
}

// Asks for one @ with text before it, a dot with text on both sides after it, and no white space.
// Callers trim first, because a space at either end would fail the match. The expression is
// compiled once and kept.
void checkEmail(const QString &email)
{
    static const QRegularExpression form = pattern::compile(u"^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$");
    if (!form.match(email).hasMatch())
        throw ApiError(400, QStringLiteral("invalid_email"), QStringLiteral("Enter a valid email address."));
}

// The size counts UTF-16 units and the text is not trimmed: spaces count, and a character outside
// the basic plane counts as two.
void checkNewPassword(const QString &password)
{
    if (password.size() < minimumPasswordLength)
        throw ApiError(400, QStringLiteral("weak_password"), QStringLiteral("Use at least 8 characters."));
}

// Returns the trimmed name, which is what callers must store. A name of spaces alone is refused as
// empty.
QString checkedName(const QString &displayName)
{
    const QString name = displayName.trimmed();
    if (name.isEmpty())
        throw ApiError(400, QStringLiteral("invalid_name"), QStringLiteral("Enter your name."));
    return name;
}

ApiError emailTaken()
{
    return ApiError(409, QStringLiteral("email_taken"),
        QStringLiteral("An account with this email already exists. Sign in instead."));
}

// Serves an unknown address as well as a wrong password, so the answer does not tell which of the
// two it was.
ApiError invalidCredentials()
{
    return ApiError(401, QStringLiteral("invalid_credentials"), QStringLiteral("Incorrect email or password."));
}

ApiError invalidCode()
{
    return ApiError(
        400, QStringLiteral("invalid_code"), QStringLiteral("That code is not right. Check it and try again."));
}

ApiError codeExpired()
{
    return ApiError(400, QStringLiteral("code_expired"), QStringLiteral("That code has expired. Ask for a new code."));
}

ApiError codeExhausted()
{
    return ApiError(
        429, QStringLiteral("too_many_attempts"), QStringLiteral("Too many wrong codes. Ask for a new code."));
}

ApiError tooManyMisses()
{
    return ApiError(429, QStringLiteral("too_many_attempts"), QStringLiteral("Too many wrong codes. Try again later."));
}

ApiError tooManyCodeRequests()
{
    return ApiError(429, QStringLiteral("too_many_requests"),
        QStringLiteral("Too many codes were asked for this address. Try again later."));
}

// One answer for malformed, unknown, expired and already replaced tokens alike.
ApiError refusedRefreshToken()
{
    return ApiError(
        401, QStringLiteral("invalid_refresh_token"), QStringLiteral("Your session ended. Please sign in again."));
}

const QLatin1StringView resetPurpose("reset_password");

// Hashes the account, the purpose and the code together. Code ABCD2345 of account 7 is hashed as
// "7:reset_password:ABCD2345", so the same characters do not match for another account. Issuing
// and checking must build the text in the same way.
QByteArray resetCodeHash(qint64 accountId, const QString &code)
{
    return crypto::sha256(QByteArray::number(accountId) + ':' + QByteArray(resetPurpose.data(), resetPurpose.size())
        + ':' + code.toUtf8());
}

// A code is bound to the registration it was sent for: the same digits
// confirm no other sign-up.
QByteArray registrationCodeHash(qint64 registrationId, const QString &code)
{
    return crypto::sha256("registration:" + QByteArray::number(registrationId) + ':' + code.toUtf8());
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
    // Covers a missing dot (-1), an empty selector and an empty verifier: ".abc" and "abc." are
    // both refused. The first dot divides, so a further one would belong to the verifier.
    if (dot <= 0 || dot == token.size() - 1)
        return std::nullopt;
    return TokenParts {token.left(dot), crypto::sha256(token.mid(dot + 1).toUtf8())};
}

// The text goes to the client, while the selector and the hash go into a table. The verifier
// itself is not stored, so a lost token cannot be recovered from the database.
struct NewToken {
    QString text;
    QString selector;
    QByteArray verifierHash;
};

// The selector must not contain a dot, since splitToken() cuts at the first one.
NewToken newToken()
{
    const QString selector = crypto::randomToken(12);
    const QString verifier = crypto::randomToken(32);
    return {selector + u'.' + verifier, selector, crypto::sha256(verifier.toUtf8())};
}

// Runs `work` without the lock and takes the lock again afterwards.
template <typename Work> auto unlocked(std::unique_lock<std::mutex> &lock, Work &&work)
{
    // Other requests may change any row from here on. The work must not touch the database, and
    // callers have to check again what they had read before.
    lock.unlock();
    // The destructor takes the lock again after the result of the work has been built, and also
    // when the work throws. The caller thus holds the lock on either way out, as its own
    // unique_lock expects.
    struct Relock {
        std::unique_lock<std::mutex> &lock;
        ~Relock() { lock.lock(); }
    } relock {lock};
    return work();
}

} // namespace

// Four separate counters, each under a name of its own: codes asked for and codes mistyped, for
// sign-ups and for resets. Using up the resets of an address leaves its sign-up limit untouched.
AccountService::AccountService(Database &db, const Clock &clock, Settings settings)
    : m_db(db),
      m_clock(clock),
      m_settings(settings),
      m_verifyRequests(db, clock, QStringLiteral("code_request:verify_email"), codeRequestsPerHour, hour),
      m_verifyMisses(db, clock, QStringLiteral("code_miss:verify_email"), codeMissesPerHour, hour),
      m_resetRequests(db, clock, QStringLiteral("code_request:reset_password"), codeRequestsPerHour, hour),
      m_resetMisses(db, clock, QStringLiteral("code_miss:reset_password"), codeMissesPerHour, hour)
{
}

qint64 AccountService::now() const
{
    return m_clock.nowMicros();
}

// Expects the result of emailKey(), not the typed address. The hash comes along so that login can
// verify it after giving up the lock.
std::optional<AccountService::Account> AccountService::findAccount(const QString &emailKey)
{
    Statement select = m_db.prepare("SELECT id, password_hash FROM accounts WHERE email_key = ?");
    select.bind(1, emailKey);
    if (!select.step())
        return std::nullopt;
    return Account {select.integer(0), select.text(1)};
}

// Used to notice a change made while the lock was released. For a deleted account it gives no
// value, which compares unequal to any hash read earlier.
std::optional<QString> AccountService::passwordHashOf(qint64 accountId)
{
    Statement select = m_db.prepare("SELECT password_hash FROM accounts WHERE id = ?");
    select.bind(1, accountId);
    if (!select.step())
        return std::nullopt;
    return select.text(0);
}

// A row expires at the very microsecond of its limit, because of the <=. The other expiry checks
// here draw the line at the same point.
void AccountService::dropExpiredRegistrations()
{
    m_db.prepare("DELETE FROM registrations WHERE expires_at <= ?").bind(1, now()).run();
}

// Removes expired rows first, so their number can be held against the limit directly. Oldest
// sign-ups come first.
QList<AccountService::Registration> AccountService::liveRegistrations(const QString &emailKey)
{
    dropExpiredRegistrations();
    Statement select = m_db.prepare("SELECT id, password_hash FROM registrations WHERE email_key = ? ORDER BY id");
    select.bind(1, emailKey);
    QList<Registration> registrations;
    while (select.step())
        registrations.append({select.integer(0), select.text(1)});
    return registrations;
}

void AccountService::countCodeRequest(RateWindow &requests, const QString &emailKey)
{
    // Tested before it is recorded: a refused request does not count and so does not lengthen the
    // wait.
    if (requests.full(emailKey))
        throw tooManyCodeRequests();
    requests.record(emailKey);
}

std::optional<QString> AccountService::registerAccount(
    const QString &email, const QString &displayName, const QString &password, const QString &device)
{
    const QString address = email.trimmed();
    checkEmail(address);
    const QString name = checkedName(displayName);
    checkNewPassword(password);
    const QString key = emailKey(address);
    std::unique_lock lock = m_db.lock();
    // Checked before the costly hash, so that a taken address is refused early, and again after
    // it.
    if (findAccount(key))
        throw emailTaken();
    if (liveRegistrations(key).size() >= liveRegistrationsPerAddress)
        throw ApiError(429, QStringLiteral("too_many_requests"),
            QStringLiteral("Too many sign-ups are waiting for this address. Try again later."));
    countCodeRequest(m_verifyRequests, key);
    // Hashes without the lock so that other requests can go on meanwhile.
    const QString hash = unlocked(lock, [&] { return crypto::hashPassword(password); });
    // While the hash was being made, another sign-up of the same address may have been confirmed.
    if (findAccount(key))
        throw emailTaken();
    Transaction transaction(m_db);
    // The code's hash contains the row's id, which exists only after the insert. The row therefore
    // starts with an empty hash, an expired code and no attempts, and the next step fills these in
    // within the same transaction.
    m_db.prepare("INSERT INTO registrations (email, email_key, display_name, password_hash, device, expires_at, "
                 "code_hash, code_expires_at, attempts_left) VALUES (?, ?, ?, ?, ?, ?, x'', 0, 0)")
        .bind(1, address)
        .bind(2, key)
        .bind(3, name)
        .bind(4, hash)
        .bind(5, device)
        .bind(6, now() + registrationLifetime)
        .run();
    const QString code = issueRegistrationCode(m_db.lastInsertId());
    transaction.commit();
    // The code is handed back to the caller in dev mode alone; otherwise the result is empty.
    return m_settings.dev ? std::optional(code) : std::nullopt;
}

// Overwrites the previous code, which stops working, and gives five new attempts. The misses
// counted per address are not reset, so asking for new codes does not lift that limit.
QString AccountService::issueRegistrationCode(qint64 registrationId)
{
    const QString code = crypto::randomCode(verifyCodeLength, u"0123456789");
    const qint64 codeExpiresAt = now() + codeLifetime;
    // MAX keeps a registration alive at least as long as its newest code. With 5 minutes left, a
    // new code moves the end to 15 minutes from now; with 20 hours left nothing changes.
    m_db.prepare("UPDATE registrations SET code_hash = ?, code_expires_at = ?, attempts_left = ?, "
                 "expires_at = MAX(expires_at, ?) WHERE id = ?")
        .bind(1, registrationCodeHash(registrationId, code))
        .bind(2, codeExpiresAt)
        .bind(3, qint64(codeAttempts))
        .bind(4, codeExpiresAt)
        .bind(5, registrationId)
        .run();
    return code;
}

SignedIn AccountService::verifyEmail(const QString &email, const QString &code, const QString &device)
{
    const QString key = emailKey(email);
    const QString typed = code.trimmed();
    const std::unique_lock lock = m_db.lock();
    // Comes before any comparison, so once the limit is reached even the right code is refused
    // until the window has room again.
    if (m_verifyMisses.full(key))
        throw tooManyMisses();
    dropExpiredRegistrations();
    struct Pending {
        qint64 id;
        QByteArray codeHash;
        qint64 codeExpiresAt;
        qint64 attemptsLeft;
    };
    // From a known device, only the sign-ups made there: the owner of the
    // address who types the code of someone else's sign-up (it reached the
    // same mailbox) confirms nothing.
    QList<Pending> pending;
    // An empty device matches the sign-ups of all devices, while any other value matches just its
    // own. The update at the end repeats this condition and has to stay in step with it.
    Statement select = m_db.prepare("SELECT id, code_hash, code_expires_at, attempts_left FROM registrations "
                                    "WHERE email_key = ? AND (? = '' OR device = ?) ORDER BY id");
    select.bind(1, key).bind(2, device).bind(3, device);
    while (select.step())
        pending.append({select.integer(0), select.blob(1), select.integer(2), select.integer(3)});

    // These two flags choose the error when no code matches. If one sign-up has no attempts left
    // and another has attempts but an expired code, the first flag is set and the second is not,
    // and the caller hears that the code has expired.
    bool anyAttemptsLeft = false;
    bool anyCodeLive = false;
    for (const Pending &registration : pending) {
        if (registration.attemptsLeft <= 0)
            continue;
        anyAttemptsLeft = true;
        if (registration.codeExpiresAt <= now())
            continue;
        anyCodeLive = true;
        // Each row needs a hash of its own, since the registration's id is part of it.
        if (!crypto::constantTimeEqual(registrationCodeHash(registration.id, typed), registration.codeHash))
            continue;
        // The new account, the removal of the sign-ups and the first session belong together: a
        // failure between them must not leave an account beside its pending registrations.
        Transaction transaction(m_db);
        m_db.prepare("INSERT INTO accounts (email, email_key, display_name, password_hash, verified) "
                     "SELECT email, email_key, display_name, password_hash, 1 FROM registrations WHERE id = ?")
            .bind(1, registration.id)
            .run();
        // Has to be read before openSession() inserts rows of its own.
        const qint64 accountId = m_db.lastInsertId();
        // The address is proven: competing sign-ups of it end here.
        m_db.prepare("DELETE FROM registrations WHERE email_key = ?").bind(1, key).run();
        SignedIn result = openSession(accountId);
        transaction.commit();
        return result;
    }
    if (!pending.isEmpty() && !anyAttemptsLeft)
        throw codeExhausted();
    if (anyAttemptsLeft && !anyCodeLive)
        throw codeExpired();
    // Also reached when no sign-up is waiting at all. That case counts as a miss and gives the
    // same answer as a wrong code.
    m_verifyMisses.record(key);
    // It cannot be told which sign-up the wrong code was meant for, so each matching one loses an
    // attempt. The last condition keeps the count from falling below zero.
    m_db.prepare("UPDATE registrations SET attempts_left = attempts_left - 1 "
                 "WHERE email_key = ? AND (? = '' OR device = ?) AND attempts_left > 0")
        .bind(1, key)
        .bind(2, device)
        .bind(3, device)
        .run();
    throw invalidCode();
}

std::optional<QString> AccountService::resendCode(const QString &email, const QString &device)
{
    // The answer is the same whether or not the address has a sign-up
    // waiting, and the limit counts either way.
    const QString key = emailKey(email);
    const std::unique_lock lock = m_db.lock();
    countCodeRequest(m_verifyRequests, key);
    dropExpiredRegistrations();
    // Picks the newest sign-up made on exactly this device. Unlike in verifyEmail(), an empty
    // device is no wildcard here. The lambda ends the scope of the select before the transaction
    // begins.
    const std::optional<qint64> registrationId = [&]() -> std::optional<qint64> {
        Statement select
            = m_db.prepare("SELECT id FROM registrations WHERE email_key = ? AND device = ? ORDER BY id DESC LIMIT 1");
        select.bind(1, key).bind(2, device);
        return select.step() ? std::optional(select.integer(0)) : std::nullopt;
    }();
    if (!registrationId)
        return std::nullopt;
    Transaction transaction(m_db);
    const QString code = issueRegistrationCode(*registrationId);
    transaction.commit();
    return m_settings.dev ? std::optional(code) : std::nullopt;
}

// A confirmed account is tried first and decides alone. Without one, the password is tried against
// the waiting sign-ups, and a match leads to a new code and a 403 instead of a session.
SignedIn AccountService::login(const QString &email, const QString &password, const QString &device)
{
    const QString key = emailKey(email);
    std::unique_lock lock = m_db.lock();
    if (const std::optional<Account> account = findAccount(key)) {
        const bool matches = unlocked(lock, [&] { return crypto::verifyPassword(password, account->passwordHash); });
        // The password may have changed (or the account gone) meanwhile.
        if (!matches || passwordHashOf(account->id) != account->passwordHash)
            throw invalidCredentials();
        Transaction transaction(m_db);
        SignedIn result = openSession(account->id);
        transaction.commit();
        return result;
    }
    const QList<Registration> registrations = liveRegistrations(key);
    if (registrations.isEmpty()) {
        // Spend the same time as a real check, so timing tells nothing.
        unlocked(lock, [&] {
            // Made on first use and kept, so just the first caller pays for the extra hash. C++
            // guarantees that a static local is initialised once, even with several threads
            // arriving together.
            static const QString decoy = crypto::hashPassword(QStringLiteral("decoy password"));
            return crypto::verifyPassword(password, decoy);
        });
        throw invalidCredentials();
    }
    // The password tells which sign-up is the caller's: only that one gets a
    // new code, and a resend from this device now finds it.
    for (const Registration &registration : registrations) {
        if (!unlocked(lock, [&] { return crypto::verifyPassword(password, registration.passwordHash); }))
            continue;
        // The sign-up may have been confirmed or have expired during the check. It then gets no
        // code, and the caller receives the ordinary refusal.
        if (!liveRegistrations(key).contains(registration))
            break;
        // Counted before the row is touched: when the limit refuses, the sign-up keeps its old
        // device and its old code.
        countCodeRequest(m_verifyRequests, key);
        Transaction transaction(m_db);
        m_db.prepare("UPDATE registrations SET device = ? WHERE id = ?").bind(1, device).bind(2, registration.id).run();
        const QString code = issueRegistrationCode(registration.id);
        transaction.commit();
        // Thrown after the commit, so the new code is already stored when the caller learns of it.
        throw ApiError(403, QStringLiteral("email_not_verified"),
            QStringLiteral("Confirm your email address first. We sent you a new code."),
            m_settings.dev ? std::optional(code) : std::nullopt);
    }
    throw invalidCredentials();
}

std::optional<QString> AccountService::forgotPassword(const QString &email)
{
    const QString key = emailKey(email);
    const std::unique_lock lock = m_db.lock();
    // Counted before the account is looked up, so the limit takes effect in the same way for
    // addresses without an account.
    countCodeRequest(m_resetRequests, key);
    const std::optional<Account> account = findAccount(key);
    if (!account)
        return std::nullopt;
    Transaction transaction(m_db);
    const QString code = issueResetCode(account->id);
    transaction.commit();
    return m_settings.dev ? std::optional(code) : std::nullopt;
}

void AccountService::resetPassword(const QString &email, const QString &code, const QString &newPassword)
{
    const QString key = emailKey(email);
    // The reset alphabet has capitals alone, so a code typed in small letters is accepted too.
    const QString typed = code.trimmed().toUpper();
    std::unique_lock lock = m_db.lock();
    if (m_resetMisses.full(key))
        throw tooManyMisses();
    const std::optional<Account> account = findAccount(key);
    // An unknown address costs a miss and gets the answer for a wrong code, just as an account
    // without a matching code does.
    if (!account) {
        m_resetMisses.record(key);
        throw invalidCode();
    }
    // The code before the password's strength: only the owner of the address
    // learns anything about the account.
    checkResetCode(account->id, key, typed);
    checkNewPassword(newPassword);
    const QString hash = unlocked(lock, [&] { return crypto::hashPassword(newPassword); });
    // During the hashing, another request may have used or replaced the code, spent its attempts,
    // or let it expire. Without this second look, one code could set two passwords.
    if (!resetCodeMatches(account->id, typed))
        throw invalidCode();
    Transaction transaction(m_db);
    // Removing the code makes it good for one use. It goes in the same transaction as the new hash
    // and the end of all sessions, so that the old password's sessions do not outlive it.
    m_db.prepare("DELETE FROM codes WHERE account_id = ? AND purpose = ?")
        .bind(1, account->id)
        .bind(2, QString(resetPurpose))
        .run();
    m_db.prepare("UPDATE accounts SET password_hash = ? WHERE id = ?").bind(1, hash).bind(2, account->id).run();
    revokeAllSessions(account->id);
    transaction.commit();
}

QString AccountService::issueResetCode(qint64 accountId)
{
    const QString code = crypto::randomCode(resetCodeLength, resetAlphabet);
    // REPLACE removes the row that conflicts on the table's unique key. The earlier code is then
    // gone, and the new one starts with five attempts.
    m_db.prepare("INSERT OR REPLACE INTO codes (account_id, purpose, code_hash, expires_at, attempts_left) "
                 "VALUES (?, ?, ?, ?, ?)")
        .bind(1, accountId)
        .bind(2, QString(resetPurpose))
        .bind(3, resetCodeHash(accountId, code))
        .bind(4, now() + codeLifetime)
        .bind(5, qint64(codeAttempts))
        .run();
    return code;
}

// Refuses by throwing and returns quietly when the code is right. Using the code up is left to the
// caller.
void AccountService::checkResetCode(qint64 accountId, const QString &emailKey, const QString &code)
{
    Statement select
        = m_db.prepare("SELECT code_hash, expires_at, attempts_left FROM codes WHERE account_id = ? AND purpose = ?");
    select.bind(1, accountId).bind(2, QString(resetPurpose));
    if (!select.step()) {
        m_resetMisses.record(emailKey);
        throw invalidCode();
    }
    const QByteArray stored = select.blob(0);
    const qint64 expiresAt = select.integer(1);
    const qint64 attemptsLeft = select.integer(2);
    // Tested before the code itself: after five wrong codes the sixth try fails even with the
    // right one. Neither this refusal nor the one for an expired code counts as a miss.
    if (attemptsLeft <= 0)
        throw codeExhausted();
    if (expiresAt <= now())
        throw codeExpired();
    if (!crypto::constantTimeEqual(resetCodeHash(accountId, code), stored)) {
        m_resetMisses.record(emailKey);
        // Runs outside a transaction, so the lost attempt stays recorded although an exception
        // follows at once.
        m_db.prepare("UPDATE codes SET attempts_left = attempts_left - 1 WHERE account_id = ? AND purpose = ?")
            .bind(1, accountId)
            .bind(2, QString(resetPurpose))
            .run();
        throw invalidCode();
    }
}

// The silent counterpart of checkResetCode() for the second look: it applies the same conditions
// but records no miss and takes no attempt.
bool AccountService::resetCodeMatches(qint64 accountId, const QString &code)
{
    Statement select = m_db.prepare(
        "SELECT code_hash FROM codes WHERE account_id = ? AND purpose = ? AND expires_at > ? AND attempts_left > 0");
    select.bind(1, accountId).bind(2, QString(resetPurpose)).bind(3, now());
    return select.step() && crypto::constantTimeEqual(resetCodeHash(accountId, code), select.blob(0));
}

// Callers run this inside their own transaction, so that the session appears together with the
// change that led to it.
SignedIn AccountService::openSession(qint64 accountId)
{
    const NewToken refresh = newToken();
    m_db.prepare("INSERT INTO sessions (account_id, selector, verifier_hash, expires_at) VALUES (?, ?, ?, ?)")
        .bind(1, accountId)
        .bind(2, refresh.selector)
        .bind(3, refresh.verifierHash)
        .bind(4, now() + sessionLifetime)
        .run();
    // Must be read before issueAccessToken() inserts its row, which would change the last id.
    const qint64 sessionId = m_db.lastInsertId();
    // Clears out this account's expired sessions at each sign-in. The new row expires in 30 days
    // and is not affected.
    m_db.prepare("DELETE FROM sessions WHERE account_id = ? AND expires_at <= ?")
        .bind(1, accountId)
        .bind(2, now())
        .run();
    return {readUser(accountId), {issueAccessToken(sessionId), refresh.text}};
}

// Removes just the expired tokens of the session. Earlier ones that are still valid go on working
// until their time is up, also after a refresh.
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

// Looks first among the current tokens, then among those replaced by a refresh, and tells in the
// second field which it was. A selector found among the current ones decides at once: a wrong
// verifier or an expired row is not looked up further.
std::optional<AccountService::SessionOfToken> AccountService::sessionOfRefreshToken(const QString &refreshToken)
{
    const std::optional<TokenParts> parts = splitToken(refreshToken);
    if (!parts)
        return std::nullopt;
    Statement current = m_db.prepare("SELECT id, verifier_hash, expires_at FROM sessions WHERE selector = ?");
    current.bind(1, parts->selector);
    if (current.step()) {
        if (!crypto::constantTimeEqual(parts->verifierHash, current.blob(1)) || current.integer(2) <= now())
            return std::nullopt;
        return SessionOfToken {current.integer(0), true};
    }
    Statement retired
        = m_db.prepare("SELECT session_id, verifier_hash, expires_at FROM retired_tokens WHERE selector = ?");
    retired.bind(1, parts->selector);
    if (!retired.step() || !crypto::constantTimeEqual(parts->verifierHash, retired.blob(1))
        || retired.integer(2) <= now())
        return std::nullopt;
    return SessionOfToken {retired.integer(0), false};
}

Tokens AccountService::refresh(const QString &refreshToken)
{
    const std::unique_lock lock = m_db.lock();
    const std::optional<SessionOfToken> session = sessionOfRefreshToken(refreshToken);
    if (!session)
        throw refusedRefreshToken();
    if (!session->current) {
        // Whoever refreshed first got the newer token; the session cannot
        // tell the owner from the thief, so it ends for both.
        m_db.prepare("DELETE FROM sessions WHERE id = ?").bind(1, session->sessionId).run();
        throw refusedRefreshToken();
    }
    // A refresh replaces the selector and the verifier but keeps the session's row and id, so
    // access tokens issued earlier stay tied to it.
    const NewToken next = newToken();
    Transaction transaction(m_db);
    m_db.prepare("DELETE FROM retired_tokens WHERE session_id = ? AND expires_at <= ?")
        .bind(1, session->sessionId)
        .bind(2, now())
        .run();
    // Has to run before the update below overwrites the old selector and hash. The old expiry is
    // copied too: until then a second use of this token ends the session, and later it is simply
    // refused.
    m_db.prepare("INSERT INTO retired_tokens (selector, verifier_hash, session_id, expires_at) "
                 "SELECT selector, verifier_hash, id, expires_at FROM sessions WHERE id = ?")
        .bind(1, session->sessionId)
        .run();
    // The 30 days start again with each refresh, so a session ends by age only when it has not
    // been refreshed for that long.
    m_db.prepare("UPDATE sessions SET selector = ?, verifier_hash = ?, expires_at = ? WHERE id = ?")
        .bind(1, next.selector)
        .bind(2, next.verifierHash)
        .bind(3, now() + sessionLifetime)
        .bind(4, session->sessionId)
        .run();
    Tokens tokens {issueAccessToken(session->sessionId), next.text};
    transaction.commit();
    return tokens;
}

void AccountService::logout(const QString &refreshToken)
{
    // Signing out always succeeds for the caller; a token of the session,
    // the current one or an earlier one, ends it (with its access tokens).
    const std::unique_lock lock = m_db.lock();
    // An unknown or expired token finds no session and is passed over without an error.
    if (const std::optional<SessionOfToken> session = sessionOfRefreshToken(refreshToken))
        m_db.prepare("DELETE FROM sessions WHERE id = ?").bind(1, session->sessionId).run();
}

// Maps an access token to its account. A malformed token is refused before the lock is taken.
qint64 AccountService::authenticate(const QString &accessToken)
{
    const std::optional<TokenParts> parts = splitToken(accessToken);
    if (!parts)
        throw ApiError::unauthorized();
    const std::unique_lock lock = m_db.lock();
    // The join asks for a living session: once the session's row is deleted, its access tokens
    // find nothing, however long they would still have run.
    Statement select = m_db.prepare("SELECT a.verifier_hash, a.expires_at, s.account_id FROM access_tokens a "
                                    "JOIN sessions s ON s.id = a.session_id WHERE a.selector = ?");
    select.bind(1, parts->selector);
    if (!select.step() || !crypto::constantTimeEqual(parts->verifierHash, select.blob(0)) || select.integer(1) <= now())
        throw ApiError::unauthorized();
    return select.integer(2);
}

// Needs the lock already held. The lock is on a std::mutex, which one thread cannot take twice, so
// methods holding it must call this and not user(). A missing account is answered as unauthorized.
User AccountService::readUser(qint64 accountId)
{
    Statement select = m_db.prepare("SELECT email, display_name, avatar_updated_at FROM accounts WHERE id = ?");
    select.bind(1, accountId);
    if (!select.step())
        throw ApiError::unauthorized();
    User result {accountId, select.text(0), select.text(1), std::nullopt};
    // A null stamp means that there is no photo, and the field stays without a value.
    if (!select.isNull(2))
        result.avatarUpdatedAt = select.text(2);
    return result;
}

User AccountService::user(qint64 accountId)
{
    const std::unique_lock lock = m_db.lock();
    return readUser(accountId);
}

User AccountService::rename(qint64 accountId, const QString &displayName)
{
    const QString name = checkedName(displayName);
    const std::unique_lock lock = m_db.lock();
    // For an account that no longer exists this changes no row, and readUser() then refuses.
    m_db.prepare("UPDATE accounts SET display_name = ? WHERE id = ?").bind(1, name).bind(2, accountId).run();
    return readUser(accountId);
}

// Holds the lock on entry and on return, but not during the check. It returns the hash it verified
// so that the caller can tell later whether the password is still the same.
QString AccountService::requirePassword(
    std::unique_lock<std::mutex> &lock, qint64 accountId, const QString &password, const QString &refusal)
{
    // 403, not 401: the session is fine, and a 401 would make the client
    // refresh its tokens and send the wrong password again.
    const std::optional<QString> hash = passwordHashOf(accountId);
    if (!hash || !unlocked(lock, [&] { return crypto::verifyPassword(password, *hash); }))
        throw ApiError(403, QStringLiteral("wrong_password"), refusal);
    return *hash;
}

void AccountService::changePassword(qint64 accountId, const QString &currentPassword, const QString &newPassword)
{
    std::unique_lock lock = m_db.lock();
    const QString current
        = requirePassword(lock, accountId, currentPassword, QStringLiteral("Your current password is not right."));
    // Comes after the current password, so a caller with a wrong one hears about that first.
    checkNewPassword(newPassword);
    const QString hash = unlocked(lock, [&] { return crypto::hashPassword(newPassword); });
    // Of two changes running at once, the first to get here wins. The second finds a different
    // hash and is refused instead of overwriting it.
    if (passwordHashOf(accountId) != current)
        throw ApiError(403, QStringLiteral("wrong_password"), QStringLiteral("Your current password is not right."));
    Transaction transaction(m_db);
    m_db.prepare("UPDATE accounts SET password_hash = ? WHERE id = ?").bind(1, hash).bind(2, accountId).run();
    // Ends the session that asked for the change as well, so the caller has to sign in again with
    // the new password.
    revokeAllSessions(accountId);
    transaction.commit();
}

void AccountService::deleteAccount(qint64 accountId, const QString &password)
{
    std::unique_lock lock = m_db.lock();
    const QString current = requirePassword(lock, accountId, password, QStringLiteral("That password is not right."));
    // The lock was released while the password was verified; a password changed in that time must
    // not delete the account.
    if (passwordHashOf(accountId) != current)
        throw ApiError(403, QStringLiteral("wrong_password"), QStringLiteral("That password is not right."));
    // Sessions, tokens, codes and records go with the account.
    m_db.prepare("DELETE FROM accounts WHERE id = ?").bind(1, accountId).run();
}

// Access tokens stop working with it, since authenticate() reads them joined to their session.
void AccountService::revokeAllSessions(qint64 accountId)
{
    m_db.prepare("DELETE FROM sessions WHERE account_id = ?").bind(1, accountId).run();
}

// An unknown account and an account without a photo give the same empty result.
std::optional<QByteArray> AccountService::avatar(qint64 accountId)
{
    const std::unique_lock lock = m_db.lock();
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
        // With a previous stamp of 5,000,000 and a clock at 4,999,990 the result is 5,000,001. A
        // stamp that cannot be parsed is ignored and the clock's time is used.
        if (const std::optional<Instant> previous = Instant::parseIso(select.text(0)))
            stamp = std::max(stamp, previous->micros() + 1);
    }
    return Instant::fromMicros(stamp).toIsoString();
}

User AccountService::setAvatar(qint64 accountId, const QByteArray &image)
{
    // The size is checked before the content is examined, and both before the lock is taken. An
    // image of exactly the maximum size is accepted.
    if (image.size() > avatarMaxBytes)
        throw ApiError(413, QStringLiteral("image_too_large"), QStringLiteral("The photo is too large."));
    if (!isPhoto(image))
        throw ApiError(400, QStringLiteral("invalid_image"), QStringLiteral("The photo could not be read."));
    const std::unique_lock lock = m_db.lock();
    m_db.prepare("UPDATE accounts SET avatar = ?, avatar_updated_at = ? WHERE id = ?")
        .bind(1, image)
        .bind(2, nextAvatarStamp(accountId))
        .bind(3, accountId)
        .run();
    return readUser(accountId);
}

User AccountService::removeAvatar(qint64 accountId)
{
    const std::unique_lock lock = m_db.lock();
    // Clears the stamp along with the photo. The next upload then has nothing to compare with and
    // takes the clock's time.
    m_db.prepare("UPDATE accounts SET avatar = NULL, avatar_updated_at = NULL WHERE id = ?").bind(1, accountId).run();
    return readUser(accountId);
}

} // namespace tallyn::devserver
