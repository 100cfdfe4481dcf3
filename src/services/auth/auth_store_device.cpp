// The session's biometric sign-in, app lock switch and profile photo.

#include "services/auth/auth_store.h"

#include "base/json/json_reader.h"
#include "base/json/json_writer.h"
#include "base/network/api_client.h"
#include "base/network/api_exception.h"
#include "platform/biometrics.h"
#include "platform/preferences.h"
#include "platform/secure_store.h"

namespace tallyn {

namespace {

// The 0 stands where an HTTP status would go, because these failures arise on the device without a
// server reply.
ApiException biometricFailed(const char *message)
{
    return ApiException(0, QStringLiteral("biometric_failed"), QString::fromUtf8(message));
}

} // namespace

// Each confirmation is awaited into a local before it is tested: after
// `if (!co_await ...) throw ...` g++ 12 resumes a garbage frame once the
// confirmation really waits, as fprintd's does.
QCoro::Task<> AuthStore::loginWithBiometric()
{
    // The prompt comes before the secure store is read, so a cancelled prompt leaves the
    // credentials unread and the session as it was.
    const bool confirmed = co_await m_biometrics.authenticate(QStringLiteral("Sign in to Tallyn"));
    if (!confirmed)
        throw biometricFailed("Biometric sign-in was cancelled.");
    const std::optional<QString> stored = co_await m_secrets.read(biometricLoginKey);
    if (!stored) {
        // No credentials came back, so the flag is corrected and announced before the throw;
        // otherwise screens would go on seeing biometric sign-in as enabled.
        m_biometricLoginEnabled = false;
        emit changed();
        throw ApiException(0, QStringLiteral("biometric_off"),
            QStringLiteral("Biometric sign-in is not set up. Sign in with your password."));
    }
    // The text has the form that enableBiometric writes. A missing key throws JsonError here,
    // before login is called.
    const JsonObject credentials = json::parseObject(stored->toUtf8());
    const QString email = credentials.requiredString(u"email");
    const QString password = credentials.requiredString(u"password");
    // C++ does not allow co_await inside a catch handler, so the refusal is only noted there and
    // handled after the block.
    bool refused = false;
    try {
        co_await login(email, password);
    } catch (const ApiException &error) {
        // Other failures pass through and leave the stored credentials in place, so a later
        // attempt can use them again.
        if (error.code() != u"invalid_credentials")
            throw;
        refused = true;
    }
    if (refused) {
        co_await disableBiometric();
        throw ApiException(401, QStringLiteral("invalid_credentials"),
            QStringLiteral("Your password changed, so biometric sign-in was turned off. Sign in with your "
                           "password, then turn it on again."));
    }
}

QCoro::Task<> AuthStore::enableBiometric(QString password)
{
    if (!m_user)
        co_return;
    // Copied before the awaits, since m_user may change or be reset while the prompt or the login
    // is pending, and the stored e-mail must belong to the password given.
    const QString email = m_user->email;
    const bool confirmed = co_await m_biometrics.authenticate(QStringLiteral("Turn on biometric sign-in for Tallyn"));
    if (!confirmed)
        throw biometricFailed("Biometric confirmation did not work. Biometric sign-in stays off.");
    // A real login proves the password before it is stored: if the server refuses it, the
    // exception leaves here and nothing is written.
    co_await login(email, password);
    const JsonObject credentials {{QStringLiteral("email"), email}, {QStringLiteral("password"), password}};
    co_await m_secrets.write(biometricLoginKey, QString::fromUtf8(json::write(credentials)));
    m_biometricLoginEnabled = true;
    emit changed();
}

// Asks for no confirmation, unlike disableAppLock, because loginWithBiometric also calls it to
// drop a password the server has refused.
QCoro::Task<> AuthStore::disableBiometric()
{
    co_await m_secrets.remove(biometricLoginKey);
    m_biometricLoginEnabled = false;
    emit changed();
}

QCoro::Task<bool> AuthStore::confirmBiometric()
{
    co_return co_await m_biometrics.authenticate(QStringLiteral("Unlock Tallyn"));
}

void AuthStore::cancelBiometric()
{
    m_biometrics.cancel();
}

QCoro::Task<bool> AuthStore::biometricsAvailable()
{
    co_return co_await m_biometrics.isAvailable();
}

QCoro::Task<> AuthStore::enableAppLock()
{
    const bool confirmed = co_await m_biometrics.authenticate(QStringLiteral("Turn on the Tallyn lock"));
    if (!confirmed)
        throw biometricFailed("Biometric confirmation did not work. The lock stays off.");
    // The flag follows the write, so an exception from the store leaves the lock reported as it
    // was. The item holds "1" while the lock is on and is removed when it is turned off.
    co_await m_secrets.write(appLockKey, QStringLiteral("1"));
    m_appLockEnabled = true;
    emit changed();
}

QCoro::Task<> AuthStore::disableAppLock()
{
    // Switching off needs the prompt too; without it, whoever holds the unlocked app could drop
    // the lock.
    const bool confirmed = co_await m_biometrics.authenticate(QStringLiteral("Turn off the Tallyn lock"));
    if (!confirmed)
        throw biometricFailed("Biometric confirmation did not work. The lock stays on.");
    co_await m_secrets.remove(appLockKey);
    m_appLockEnabled = false;
    emit changed();
}

QCoro::Task<> AuthStore::refreshProfile()
{
    if (!m_user)
        co_return;
    // Taken before adoptUser replaces the user, since the comparison below needs the stamp that
    // belongs to the photo already held.
    const std::optional<QString> oldStamp = m_user->avatarUpdatedAt;
    // A session that ends or changes while the server answers must not get
    // this user back.
    const quint64 epoch = m_sessionEpoch;
    try {
        JsonObject reply = co_await m_api.get(QStringLiteral("/me"));
        if (epoch != m_sessionEpoch)
            co_return;
        co_await adoptUser(std::move(reply));
        const std::optional<QString> newStamp = m_user->avatarUpdatedAt;
        if (newStamp) {
            // With bytes in memory and an equal stamp the download is skipped. With no bytes held,
            // the photo is fetched even when the stamps match.
            if (m_avatarBytes && newStamp == oldStamp) {
                emit changed();
                co_return;
            }
            const std::optional<QByteArray> bytes = co_await m_api.getBytes(QStringLiteral("/me/avatar"));
            // The download is another wait, so the session is checked again; otherwise cacheAvatar
            // could file this photo under the id of an account that signed in meanwhile.
            if (epoch != m_sessionEpoch)
                co_return;
            // When the server gives no bytes, the photo already held stays.
            if (bytes) {
                m_avatarBytes = *bytes;
                cacheAvatar(*bytes);
            }
        } else if (m_avatarBytes) {
            m_avatarBytes.reset();
            cacheAvatar(std::nullopt);
        }
        emit changed();
    } catch (...) {
    }
}

QCoro::Task<> AuthStore::setAvatar(QByteArray bytes)
{
    JsonObject body {{QStringLiteral("image"), QString::fromLatin1(bytes.toBase64())}};
    JsonObject reply = co_await m_api.put(QStringLiteral("/me/avatar"), std::move(body));
    // Runs only once the server has accepted the photo, so a failed upload changes nothing here.
    // If the reply carries the new stamp, the next refreshProfile finds it unchanged and skips the
    // download.
    co_await adoptUser(std::move(reply));
    m_avatarBytes = bytes;
    cacheAvatar(bytes);
    emit changed();
}

QCoro::Task<> AuthStore::removeAvatar()
{
    JsonObject reply = co_await m_api.remove(QStringLiteral("/me/avatar"));
    co_await adoptUser(std::move(reply));
    m_avatarBytes.reset();
    cacheAvatar(std::nullopt);
    emit changed();
}

// The id keeps the photos of several accounts on one device apart: account 42 gets
// "tallyn.avatar.42".
QString AuthStore::avatarKey(qint64 userId)
{
    return QStringLiteral("tallyn.avatar.") + QString::number(userId);
}

// The key needs the user's id, so nothing happens while signed out. Bytes are kept as base64 text,
// which loadCachedAvatar turns back.
void AuthStore::cacheAvatar(const std::optional<QByteArray> &bytes)
{
    if (!m_user)
        return;
    if (bytes)
        m_preferences.setText(avatarKey(m_user->id), QString::fromLatin1(bytes->toBase64()));
    else
        m_preferences.remove(avatarKey(m_user->id));
}

void AuthStore::loadCachedAvatar()
{
    // Cleared first, so that an account without a cached photo does not show the previous
    // account's.
    m_avatarBytes.reset();
    if (!m_user)
        return;
    const PreferenceValue value = m_preferences.value(avatarKey(m_user->id));
    const QString *text = std::get_if<QString>(&value);
    if (!text)
        return;
    // One invalid character rejects the whole text, leaving no photo instead of a damaged one.
    auto decoded = QByteArray::fromBase64Encoding(text->toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (decoded)
        m_avatarBytes = *decoded;
}

} // namespace tallyn
