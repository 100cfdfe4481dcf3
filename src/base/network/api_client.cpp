#include "base/network/api_client.h"

#include "base/argument_error.h"
#include "base/json/json_reader.h"
#include "base/json/json_writer.h"
#include "base/network/api_exception.h"
#include "base/network/server_address.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>

#include <algorithm>
#include <coroutine>
#include <utility>

namespace tallyn {

namespace {

// The text form of a value in a server's error object.
QString textForm(const JsonValue &value)
{
    return value.isString() ? value.toString() : QString::fromUtf8(json::write(value));
}

bool isSuccess(int status)
{
    return status >= 200 && status <= 299;
}

// The errors that QNetworkReply derives from an HTTP status (400 and 418
// read as an invalid operation, 407 as a proxy's): the answer itself arrived
// whole and goes to the decoder.
bool isStatusError(QNetworkReply::NetworkError error)
{
    return error == QNetworkReply::NoError || error == QNetworkReply::ProtocolInvalidOperationError
        || error == QNetworkReply::ProxyAuthenticationRequiredError
        || (error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError)
        || (error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError);
}

ApiException offline()
{
    return ApiException(
        0, QStringLiteral("offline"), QStringLiteral("Can\u2019t reach the server. Check your connection."));
}

} // namespace

// A request's reply until it has finished, awaited through Finished. The
// request goes on from the event loop, as after any other wait, or at once
// when the client shuts down.
struct ApiClient::PendingReply {
    explicit PendingReply(QNetworkReply *reply) : reply(reply) { }
    PendingReply(const PendingReply &) = delete;
    PendingReply &operator=(const PendingReply &) = delete;

    // Holds the record by a shared pointer, so copies of it, which g++ 12
    // may make, all wait for the same reply.
    struct Finished {
        std::shared_ptr<PendingReply> pending;

        bool await_ready() const { return !pending->reply || pending->reply->isFinished(); }
        void await_suspend(std::coroutine_handle<> awaiting)
        {
            pending->waiter = awaiting;
            QObject::connect(
                pending->reply, &QNetworkReply::finished, pending->reply, [pending = pending] { pending->resume(); },
                Qt::QueuedConnection);
        }
        void await_resume() const { }
    };

    // Resumes the request once, whichever of its reply and the client's
    // shutdown comes first.
    void resume()
    {
        if (!waiter || resumed)
            return;
        resumed = true;
        waiter.resume();
    }

