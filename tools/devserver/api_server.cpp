/*
 * Serves the account and sync calls under /api/v1 over HTTP and answers them in JSON. Each route
 * is entered twice when the server is built: as a rule with its access and body limit, and as a
 * handler in the HTTP library. A request first meets its rule in admit, before its body is read,
 * and then goes through serve, which checks the token again, parses the body and runs the handler.
 * Refusals travel as ApiError exceptions up to those two methods, which turn them into the error
 * object. The owner calls bind before run, and stop ends run.
 */
#include "api_server.h"

#include "api_error.h"
#include "database.h"
#include "guarded_server.h"

#include "base/json/json_reader.h"
#include "base/json/json_writer.h"

#include <httplib.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <stdexcept>

#include <sys/socket.h>

namespace tallyn::devserver {

namespace {

constexpr qsizetype kib = 1024;
constexpr qsizetype mib = 1024 * kib;
// Account calls carry a few short texts.
constexpr qsizetype accountBodyLimit = 64 * kib;
// A photo of the largest accepted size in Base64, with room for the JSON.
constexpr qsizetype avatarBodyLimit = (AccountService::avatarMaxBytes / 3 + 1) * 4 + 64 * kib;
// The first push of a large ledger (100,000 transactions is some 35 MB).
constexpr qsizetype syncBodyLimit = 64 * mib;

// Takes finished JSON bytes, so that a sync answer, which is already serialized, goes out without
// another pass through JsonObject.
void sendJson(httplib::Response &response, int status, const QByteArray &json)
{
    response.status = status;
    response.set_content(json.toStdString(), "application/json");
}

// For successes: the status is always 200. Errors use the overload above with a status of their
// own.
void sendJson(httplib::Response &response, const JsonObject &object)
{
    sendJson(response, 200, json::write(object));
}

// Adds a code echoed in dev mode. Absent, never null: clients read the key
// as text when it is there.
JsonObject withDevCode(JsonObject answer, const std::optional<QString> &devCode)
{
    if (devCode)
        answer.insert(QStringLiteral("devCode"), *devCode);
    return answer;
}

// The dev code goes inside the error object, beside code and message, so a refusal can still hand
// over a code.
void sendError(httplib::Response &response, const ApiError &error)
{
    JsonObject details = withDevCode(
        {
            {QStringLiteral("code"), error.code()},
            {QStringLiteral("message"), error.message()},
        },
        error.devCode());
    sendJson(response, error.status(), json::write(JsonObject {{QStringLiteral("error"), std::move(details)}}));
}

// Unlike devCode, avatarUpdatedAt is always present; without a photo it holds an empty JsonValue.
JsonValue userJson(const User &user)
{
    return JsonObject {
        {QStringLiteral("id"), user.id},
        {QStringLiteral("email"), user.email},
        {QStringLiteral("displayName"), user.displayName},
        {QStringLiteral("avatarUpdatedAt"), user.avatarUpdatedAt ? JsonValue(*user.avatarUpdatedAt) : JsonValue()},
    };
}

JsonObject userAnswer(const User &user)
{
    return JsonObject {{QStringLiteral("user"), userJson(user)}};
}

JsonObject signedInAnswer(const SignedIn &signedIn)
{
    return JsonObject {
        {QStringLiteral("user"), userJson(signedIn.user)},
        {QStringLiteral("accessToken"), signedIn.tokens.accessToken},
        {QStringLiteral("refreshToken"), signedIn.tokens.refreshToken},
    };
}

// Gives a bare status the same form as our own refusals. A status without a case keeps its number:
// 405 becomes the code "http_405" with the general message.
ApiError errorForStatus(int status)
{
    switch (status) {
    case 404:
        return ApiError(404, QStringLiteral("not_found"), QStringLiteral("There is nothing at this address."));
    case 413:
        return ApiError::tooLarge();
    case 400:
        return ApiError::badRequest();
    default:
        return ApiError(
            status, QStringLiteral("http_%1").arg(status), QStringLiteral("Something went wrong. Please try again."));
    }
}

// The body's length as the request declares it; none when it declares none.
std::optional<qint64> declaredLength(const httplib::Request &request)
{
    if (!request.has_header("Content-Length"))
        return std::nullopt;
    const std::string text = request.get_header_value("Content-Length");
    qint64 length = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), length);
    // The whole value must be one number. "12abc" stops before its end, an empty value or "+5"
    // does not parse, a number beyond 64 bits reports an error, and "-1" parses but is negative;
    // each is answered with 400.
    if (error != std::errc() || end != text.data() + text.size() || length < 0)
        throw ApiError::badRequest();
    return length;
}

