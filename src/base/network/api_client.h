#pragma once

#include "base/json/json.h"
#include "base/network/shared_outcome.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QNetworkAccessManager;

namespace tallyn {

// Request headers in the order they are sent.
using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

// Yields the per-device headers; called once for every request.
using HeaderProvider = std::function<QCoro::Task<HttpHeaders>()>;

// The one way to the account server: JSON requests under one base address,
// a short-lived access token sent as a bearer token and a refresh token that
// renews it. The tokens live in memory only; the session store persists the
// refresh token through onRefreshTokenChanged.
//
// Every failure that the user may be told about is an ApiException. Replies
// that are not JSON objects read as empty objects; a caller that then misses
// a key fails with a plain JsonError.
//
// A request belongs to the session it was started in: once setTokens or
// clearTokens has replaced the tokens (a sign-out, another sign-in), it is no
// longer sent, renewed or sent again, so nothing prepared for one account
// ever reaches another.
//
// A client that shuts down, as it does when it goes away, ends every request
// it still waits for: their replies are aborted and whoever awaits them gets
// the failure of a request without an answer (ApiException "offline") at
// once, so no coroutine is left waiting for an answer that can no longer come.
class ApiClient {
public:
    // Throws ArgumentError unless the base address is HTTPS, or plain HTTP to
    // a loopback host.
    ApiClient(QNetworkAccessManager &network, QString baseUrl, HeaderProvider headerProvider);
    ApiClient(const ApiClient &) = delete;
    ApiClient &operator=(const ApiClient &) = delete;
    ~ApiClient();

    const QString &baseUrl() const { return m_baseUrl; }

    QCoro::Task<JsonObject> get(QString path, bool auth = true);
    QCoro::Task<JsonObject> post(QString path, JsonObject body, bool auth = false);
    // An authenticated POST whose success answer must be a JSON object: one
    // that is empty, cut short or another JSON value fails as no answer
    // (offline), because the caller cannot tell it from an empty result.
    // The body comes encoded (json::write), so that a large one can be
    // encoded away from this thread.
    QCoro::Task<JsonObject> postForObject(QString path, QByteArray body);
    QCoro::Task<JsonObject> patch(QString path, JsonObject body);
    QCoro::Task<JsonObject> put(QString path, JsonObject body);
    // DELETE always carries a body, "{}" when none is given.
    QCoro::Task<JsonObject> remove(QString path, JsonObject body = {});
    // The raw bytes of a successful answer, none on 404.
    QCoro::Task<std::optional<QByteArray>> getBytes(QString path);

    void setTokens(std::optional<QString> accessToken, std::optional<QString> refreshToken);
    void clearTokens();
    // For the end of the run: starts no renewal of the tokens from now on
    // (requests are sent with what is held) and waits until the renewal
    // under way, if any, has ended. The server replaces the refresh token as
    // it answers a renewal, so one cut off would lose the session.
    QCoro::Task<> endRenewals();
    // For its owner's end, before those that await its requests go: ends
    // every request under way as described above, and fails each new one at
    // once.
    void shutDown();
    bool hasAccessToken() const { return m_accessToken.has_value(); }
    const std::optional<QString> &refreshToken() const { return m_refreshToken; }

    // Run with each new refresh token the server issues; not awaited.
    std::function<void(const QString &refreshToken)> onRefreshTokenChanged;
    // Run when the server refuses the refresh token: the session has ended.
    std::function<void()> onSessionExpired;

    // How long a request may take until the status line and headers arrive.
    void setTimeLimit(std::chrono::milliseconds limit) { m_timeLimit = limit; }

private:
    struct Answer {
        int status = 0;
        QByteArray body;
    };
    // A request whose reply has not yet been read.
    struct PendingReply;

    QCoro::Task<JsonObject> send(QByteArray method, QString path, std::optional<JsonObject> body, bool auth);
    // The answer to the request. An authenticated request renews the access
    // token first when only the refresh token is held, and is sent once more
    // after a renewal when the server refuses the token, unless the session
    // it was started in has ended meanwhile.
    QCoro::Task<Answer> exchange(QByteArray method, QString path, std::optional<QByteArray> payload, bool auth);
    // Sends one request. An authenticated one is refused (ApiException
    // "session_changed") when the session is no longer the given one.
    QCoro::Task<Answer> raw(
        QByteArray method, QString path, std::optional<QByteArray> payload, bool auth, quint64 session);
    QCoro::Task<bool> refreshTokens();
    QCoro::Task<> runRefresh(std::shared_ptr<SharedOutcome<bool>> outcome);
    QCoro::Task<bool> doRefresh();

    // The answer's body as an object; an empty one when it is not a JSON
    // object. Statuses outside 2xx raise the server's error.
    static JsonObject decode(const Answer &answer);
    // None when the body is not a JSON object.
    static std::optional<JsonObject> readObject(const QByteArray &body);
    [[noreturn]] static void raiseError(int status, const JsonObject &value);

    QNetworkAccessManager &m_network;
    QString m_baseUrl;
    HeaderProvider m_headerProvider;
    std::optional<QString> m_accessToken;
    std::optional<QString> m_refreshToken;
    // Moves on whenever setTokens or clearTokens replaces the session; a
    // renewal keeps it.
    quint64 m_session = 0;
    std::shared_ptr<SharedOutcome<bool>> m_refresh;
    bool m_renewalsEnded = false;
    std::chrono::milliseconds m_timeLimit {20000};
    std::vector<std::shared_ptr<PendingReply>> m_pending;
    bool m_shutDown = false;
    // False once the client is gone. Coroutines of this client hold it, and
    // look at it before they touch the client again after awaiting
    // something that may outlive it.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace tallyn