    QPointer<QNetworkReply> reply;
    std::coroutine_handle<> waiter;
    bool resumed = false;
};

ApiClient::ApiClient(QNetworkAccessManager &network, QString baseUrl, HeaderProvider headerProvider)
    : m_network(network), m_baseUrl(std::move(baseUrl)), m_headerProvider(std::move(headerProvider))
{
    if (!isAllowedServerUrl(QUrl(m_baseUrl))) {
        throw ArgumentError(QStringLiteral("baseUrl"),
            QStringLiteral("The server address must be https://, or http:// to a loopback host"), m_baseUrl);
    }
    while (m_baseUrl.endsWith(u'/'))
        m_baseUrl.chop(1);
}

ApiClient::~ApiClient()
{
    shutDown();
    *m_alive = false;
}

void ApiClient::shutDown()
{
    m_shutDown = true;
    // Each request resumes here and fails; those that waited for a renewal
    // of the tokens fail with it.
    for (const std::shared_ptr<PendingReply> &pending : std::exchange(m_pending, {})) {
        if (pending->reply)
            pending->reply->abort();
        pending->resume();
    }
}

QCoro::Task<JsonObject> ApiClient::get(QString path, bool auth)
{
    return send("GET", std::move(path), std::nullopt, auth);
}

QCoro::Task<JsonObject> ApiClient::post(QString path, JsonObject body, bool auth)
{
    return send("POST", std::move(path), std::move(body), auth);
}

QCoro::Task<JsonObject> ApiClient::postForObject(QString path, QByteArray body)
{
    const Answer answer = co_await exchange("POST", std::move(path), std::move(body), true);
    if (!isSuccess(answer.status))
        raiseError(answer.status, readObject(answer.body).value_or(JsonObject {}));
    // Read as an empty object, a lost answer would pass for a result with
    // nothing in it.
    std::optional<JsonObject> value = readObject(answer.body);
    if (!value)
        throw offline();
    co_return std::move(*value);
}

QCoro::Task<JsonObject> ApiClient::patch(QString path, JsonObject body)
{
    return send("PATCH", std::move(path), std::move(body), true);
}

QCoro::Task<JsonObject> ApiClient::put(QString path, JsonObject body)
{
    return send("PUT", std::move(path), std::move(body), true);
}

QCoro::Task<JsonObject> ApiClient::remove(QString path, JsonObject body)
{
    return send("DELETE", std::move(path), std::move(body), true);
}

QCoro::Task<std::optional<QByteArray>> ApiClient::getBytes(QString path)
{
    const Answer answer = co_await exchange("GET", std::move(path), std::nullopt, true);
    if (isSuccess(answer.status))
        co_return answer.body;
    if (answer.status == 404)
        co_return std::nullopt;
    raiseError(answer.status, readObject(answer.body).value_or(JsonObject {}));
}

void ApiClient::setTokens(std::optional<QString> accessToken, std::optional<QString> refreshToken)
{
    m_accessToken = std::move(accessToken);
    m_refreshToken = std::move(refreshToken);
    ++m_session;
    // A renewal under way belongs to the session that ended; requests of the
    // new one start their own.
    m_refresh.reset();
}

void ApiClient::clearTokens()
{
    m_accessToken.reset();
    m_refreshToken.reset();
    ++m_session;
    m_refresh.reset();
}

QCoro::Task<> ApiClient::endRenewals()
{
    m_renewalsEnded = true;
    const std::shared_ptr<SharedOutcome<bool>> running = m_refresh;
    if (!running)
        co_return;
    try {
        co_await *running;
    } catch (...) {
        // Whatever it failed with has gone to the requests that wanted it.
    }
}

QCoro::Task<JsonObject> ApiClient::send(QByteArray method, QString path, std::optional<JsonObject> body, bool auth)
{
    std::optional<QByteArray> payload;
    if (body)
        payload = json::write(*body);
    const Answer answer = co_await exchange(std::move(method), std::move(path), std::move(payload), auth);
    co_return decode(answer);
}

QCoro::Task<ApiClient::Answer> ApiClient::exchange(
    QByteArray method, QString path, std::optional<QByteArray> payload, bool auth)
{
    // The caller prepared the body under this session.
    const quint64 session = m_session;
    const std::shared_ptr<bool> alive = m_alive;
    // A restored session holds only the refresh token: renew first rather
    // than send a request that is bound to be refused.
    if (auth && !m_accessToken && m_refreshToken) {
        co_await refreshTokens();
        if (!*alive || m_shutDown)
            throw offline();
    }
    const Answer answer = co_await raw(method, path, payload, auth, session);
    // Renewing now would take the tokens of whoever signed in meanwhile and
    // send this request into their account.
    if (answer.status != 401 || !auth || !m_refreshToken || m_session != session)
        co_return answer;
    // The renewal is awaited on its own: g++ 12 may evaluate a co_await
    // inside && even when the left operand already decided.
    const bool renewed = co_await refreshTokens();
    if (!*alive || m_shutDown)
        throw offline();
    if (!renewed || m_session != session)
        co_return answer;
    // Sent once more; a second refusal is the answer.
    co_return co_await raw(method, path, payload, auth, session);
}

QCoro::Task<ApiClient::Answer> ApiClient::raw(
    QByteArray method, QString path, std::optional<QByteArray> payload, bool auth, quint64 session)
{
    QNetworkRequest request(QUrl(m_baseUrl + path));
    request.setRawHeader("Content-Type", "application/json");
    request.setRawHeader("Accept", "application/json");
    // Qt drops the length of a compressed answer that it unpacks, and then
    // takes one that breaks off for the whole: uncompressed answers keep
    // their length, so a cut one fails as no answer.
    request.setRawHeader("Accept-Encoding", "identity");
    if (m_shutDown)
        throw offline();
    const std::shared_ptr<bool> alive = m_alive;
    const HttpHeaders deviceHeaders = co_await m_headerProvider();
    if (!*alive)
        throw offline();
    if (auth && m_session != session) {
        throw ApiException(
            0, QStringLiteral("session_changed"), QStringLiteral("Your session changed. Please try again."));
    }
    for (const auto &[name, value] : deviceHeaders)
        request.setRawHeader(name, value);
    if (auth && m_accessToken)
        request.setRawHeader("Authorization", "Bearer " + m_accessToken->toUtf8());
    // The bearer token must never follow a redirect to another origin.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);

    QNetworkReply *const reply = method == "GET"
        ? m_network.get(request)
        : m_network.sendCustomRequest(request, method, payload.value_or(QByteArray()));
    const auto pending = std::make_shared<PendingReply>(reply);
    // The manager deletes its replies when it goes; one it already deleted
    // is not touched again.
    const auto releaseReply = qScopeGuard([&pending] {
        if (pending->reply)
            pending->reply->deleteLater();
    });

    // The limit covers connecting, sending and waiting for the answer's head;
    // the body may take as long as it takes.
    bool timedOut = false;
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, reply, [&timedOut, reply] {
        timedOut = true;
        reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &limit, [&limit, reply] {
        if (reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
            limit.stop();
    });
    QObject::connect(reply, &QNetworkReply::redirected, &limit, [&limit, this] { limit.start(m_timeLimit); });
    limit.start(m_timeLimit);

    m_pending.push_back(pending);
    // A named awaiter: g++ 12 mishandles a temporary one that holds a
    // shared pointer.
    PendingReply::Finished finished {pending};
    co_await finished;
    limit.stop();
    // An answer that came as the client shut down is not read: its caller
    // may be going, and after the client's end its state is gone.
    if (!*alive)
        throw offline();
    std::erase(m_pending, pending);
    if (m_shutDown || !pending->reply)
        throw offline();

    if (timedOut)
        throw ApiException(0, QStringLiteral("timeout"), QStringLiteral("The server took too long to respond."));
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid() || !isStatusError(reply->error()))
        throw offline();
    co_return Answer {status.toInt(), reply->readAll()};
}

QCoro::Task<bool> ApiClient::refreshTokens()
{
    if (m_renewalsEnded && !m_refresh)
        co_return false;
    const std::shared_ptr<SharedOutcome<bool>> outcome
        = joinOrStart(m_refresh, [this](std::shared_ptr<SharedOutcome<bool>> started) { runRefresh(started); });
    co_return co_await *outcome;
}

QCoro::Task<> ApiClient::runRefresh(std::shared_ptr<SharedOutcome<bool>> outcome)
{
    std::optional<bool> result;
    std::exception_ptr error;
    const std::shared_ptr<bool> alive = m_alive;
    try {
        result = co_await doRefresh();
    } catch (...) {
        error = std::current_exception();
    }
    // The slot is empty before any waiter resumes, so a request refused after
    // this refresh starts a new one.
    if (*alive && m_refresh == outcome)
        m_refresh.reset();
    if (error)
        outcome->setError(error);
    else
        outcome->setValue(*result);
}

QCoro::Task<bool> ApiClient::doRefresh()
{
    if (!m_refreshToken)
        co_return false;
    const quint64 session = m_session;
    JsonObject reply;
    try {
        const JsonObject body {{QStringLiteral("refreshToken"), *m_refreshToken}};
        const Answer answer = co_await raw("POST", QStringLiteral("/auth/refresh"), json::write(body), false, session);
        // The session ended while the renewal was on its way: its tokens and
        // its refusal concern an account that is no longer signed in here.
        if (m_session != session)
            co_return false;
        if (answer.status == 401) {
            clearTokens();
            if (onSessionExpired)
                onSessionExpired();
            co_return false;
        }
        reply = decode(answer);
    } catch (const ApiException &) {
        co_return false;
    }
    m_accessToken = reply.requiredString(QStringLiteral("accessToken"));
    m_refreshToken = reply.requiredString(QStringLiteral("refreshToken"));
    if (onRefreshTokenChanged)
        onRefreshTokenChanged(*m_refreshToken);
    co_return true;
}

JsonObject ApiClient::decode(const Answer &answer)
{
    JsonObject value = readObject(answer.body).value_or(JsonObject {});
    if (!isSuccess(answer.status))
        raiseError(answer.status, value);
    return value;
}

std::optional<JsonObject> ApiClient::readObject(const QByteArray &body)
{
    try {
        JsonValue parsed = json::parse(body);
        if (parsed.isObject())
            return std::move(parsed.toObject());
    } catch (const JsonError &) {
    }
    return std::nullopt;
}

void ApiClient::raiseError(int status, const JsonObject &value)
{
    const JsonValue *error = value.find(u"error");
    if (!error || !error->isObject())
        throw ApiException(status, QStringLiteral("http_") + QString::number(status), ApiException::genericMessage);
    const JsonObject &object = error->toObject();
    // An object without "code" or "message" would otherwise show the word
    // null to the user.
    const JsonValue &code = object[u"code"];
    const JsonValue &message = object[u"message"];
    const JsonValue &devCode = object[u"devCode"];
    if (!devCode.isNull() && !devCode.isString())
        throw JsonError(QStringLiteral("The error's \"devCode\" is not a text"));
    throw ApiException(status, code.isNull() ? QStringLiteral("http_") + QString::number(status) : textForm(code),
        message.isNull() ? ApiException::genericMessage : textForm(message),
        devCode.isString() ? std::optional<QString>(devCode.toString()) : std::nullopt);
}

} // namespace tallyn