// Tells whether body bytes may follow the headers. It compares text and parses nothing, so it
// cannot throw and also works for a request just refused for an unreadable length.
bool bringsBody(const httplib::Request &request)
{
    return request.has_header("Transfer-Encoding")
        || (request.has_header("Content-Length") && request.get_header_value("Content-Length") != "0");
}

// A request without the header gives an empty string, which verifyEmail takes as no device.
QString deviceOf(const httplib::Request &request)
{
    return QString::fromStdString(request.get_header_value("X-Tallyn-Device"));
}

// Returns the text after the prefix: "Bearer abc" gives "abc". A missing header, another scheme or
// the bare seven characters of the prefix give an empty token, and the refusal is left to
// authenticate.
QString bearerToken(const httplib::Request &request)
{
    const std::string header = request.get_header_value("Authorization");
    constexpr std::string_view prefix = "Bearer ";
    if (header.size() <= prefix.size() || header.compare(0, prefix.size(), prefix) != 0)
        return {};
    return QString::fromStdString(header.substr(prefix.size()));
}

// The photo comes from the account service as bare bytes, so its type is read from the first ones.
// It has to be right, because the nosniff header tells browsers not to work it out themselves.
const char *imageType(const QByteArray &image)
{
    if (image.startsWith("\xFF\xD8\xFF"))
        return "image/jpeg";
    if (image.startsWith("\x89PNG\r\n\x1A\n"))
        return "image/png";
    return "application/octet-stream";
}

} // namespace

// What a handler gets to work with. It refers to the library's request and response, so it must
// not be kept after the handler returns. On open routes accountId stays 0; without a request body,
// body stays empty.
struct ApiServer::Call {
    const httplib::Request &request;
    httplib::Response &response;
    JsonObject body;
    qint64 accountId = 0;
};

ApiServer::ApiServer(const Options &options, Database &db, const Clock &clock)
    : m_options(options),
      m_db(db),
      m_http(makeGuardedServer(ConnectionLimits {}, options.tlsCertificate, options.tlsKey)),
      m_accounts(db, clock, {options.dev, options.accessTtlSeconds}),
      m_sync(db, options.pageSize)
{
    // The library knows one limit for all routes, so it gets the largest. The smaller limit of a
    // route is set for each request in admit.
    m_http->set_payload_max_length(size_t(syncBodyLimit));
    // Answers carry tokens and personal data, so no cache may keep them.
    m_http->set_default_headers({{"Cache-Control", "no-store"}, {"X-Content-Type-Options", "nosniff"}});
    // SO_REUSEADDR alone: the library's default adds SO_REUSEPORT, with which
    // a second server on the same port listens too and takes half of the
    // requests to its own database.
    m_http->set_socket_options([](socket_t socket) {
        const int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    // True from admit means that the answer is already written; Handled then keeps the library
    // from reading the body and running the route.
    m_http->set_pre_routing_handler([this](const httplib::Request &request, httplib::Response &response) {
        return admit(request, response) ? httplib::Server::HandlerResponse::Handled
                                        : httplib::Server::HandlerResponse::Unhandled;
    });
    // Answers the library makes itself (a body beyond its limit or too slow,
    // an unreadable request) get the same error object as ours.
    m_http->set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request &, httplib::Response &response) {
            // These two flags are asked before anything else, so they replace whatever status or
            // body the response has by then.
            if (ServedRequest::bodyOverLimit()) {
                sendError(response, ApiError::tooLarge());
                return httplib::Server::HandlerResponse::Handled;
            }
            if (ServedRequest::timedOut()) {
                sendError(response,
                    ApiError(408, QStringLiteral("request_timeout"), QStringLiteral("The request took too long.")));
                return httplib::Server::HandlerResponse::Handled;
            }
            // The library calls this handler for our own refusals too. Those already have their
            // error object, which must stay as it is.
            if (!response.body.empty())
                return httplib::Server::HandlerResponse::Unhandled;
            sendError(response, errorForStatus(response.status));
            return httplib::Server::HandlerResponse::Handled;
        }));
    // Method, path and status only: bodies and headers carry passwords,
    // codes and tokens.
    m_http->set_logger([](const httplib::Request &request, const httplib::Response &response) {
        std::fprintf(stderr, "%s %s %d\n", request.method.c_str(), request.path.c_str(), response.status);
    });
    // Requests read m_rules without a lock, so every route has to be in place before the server
    // starts to listen.
    addRoutes();
}

