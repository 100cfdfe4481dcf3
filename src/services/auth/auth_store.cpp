#include "services/auth/auth_store.h"

#include "base/detached_task.h"
#include "base/json/json_reader.h"
#include "base/json/json_writer.h"
#include "base/network/api_client.h"
#include "base/network/api_exception.h"
#include "platform/secure_store.h"

#include <QPointer>

#include <utility>

namespace tallyn {

namespace {

// The name of the client's platform that the server records with a session.
const QString deviceName = QStringLiteral("macOS");

QString jsonText(const JsonObject &object)
{
    return QString::fromUtf8(json::write(object));
}

std::optional<QString> optionalText(const JsonObject &object, QStringView name)
{
    if (!object.hasValue(name))
        return std::nullopt;
    return object.requiredString(name);
}

} // namespace

AuthStore::AuthStore(
    ApiClient &api, SecretStore &secrets, DeviceBiometrics &biometrics, Preferences &preferences, QObject *parent)
    : QObject(parent), m_api(api), m_secrets(secrets), m_biometrics(biometrics), m_preferences(preferences)
{
    m_api.onRefreshTokenChanged = [this](const QString &token) { storeRenewedToken(token); };
    m_api.onSessionExpired = [this] { handleExpired(); };
}

void AuthStore::storeRenewedToken(const QString &token)
{
    auto written = std::make_shared<SharedOutcome<bool>>();
    startDetached([](SecretStore &secrets, QString token, std::shared_ptr<SharedOutcome<bool>> before,
                      std::shared_ptr<SharedOutcome<bool>> written) -> QCoro::Task<> {
        if (before)
            co_await *before;
        try {
            co_await secrets.write(refreshTokenKey, token);
        } catch (...) {
            // The token in the store stays the one before; nobody waits to be told.
        }
        written->setValue(true);
    }(m_secrets, token, std::exchange(m_tokenWrite, written), written));
}

QCoro::Task<> AuthStore::finishRenewals()
{
    co_await m_api.endRenewals();
    // A renewal hands its token on before its waiters resume.
    if (const std::shared_ptr<SharedOutcome<bool>> written = m_tokenWrite)
        co_await *written;
}

QCoro::Task<> AuthStore::restore()
{
    // The keyring may hold the reads on its dialog for as long as the user
    // leaves it open, and the program may end meanwhile.
    const QPointer<AuthStore> self(this);
    SecretStore &secrets = m_secrets;
    std::optional<bool> biometricLogin;
    std::optional<bool> appLock;
    std::optional<std::optional<QString>> ownerText;
    std::optional<QString> refreshToken;
    std::optional<QString> userText;
    bool refused = false;
    try {
        biometricLogin = (co_await secrets.read(biometricLoginKey)).has_value();
        appLock = (co_await secrets.read(appLockKey)).has_value();
        refreshToken = co_await secrets.read(refreshTokenKey);
        userText = co_await secrets.read(userKey);
        ownerText = co_await secrets.read(dataOwnerKey);
    } catch (const SecretStoreRefused &) {
        refused = true;
    } catch (...) {
    }
    if (!self)
        co_return;

    // What was read before a failure counts; the rest stays as it was.
    m_biometricLoginEnabled = biometricLogin.value_or(m_biometricLoginEnabled);
    m_appLockEnabled = appLock.value_or(m_appLockEnabled);
    if (ownerText) {
        bool isNumber = false;
        const qint64 owner = *ownerText ? (*ownerText)->toLongLong(&isNumber) : 0;
        m_dataOwnerId = isNumber ? std::optional<qint64>(owner) : std::nullopt;
    }
    m_status = AuthStatus::signedOut;
    m_sessionUnread = refused;
    if (ownerText && refreshToken && userText) {
        try {
            m_user = UserProfile::fromJson(json::parseObject(userText->toUtf8()));
            m_api.setTokens(std::nullopt, *refreshToken);
            m_status = AuthStatus::signedIn;
            ++m_sessionEpoch;
            loadCachedAvatar();
        } catch (...) {
        }
    }
    emit changed();
    if (m_status == AuthStatus::signedIn)
        startDetached(refreshProfile());
}

QCoro::Task<> AuthStore::establish(JsonObject reply)
{
    const UserProfile profile = UserProfile::fromJson(reply[u"user"]);
    const QString refreshToken = reply.requiredString(u"refreshToken");
    const QString accessToken = reply.requiredString(u"accessToken");
    m_api.setTokens(accessToken, refreshToken);

    // The owner goes first: a keyring that fails part-way must never keep a
    // session without the owner of the ledger it belongs to.
    const QString ownerText = QString::number(profile.id);
    std::optional<QString> keepFailure;
    try {
        co_await m_secrets.write(dataOwnerKey, ownerText);
        co_await m_secrets.write(refreshTokenKey, refreshToken);
        co_await m_secrets.write(userKey, jsonText(profile.toJson()));
    } catch (const SecretStoreError &error) {
        // The server has already opened the session (and used up a
        // verification code): the user stays signed in for this run, and is
        // told that the next one starts signed out.
        keepFailure = QString::fromStdString(error.what());
        qWarning("tallyn: the sign-in is kept for this run only: %s", error.what());
    }

    m_ownerChanged = m_dataOwnerId && *m_dataOwnerId != profile.id;
    m_user = profile;
    m_dataOwnerId = profile.id;
    m_sessionExpired = false;
    m_keepFailure = keepFailure;
    m_status = AuthStatus::signedIn;
    ++m_sessionEpoch;
    loadCachedAvatar();
    emit changed();
    startDetached(refreshProfile());
}

std::optional<QString> AuthStore::takeKeepFailure()
{
    return std::exchange(m_keepFailure, std::nullopt);
}

bool AuthStore::takeSessionUnread()
{
    return std::exchange(m_sessionUnread, false);
}

QCoro::Task<> AuthStore::adoptUser(JsonObject reply)
{
    m_user = UserProfile::fromJson(reply[u"user"]);
    co_await m_secrets.write(userKey, jsonText(m_user->toJson()));
}

QCoro::Task<> AuthStore::clearSession()
{
    m_api.clearTokens();
    // A renewed token still on its way to the secure store would land after
    // the removal below and outlive the session. Once the tokens are cleared
    // no renewal of this session hands on another.
    if (const std::shared_ptr<SharedOutcome<bool>> written = m_tokenWrite)
        co_await *written;
    co_await m_secrets.remove(refreshTokenKey);
    co_await m_secrets.remove(userKey);
    m_user.reset();
    m_avatarBytes.reset();
    m_status = AuthStatus::signedOut;
    ++m_sessionEpoch;
    emit changed();
}

void AuthStore::handleExpired()
{
    m_sessionExpired = true;
    startDetached(clearSession());
}

QCoro::Task<> AuthStore::login(QString email, QString password)
{
    JsonObject body {
        {QStringLiteral("email"), email},
        {QStringLiteral("password"), password},
        {QStringLiteral("device"), deviceName},
    };
    JsonObject reply = co_await m_api.post(QStringLiteral("/auth/login"), std::move(body));
    co_await establish(std::move(reply));
}

QCoro::Task<std::optional<PendingVerification>> AuthStore::registerAccount(
    QString email, QString displayName, QString password)
{
    JsonObject body {
        {QStringLiteral("displayName"), displayName},
        {QStringLiteral("email"), email},
        {QStringLiteral("password"), password},
        {QStringLiteral("device"), deviceName},
    };
    JsonObject reply = co_await m_api.post(QStringLiteral("/auth/register"), std::move(body));
    const JsonValue &required = reply[u"verificationRequired"];
    if (required.isBool() && required.toBool())
        co_return PendingVerification {email, optionalText(reply, u"devCode")};
    co_await establish(std::move(reply));
    co_return std::nullopt;
}

QCoro::Task<> AuthStore::verifyEmail(QString email, QString code)
{
    JsonObject body {
        {QStringLiteral("email"), email},
        {QStringLiteral("code"), code},
        {QStringLiteral("device"), deviceName},
    };
    JsonObject reply = co_await m_api.post(QStringLiteral("/auth/verify-email"), std::move(body));
    co_await establish(std::move(reply));
}

QCoro::Task<std::optional<QString>> AuthStore::resendCode(QString email)
{
    JsonObject body {{QStringLiteral("email"), email}};
    const JsonObject reply = co_await m_api.post(QStringLiteral("/auth/resend-code"), std::move(body));
    co_return optionalText(reply, u"devCode");
}

QCoro::Task<std::optional<QString>> AuthStore::forgotPassword(QString email)
{
    JsonObject body {{QStringLiteral("email"), email}};
    const JsonObject reply = co_await m_api.post(QStringLiteral("/auth/forgot-password"), std::move(body));
    co_return optionalText(reply, u"devCode");
}

QCoro::Task<> AuthStore::resetPassword(QString email, QString code, QString newPassword)
{
    JsonObject body {
        {QStringLiteral("email"), email},
        {QStringLiteral("code"), code},
        {QStringLiteral("newPassword"), newPassword},
    };
    co_await m_api.post(QStringLiteral("/auth/reset-password"), std::move(body));
}

QCoro::Task<> AuthStore::signOut()
{
    // The client's own token first: after a refresh the new token reaches the
    // secure store without anyone waiting, so the stored one may be the
    // previous token, which the server no longer knows as the session's.
    std::optional<QString> refreshToken = m_api.refreshToken();
    if (!refreshToken)
        refreshToken = co_await m_secrets.read(refreshTokenKey);
    if (refreshToken) {
        JsonObject body {{QStringLiteral("refreshToken"), *refreshToken}};
        try {
            co_await m_api.post(QStringLiteral("/auth/logout"), std::move(body));
        } catch (const ApiException &) {
        }
    }
    co_await clearSession();
}

QCoro::Task<> AuthStore::changePassword(QString currentPassword, QString newPassword)
{
    JsonObject body {
        {QStringLiteral("currentPassword"), currentPassword},
        {QStringLiteral("newPassword"), newPassword},
    };
    co_await m_api.post(QStringLiteral("/me/password"), std::move(body), true);
    // The stored credentials hold the old password.
    co_await disableBiometric();
    co_await clearSession();
}

QCoro::Task<> AuthStore::updateName(QString name)
{
    JsonObject body {{QStringLiteral("displayName"), name}};
    JsonObject reply = co_await m_api.patch(QStringLiteral("/me"), std::move(body));
    co_await adoptUser(std::move(reply));
    emit changed();
}

QCoro::Task<> AuthStore::deleteAccount(QString password)
{
    JsonObject body {{QStringLiteral("password"), password}};
    co_await m_api.remove(QStringLiteral("/me"), std::move(body));
    co_await disableBiometric();
    co_await m_secrets.remove(appLockKey);
    m_appLockEnabled = false;
    cacheAvatar(std::nullopt);
    co_await clearSession();
    co_await m_secrets.remove(dataOwnerKey);
    m_dataOwnerId.reset();
}

QCoro::Task<> AuthStore::forgetDataOwner()
{
    co_await m_secrets.remove(dataOwnerKey);
    m_dataOwnerId.reset();
}

bool AuthStore::consumeOwnerChange()
{
    return std::exchange(m_ownerChanged, false);
}

void AuthStore::stopWaitingForKeyring()
{
    m_secrets.abandonWaiting();
}

} // namespace tallyn