ApiServer::~ApiServer() = default;

// Opens the port without serving yet and returns its number. Throws when that fails, so a caller
// that gets a number can go on to run.
int ApiServer::bind()
{
    // Asked before binding, so that a bad certificate is reported as such and not as a port that
    // cannot be opened.
    if (!m_http->is_valid())
        throw std::runtime_error("the TLS certificate or key could not be loaded");
    const std::string host = m_options.host.toStdString();
    // With port 0 the system picks a free port, and the caller learns which one from the result.
    if (m_options.port == 0) {
        const int port = m_http->bind_to_any_port(host);
        if (port < 0)
            throw std::runtime_error("cannot listen on " + host);
        return port;
    }
    if (!m_http->bind_to_port(host, m_options.port)) {
        const std::string address = host + ":" + std::to_string(m_options.port);
        if (errno == EADDRINUSE)
            throw std::runtime_error("cannot listen on " + address + ": the port is already in use");
        throw std::runtime_error("cannot listen on " + address);
    }
    return m_options.port;
}

// Blocks while the server is serving and needs an earlier bind.
bool ApiServer::run()
{
    return m_http->listen_after_bind();
}

// Has to come from another thread than the one that is held in run.
void ApiServer::stop()
{
    m_http->stop();
}

// The path must be literal text. The library would accept a pattern, but admit looks up the exact
// request path, such as "GET /api/v1/me", so a route with a placeholder would end in 404. A method
// other than the four compared below is registered as DELETE.
void ApiServer::route(const char *method, const char *path, Access access, qsizetype bodyLimit, Handler handler)
{
    const std::string pattern = std::string("/api/v1") + path;
    m_rules.emplace(std::string(method) + ' ' + pattern, Rule {access, bodyLimit});
    httplib::Server::Handler serveCall
        = [this, access, handler = std::move(handler)](const httplib::Request &request, httplib::Response &response) {
              serve(request, response, access, handler);
          };
    const std::string_view name(method);
    if (name == "GET")
        m_http->Get(pattern, std::move(serveCall));
    else if (name == "POST")
        m_http->Post(pattern, std::move(serveCall));
    else if (name == "PUT")
        m_http->Put(pattern, std::move(serveCall));
    else if (name == "PATCH")
        m_http->Patch(pattern, std::move(serveCall));
    else
        m_http->Delete(pattern, std::move(serveCall));
}

// Decides from the headers alone whether the body may come in. Returns false to let the library go
// on, and true when the request was refused and answered here. The cheap checks on path and
// encoding come before the token, which needs the account service.
bool ApiServer::admit(const httplib::Request &request, httplib::Response &response)
{
    try {
        // The library answers HEAD through the GET handlers, so HEAD follows the same rule.
        const std::string method = request.method == "HEAD" ? std::string("GET") : request.method;
        // A known path with a method it has no route for is not found either: GET /api/v1/sync
        // gives 404.
        const auto rule = m_rules.find(method + ' ' + request.path);
        if (rule == m_rules.end())
            throw errorForStatus(404);
        // The library would inflate a compressed body, a thousandfold and
        // more, before any limit applies.
        const QString encoding = QString::fromStdString(request.get_header_value("Content-Encoding")).trimmed();
        if (!encoding.isEmpty() && encoding.compare(u"identity", Qt::CaseInsensitive) != 0)
            throw ApiError(
                415, QStringLiteral("unsupported_encoding"), QStringLiteral("Send the request without compression."));
        // The token before the body: a 401 always means the access token,
        // and only its holder may send a large body.
        if (rule->second.access == Access::bearer)
            m_accounts.authenticate(bearerToken(request));
        // A length equal to the limit passes: on /auth/login 65,536 bytes are accepted and 65,537
        // refused. A request that declares no length counts as 0 here and is left to the counting
        // below.
        if (declaredLength(request).value_or(0) > rule->second.bodyLimit)
            throw ApiError::tooLarge();
        // A chunked body is counted as it arrives. The library reads no body
        // of a GET, so one that brings a body ends its connection.
        ServedRequest::limitBody(rule->second.bodyLimit);
        // Bytes left unread would otherwise be taken for the next request on the connection. The
        // mapped method is compared, so HEAD is covered too.
        if (method == "GET" && bringsBody(request))
            ServedRequest::closeAfterAnswer();
        return false;
    } catch (const ApiError &error) {
        sendError(response, error);
    } catch (const std::exception &error) {
        // The details go to the log only; the client gets a general sentence.
        std::fprintf(stderr, "%s %s failed: %s\n", request.method.c_str(), request.path.c_str(), error.what());
        sendError(response,
            ApiError(500, QStringLiteral("server_error"),
                QStringLiteral("Something went wrong on the server. Please try again.")));
    }
    // The refused request's body stays unread.
    if (bringsBody(request))
        ServedRequest::closeAfterAnswer();
    return true;
}

// Runs once the body has arrived. No exception derived from std::exception leaves it: refusals
// keep their status, unreadable JSON becomes 400 and other failures 500.
void ApiServer::serve(
    const httplib::Request &request, httplib::Response &response, Access access, const Handler &handler)
{
    try {
        Call call {request, response, {}, 0};
        // Again now that the body is in: the session may have ended while it
        // arrived.
        if (access == Access::bearer)
            call.accountId = m_accounts.authenticate(bearerToken(request));
        if (!request.body.empty()) {
            const JsonValue body = json::parse(QByteArrayView(request.body.data(), qsizetype(request.body.size())));
            // Valid JSON is not enough: "[1]" parses but is refused, because handlers look up
            // their values by key.
            if (!body.isObject())
                throw ApiError::badRequest();
            call.body = body.toObject();
        }
        // Handlers write their answer as the last step, so one that throws has left nothing half
        // written.
        handler(call);
    } catch (const ApiError &error) {
        // ApiError derives from std::runtime_error, so it must be caught before std::exception, or
        // every refusal would turn into a 500.
        sendError(response, error);
    } catch (const JsonError &) {
        sendError(response, ApiError::badRequest());
    } catch (const std::exception &error) {
        std::fprintf(stderr, "%s %s failed: %s\n", request.method.c_str(), request.path.c_str(), error.what());
        sendError(response,
            ApiError(500, QStringLiteral("server_error"),
                QStringLiteral("Something went wrong on the server. Please try again.")));
    }
}

void ApiServer::addRoutes()
{
    // Answers no tokens: the client gets its first ones from verify-email.
    route("POST", "/auth/register", Access::open, accountBodyLimit, [this](Call &call) {
        const JsonObject &body = call.body;
        const std::optional<QString> devCode = m_accounts.registerAccount(body.requiredString(u"email"),
            body.requiredString(u"displayName"), body.requiredString(u"password"), deviceOf(call.request));
        sendJson(call.response, withDevCode({{QStringLiteral("verificationRequired"), true}}, devCode));
    });
    route("POST", "/auth/verify-email", Access::open, accountBodyLimit, [this](Call &call) {
        sendJson(call.response,
            signedInAnswer(m_accounts.verifyEmail(
                call.body.requiredString(u"email"), call.body.requiredString(u"code"), deviceOf(call.request))));
    });
    route("POST", "/auth/resend-code", Access::open, accountBodyLimit, [this](Call &call) {
        sendJson(call.response,
            withDevCode({}, m_accounts.resendCode(call.body.requiredString(u"email"), deviceOf(call.request))));
    });
    route("POST", "/auth/login", Access::open, accountBodyLimit, [this](Call &call) {
        sendJson(call.response,
            signedInAnswer(m_accounts.login(
                call.body.requiredString(u"email"), call.body.requiredString(u"password"), deviceOf(call.request))));
    });
    route("POST", "/auth/forgot-password", Access::open, accountBodyLimit, [this](Call &call) {
        sendJson(call.response, withDevCode({}, m_accounts.forgotPassword(call.body.requiredString(u"email"))));
    });
    // Opens no session; the user signs in with the new password afterwards.
    route("POST", "/auth/reset-password", Access::open, accountBodyLimit, [this](Call &call) {
        m_accounts.resetPassword(call.body.requiredString(u"email"), call.body.requiredString(u"code"),
            call.body.requiredString(u"newPassword"));
        sendJson(call.response, JsonObject {});
    });
    // Open, because the client comes here when its access token has expired. The refresh token in
    // the body is the proof instead, as it is for logout.
    route("POST", "/auth/refresh", Access::open, accountBodyLimit, [this](Call &call) {
        const Tokens tokens = m_accounts.refresh(call.body.requiredString(u"refreshToken"));
        sendJson(call.response,
            JsonObject {
                {QStringLiteral("accessToken"), tokens.accessToken},
                {QStringLiteral("refreshToken"), tokens.refreshToken},
            });
    });
    route("POST", "/auth/logout", Access::open, accountBodyLimit, [this](Call &call) {
        m_accounts.logout(call.body.requiredString(u"refreshToken"));
        sendJson(call.response, JsonObject {});
    });
    // Here and in the bearer routes below, the account is the one authenticate found for the
    // token. None of them takes an account id from the request, so a client cannot name another's
    // account.
    route("GET", "/me", Access::bearer, accountBodyLimit,
        [this](Call &call) { sendJson(call.response, userAnswer(m_accounts.user(call.accountId))); });
    route("PATCH", "/me", Access::bearer, accountBodyLimit, [this](Call &call) {
        sendJson(
            call.response, userAnswer(m_accounts.rename(call.accountId, call.body.requiredString(u"displayName"))));
    });
    route("DELETE", "/me", Access::bearer, accountBodyLimit, [this](Call &call) {
        m_accounts.deleteAccount(call.accountId, call.body.requiredString(u"password"));
        sendJson(call.response, JsonObject {});
    });
    route("POST", "/me/password", Access::bearer, accountBodyLimit, [this](Call &call) {
        m_accounts.changePassword(
            call.accountId, call.body.requiredString(u"currentPassword"), call.body.requiredString(u"newPassword"));
        sendJson(call.response, JsonObject {});
    });
    route("GET", "/me/avatar", Access::bearer, accountBodyLimit, [this](Call &call) {
        const std::optional<QByteArray> image = m_accounts.avatar(call.accountId);
        if (!image)
            throw ApiError(404, QStringLiteral("no_avatar"), QStringLiteral("There is no profile photo."));
        // The one success that is not JSON. The size is passed along because image data contains
        // zero bytes, at which a plain C string would end.
        call.response.set_content(image->constData(), size_t(image->size()), imageType(*image));
    });
    // The body limit works out as 2,097,152 / 3 + 1 = 699,051 groups of four characters, so
    // 2,796,204 bytes of Base64, plus 65,536 for the JSON: 2,861,740 in all.
    route("PUT", "/me/avatar", Access::bearer, avatarBodyLimit, [this](Call &call) {
        const QByteArray base64 = call.body.requiredString(u"image").toLatin1();
        // Without the abort option Qt skips characters that are not Base64 and would return a
        // damaged photo instead of a failure.
        const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            throw ApiError(400, QStringLiteral("invalid_image"), QStringLiteral("The photo could not be read."));
        sendJson(call.response, userAnswer(m_accounts.setAvatar(call.accountId, *decoded)));
    });
    route("DELETE", "/me/avatar", Access::bearer, accountBodyLimit,
        [this](Call &call) { sendJson(call.response, userAnswer(m_accounts.removeAvatar(call.accountId))); });
    route("POST", "/sync", Access::bearer, syncBodyLimit, [this](Call &call) {
        const QByteArray answer = [&] {
            // Held for the whole sync and released when the lambda returns, so sending a large
            // answer does not block other requests. Account calls take the same lock themselves,
            // so none may be made while it is held.
            const std::unique_lock lock = m_db.lock();
            return m_sync.sync(call.accountId, call.body);
        }();
        sendJson(call.response, 200, answer);
    });
}

} // namespace tallyn::devserver
