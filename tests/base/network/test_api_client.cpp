/*
 * Runs the API client against a scripted HTTP server on this machine and checks both what goes
 * over the wire and what the caller gets back. A test installs a handler, gives the client its
 * tokens, starts requests as coroutine tasks and awaits them, then reads the server's record of
 * requests. Much of it concerns renewal: a refused request shares one refresh with others, is sent
 * again at most once, and must not cross from one session into the next. Delays in the scripted
 * answers hold a request or refresh open so that a test can act while it is under way. The fixture
 * rebuilds server, network manager and client for each run, so tokens and counts start fresh.
 */
#include "base/argument_error.h"
#include "base/json/json_reader.h"
#include "base/network/api_client.h"
#include "base/network/api_exception.h"
#include "base/network/server_address.h"
#include "support/await_task.h"
#include "support/json_compare.h"
#include "support/scripted_http_server.h"

#include <QNetworkAccessManager>
#include <QTest>

#include <qcoro/qcorotimer.h>

#include <chrono>
#include <memory>

using namespace tallyn;
using test::ScriptedHttpServer;
using Request = ScriptedHttpServer::Request;
using Response = ScriptedHttpServer::Response;

namespace {

// The code in this refusal is what the tests look for in the final error. It shows that a caller
// gets the answer to its own request rather than the one the refresh received.
const QByteArray expiredError = R"({"error":{"code":"token_expired","message":"The access token expired."}})";

// Ordinary tests allow a loaded machine plenty of time for a reply's head.
constexpr std::chrono::milliseconds generousLimit {10000};
// The tests about the limit set a short one and delay the awaited head well
// beyond it, or the body beyond it after a prompt head.
constexpr std::chrono::milliseconds shortLimit {400};
// Longer than both limits it is used with, 400 and 1000 ms, so the wait runs out well before the
// head arrives.
constexpr int lateHeadMs = 3000;
// Where prompt heads must still arrive within the limit in the same test.
constexpr std::chrono::milliseconds promptHeadLimit {1000};
// Longer than promptHeadLimit (2500 against 1000 ms), so a limit that also covered the body would
// be exceeded.
constexpr int slowBodyMs = 2500;

// Runs the task to its end and yields the ApiException it raised.
template <typename T> std::optional<ApiException> apiErrorOf(QCoro::Task<T> task)
{
    // The task's result is dropped, so no error means success. Other exceptions, such as a
    // JsonError, are not caught here and reach the test.
    try {
        test::await(std::move(task));
    } catch (const ApiException &error) {
        return error;
    }
    return std::nullopt;
}

// Answers "Bearer <current>" with 200 {"ok":<path>} and any other bearer with
// 401; "/auth/refresh" as the test sets it.
struct TokenServer {
    // The one access token this server accepts. It equals the token in the default refresh answer,
    // so a renewal normally leads to success; a test that sets another value makes the renewed
    // token fail too. A test that changes it later calls serve() again with the changed server.
    QByteArray current = "new";
    Response refreshAnswer = ScriptedHttpServer::json(200, R"({"accessToken":"new","refreshToken":"r2"})");

    Response operator()(const Request &request) const
    {
        // This check has to come first: a refresh carries no bearer token and would otherwise be
        // answered with the 401 below.
        if (request.path.endsWith("/auth/refresh"))
            return refreshAnswer;
        if (request.header("Authorization") != "Bearer " + current)
            return ScriptedHttpServer::json(401, expiredError);
        return ScriptedHttpServer::json(200, R"({"ok":")" + request.path + R"("})");
    }
};

// How a watched request ended.
struct Ending {
    // Stays false if the request is still waiting or ended with something other than an
    // ApiException, so a test can tell a pending request from a failed one. The failure text stays
    // empty on success.
    bool ended = false;
    QString failure;
};

// Awaits the request and notes how it ended.
QCoro::Task<> watch(QCoro::Task<JsonObject> request, Ending &ending)
{
    // The task writes into the caller's Ending through a reference, so that object must outlive
    // the task. The request itself was moved into the coroutine and lives as long as it does.
    try {
        co_await std::move(request);
    } catch (const ApiException &error) {
        ending.failure = error.code();
    }
    ending.ended = true;
}

} // namespace

// Fixture for the client's tests. The client's callbacks write into the counters and the token
// list here, which is how a test sees what the client told its owner.
class TestApiClient : public QObject {
    Q_OBJECT

private:
    // The client works on the network manager by reference, so it is declared last and goes first,
    // both here and in cleanup().
    std::unique_ptr<ScriptedHttpServer> m_server;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<ApiClient> m_client;
    // Counts how often the client asked for the device headers, which happens per request sent and
    // not once per client.
    int m_providerCalls = 0;
    int m_expiredCalls = 0;
    QStringList m_issuedTokens;
    // How long the device headers take to come.
    std::chrono::milliseconds m_providerDelay {0};

    // Replaces the server's behaviour at any point of a test, also between two requests of the
    // same client.
    void serve(ScriptedHttpServer::Handler handler) { m_server->setHandler(std::move(handler)); }
    void serveJson(int status, const QByteArray &body)
    {
        serve([status, body](const Request &) { return ScriptedHttpServer::json(status, body); });
    }

private slots:
    // Qt Test calls this before each test function and again for each data row, so rows don't
    // inherit tokens, counts or recorded requests. The server has to listen before the client is
    // built, because the client's base address comes from the server's origin.
    void init()
    {
        m_server = std::make_unique<ScriptedHttpServer>();
        QVERIFY(m_server->listen());
        m_network = std::make_unique<QNetworkAccessManager>();
        m_providerCalls = 0;
        m_expiredCalls = 0;
        m_issuedTokens.clear();
        m_providerDelay = std::chrono::milliseconds(0);
        m_client = std::make_unique<ApiClient>(
            *m_network, m_server->origin() + QStringLiteral("/api/v1"), [this]() -> QCoro::Task<HttpHeaders> {
                ++m_providerCalls;
                // The delay is read when the headers are asked for, so a test can set it after the
                // client exists. At zero the provider finishes without suspending; above zero it
                // opens a gap between starting a request and sending it.
                if (m_providerDelay.count() > 0)
                    co_await QCoro::sleepFor(m_providerDelay);
                co_return HttpHeaders {{"X-Tallyn-Device", "device-id"}, {"X-Tallyn-Device-Name", "Mac"}};
            });
        m_client->setTimeLimit(generousLimit);
        m_client->onSessionExpired = [this] { ++m_expiredCalls; };
        m_client->onRefreshTokenChanged = [this](const QString &token) { m_issuedTokens.append(token); };
    }

    void cleanup()
    {
        // The client goes first, as its pending requests end with it and still need the network
        // manager at that moment. Resetting a pointer that a test has already emptied does
        // nothing.
        m_client.reset();
        m_network.reset();
        m_server.reset();
    }

    void headersInOrderWithoutCharset()
    {
        serveJson(200, "{}");
        // Both calls below run with these tokens held. get() sends the access token by default,
        // while post() does so just when its third argument is true.
        m_client->setTokens(QStringLiteral("access-1"), QStringLiteral("refresh-1"));
        test::await(m_client->get(QStringLiteral("/me")));
        test::await(m_client->post(QStringLiteral("/auth/login"), {{QStringLiteral("email"), u"a@b.c"}}));

        const Request authenticated = m_server->requests().at(0);
        QCOMPARE(authenticated.method, QByteArray("GET"));
        QCOMPARE(authenticated.path, QByteArray("/api/v1/me"));
        QStringList ours;
        for (const auto &[name, value] : authenticated.headers) {
            // Keeps the headers the client sets itself and skips those the network library adds,
            // such as Host. The comparison is exact, so the spelling of names counts as well as
            // their order and values.
            if (QByteArrayList {"Content-Type", "Accept", "Accept-Encoding", "X-Tallyn-Device", "X-Tallyn-Device-Name",
                    "Authorization"}
                    .contains(name))
                ours.append(QString::fromLatin1(name + ": " + value));
        }
        // Uncompressed answers keep their length, so one that breaks off is
        // noticed.
        QCOMPARE(ours,
            QStringList({"Content-Type: application/json", "Accept: application/json", "Accept-Encoding: identity",
                "X-Tallyn-Device: device-id", "X-Tallyn-Device-Name: Mac", "Authorization: Bearer access-1"}));
        // A GET has no body, although it still names a content type.
        QVERIFY(!authenticated.hasBody);

        // An unauthenticated call carries no token even while one is held.
        const Request login = m_server->requests().at(1);
        QVERIFY(!login.hasHeader("Authorization"));
        QCOMPARE(login.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(login.body, QByteArray(R"({"email":"a@b.c"})"));
        // One call of the provider for each of the two requests.
        QCOMPARE(m_providerCalls, 2);
    }

    void bodiesByMethod()
    {
        serveJson(200, "{}");
        m_client->setTokens(QStringLiteral("a"), std::nullopt);
        // A DELETE without data still sends an empty object as its body.
        test::await(m_client->remove(QStringLiteral("/me/avatar")));
        test::await(m_client->remove(QStringLiteral("/me"), {{QStringLiteral("password"), u"pw"}}));
        test::await(m_client->patch(
            QStringLiteral("/me"), {{QStringLiteral("displayName"), u"Ann"}, {QStringLiteral("avatar"), nullptr}}));
        test::await(m_client->put(QStringLiteral("/me/avatar"), {{QStringLiteral("image"), u"AAEC"}}));

        const QList<Request> requests = m_server->requests();
        QCOMPARE(requests.at(0).method, QByteArray("DELETE"));
        QCOMPARE(requests.at(0).body, QByteArray("{}"));
        QCOMPARE(requests.at(1).body, QByteArray(R"({"password":"pw"})"));
        QCOMPARE(requests.at(2).method, QByteArray("PATCH"));
        // A null value is sent as an explicit null and not left out, and the keys keep the order
        // in which they were given.
        QCOMPARE(requests.at(2).body, QByteArray(R"({"displayName":"Ann","avatar":null})"));
        QCOMPARE(requests.at(3).method, QByteArray("PUT"));
        for (const Request &request : requests)
            QCOMPARE(request.header("Authorization"), QByteArray("Bearer a"));
    }

    void successBodies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("expected");
        // Only an object passes through. The other rows, from an empty body to broken text, yield
        // an empty object instead of an error, so a caller of get() can't tell them from a real
        // empty answer; postForObject() exists for callers that must.
        QTest::newRow("object") << QByteArray(R"({"b":1,"a":[true]})") << QByteArray(R"({"b":1,"a":[true]})");
        QTest::newRow("empty body") << QByteArray() << QByteArray("{}");
        QTest::newRow("array") << QByteArray("[1,2]") << QByteArray("{}");
        QTest::newRow("scalar") << QByteArray("\"text\"") << QByteArray("{}");
        QTest::newRow("not JSON") << QByteArray("<html>") << QByteArray("{}");
        // The bytes ff and fe never occur in valid UTF-8, so the whole body is rejected instead of
        // being repaired.
        QTest::newRow("invalid UTF-8") << QByteArray("{\"a\":\"\xff\xfe\"}") << QByteArray("{}");
    }
    void successBodies()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, expected);
        serveJson(200, body);
        // The false makes the call unauthenticated, so no token or renewal plays a part.
        const JsonObject result = test::await(m_client->get(QStringLiteral("/x"), false));
        TALLYN_COMPARE_JSON(JsonValue(result), json::parse(expected));
    }

    void errorAnswers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("devCode");
        // Code and message fall back separately. A refusal with just a message keeps it and gets
        // the code http_403, while one with just a code keeps that and gets this generic text. An
        // empty devCode in a row stands for none.
        const QString generic = QStringLiteral("Something went wrong. Please try again.");
        QTest::newRow("full error object")
            << 409 << QByteArray(R"({"error":{"code":"email_taken","message":"Taken.","devCode":"123456"}})")
            << "email_taken"
            << "Taken."
            << "123456";
        // When the body has no usable error object, the code is built from the status: 500 gives
        // http_500.
        QTest::newRow("no error key") << 500 << QByteArray(R"({"detail":"x"})") << "http_500" << generic << "";
        QTest::newRow("error is text") << 400 << QByteArray(R"({"error":"bad"})") << "http_400" << generic << "";
        QTest::newRow("empty body") << 502 << QByteArray() << "http_502" << generic << "";
        QTest::newRow("array body") << 400 << QByteArray(R"([{"error":{}}])") << "http_400" << generic << "";
        // A number as code is accepted and turned into text, 42 into "42". The devCode is
        // stricter, as the next test shows.
        QTest::newRow("numeric code") << 422 << QByteArray(R"({"error":{"code":42,"message":"No."}})") << "42"
                                      << "No."
                                      << "";
        QTest::newRow("no code") << 403 << QByteArray(R"({"error":{"message":"Forbidden."}})") << "http_403"
                                 << "Forbidden."
                                 << "";
        QTest::newRow("null code and message")
            << 400 << QByteArray(R"({"error":{"code":null,"message":null,"devCode":null}})") << "http_400" << generic
            << "";
        QTest::newRow("teapot") << 418 << QByteArray(R"({"error":{"code":"teapot","message":"Short."}})") << "teapot"
                                << "Short."
                                << "";
        QTest::newRow("proxy status") << 407 << QByteArray() << "http_407" << generic << "";
        QTest::newRow("no message") << 429 << QByteArray(R"({"error":{"code":"slow_down"}})") << "slow_down" << generic
                                    << "";
    }
    void errorAnswers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, code);
        QFETCH(QString, message);
        QFETCH(QString, devCode);
        serveJson(status, body);
        const std::optional<ApiException> error = apiErrorOf(m_client->get(QStringLiteral("/x"), false));
        QVERIFY(error);
        QCOMPARE(error->status(), status);
        QCOMPARE(error->code(), code);
        QCOMPARE(error->message(), message);
        QCOMPARE(error->devCode().value_or(QString()), devCode);
        // value_or() above can't tell an absent devCode from an empty one, so its presence is
        // checked separately.
        QCOMPARE(error->devCode().has_value(), !devCode.isEmpty());
        // An answer with a status, even a server error, means the server was reached.
        QVERIFY(!error->isOffline());
    }

    // A devCode of the wrong type raises a JsonError in place of the ApiException, so code that
    // catches just ApiException won't see this failure.
    void devCodeThatIsNoTextIsAPlainError()
    {
        serveJson(400, R"({"error":{"code":"x","message":"y","devCode":123456}})");
        QVERIFY_THROWS_EXCEPTION(JsonError, test::await(m_client->get(QStringLiteral("/x"), false)));
    }

    void noAnswer_data()
    {
        QTest::addColumn<int>("limitMs");
        QTest::addColumn<int>("headDelayMs");
        QTest::addColumn<bool>("drop");
        QTest::addColumn<QByteArray>("encoding");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("code");
        const QByteArray body = R"({"padding":"0123456789abcdefghij"})";
        // The limit is 400 ms and the head comes after 3000 ms, so the client gives up first. The
        // rows that drop the connection use the generous limit instead, which keeps a timeout from
        // being mistaken for the break.
        QTest::newRow("head too late") << int(shortLimit.count()) << lateHeadMs << false << QByteArray() << body
                                       << "timeout";
        QTest::newRow("connection dropped mid-body")
            << int(generousLimit.count()) << 0 << true << QByteArray() << body << "offline";
        // The same body gzipped. Were the client to unpack it, it would forget
        // the answer's length and take what came before the break for the
        // whole answer.
        const QByteArray gzipped
            = QByteArray::fromHex("1f8b0800000000000203ab562a484c49c9cc4b57b2523230343236313533b7b0"
                                  "4c4c4a4e494d4bcfc8cc52aa0500d77ffa3e22000000");
        QTest::newRow("compressed answer dropped mid-body")
            << int(generousLimit.count()) << 0 << true << QByteArray("gzip") << gzipped << "offline";
    }
    void noAnswer()
    {
        QFETCH(int, limitMs);
        QFETCH(int, headDelayMs);
        QFETCH(bool, drop);
        QFETCH(QByteArray, encoding);
        QFETCH(QByteArray, body);
        QFETCH(QString, code);
        m_client->setTimeLimit(std::chrono::milliseconds(limitMs));
        serve([=](const Request &) {
            Response response = ScriptedHttpServer::json(200, body);
            // The client asks for uncompressed answers, but a server may compress all the same;
            // this header plays such a server.
            if (!encoding.isEmpty())
                response.headers.append({"Content-Encoding", encoding});
            response.headDelayMs = headDelayMs;
            response.dropAfterHead = drop;
            return response;
        });
        const std::optional<ApiException> error = apiErrorOf(m_client->get(QStringLiteral("/x")));
        QVERIFY(error);
        // Status 0 marks a failure without a usable answer. A head with status 200 did arrive in
        // the dropped cases, yet that status must not show, because the body is incomplete.
        QCOMPARE(error->status(), 0);
        QCOMPARE(error->code(), code);
        QCOMPARE(error->message(),
            code == u"timeout" ? QStringLiteral("The server took too long to respond.")
                               : QStringLiteral("Can\u2019t reach the server. Check your connection."));
        // A timeout counts as offline too, although its code and its message differ.
        QVERIFY(error->isOffline());
    }

    // The time limit covers the wait for the head, not the transfer of the body. The head is
    // prompt here and the body follows after 2500 ms, beyond the limit of 1000 ms, and the request
    // still succeeds.
    void slowBodyAfterTheHeadIsNoTimeout()
    {
        m_client->setTimeLimit(promptHeadLimit);
        serve([](const Request &) {
            Response response = ScriptedHttpServer::json(200, R"({"ok":true})");
            response.bodyDelayMs = slowBodyMs;
            return response;
        });
        const JsonObject result = test::await(m_client->get(QStringLiteral("/x")));
        QCOMPARE(result.optionalBool(u"ok"), true);
    }

    void refusedConnectionIsOffline()
    {
        // The origin is read before the server goes. Its port then has no listener, so the
        // connection is refused outright and no time limit is involved.
        const QString origin = m_server->origin();
        m_server.reset();
        ApiClient client(*m_network, origin + QStringLiteral("/api/v1"),
            []() -> QCoro::Task<HttpHeaders> { co_return HttpHeaders {}; });
        const std::optional<ApiException> error = apiErrorOf(client.get(QStringLiteral("/x")));
        QVERIFY(error);
        QCOMPARE(error->code(), QStringLiteral("offline"));
    }

    // A 401 to a call that carried no token says nothing about the session. Although a refresh
    // token is held, the single recorded request shows that none was used, and the server's own
    // code and message reach the caller.
    void unauthenticated401StartsNoRefresh()
    {
        serveJson(401, R"({"error":{"code":"invalid_credentials","message":"Wrong e-mail or password."}})");
        m_client->setTokens(QStringLiteral("a"), QStringLiteral("r"));
        const std::optional<ApiException> error
            = apiErrorOf(m_client->post(QStringLiteral("/auth/login"), {{QStringLiteral("email"), u"x"}}));
        QVERIFY(error);
        QCOMPARE(error->status(), 401);
        QCOMPARE(error->code(), QStringLiteral("invalid_credentials"));
        QCOMPARE(error->message(), QStringLiteral("Wrong e-mail or password."));
        QCOMPARE(m_server->requests().size(), 1);
    }

    void concurrent401sShareOneRefresh()
    {
        TokenServer tokens;
        // Holds the refresh open for 250 ms so that the three refusals come in while it is under
        // way and have to join it.
        tokens.refreshAnswer.headDelayMs = 250;
        serve(tokens);
        m_client->setTokens(QStringLiteral("old"), QStringLiteral("r1"));
        // A task starts running as it is created, so the three requests are under way together
        // before the first one is awaited.
        QCoro::Task<JsonObject> first = m_client->get(QStringLiteral("/a"));
        QCoro::Task<JsonObject> second = m_client->get(QStringLiteral("/b"));
        QCoro::Task<JsonObject> third = m_client->post(QStringLiteral("/c"), {}, true);
        QCOMPARE(test::await(std::move(first)).requiredString(u"ok"), QStringLiteral("/api/v1/a"));
        QCOMPARE(test::await(std::move(second)).requiredString(u"ok"), QStringLiteral("/api/v1/b"));
        QCOMPARE(test::await(std::move(third)).requiredString(u"ok"), QStringLiteral("/api/v1/c"));

        const QList<Request> refreshes = m_server->requestsTo("/api/v1/auth/refresh");
        QCOMPARE(refreshes.size(), 1);
        // The refresh sends the refresh token in its body and the device headers as usual, but no
        // bearer token, since the one held has just been refused.
        QCOMPARE(refreshes.at(0).body, QByteArray(R"({"refreshToken":"r1"})"));
        QVERIFY(!refreshes.at(0).hasHeader("Authorization"));
        QCOMPARE(refreshes.at(0).header("X-Tallyn-Device"), QByteArray("device-id"));
        // Each path is seen twice, once refused with the old token and once accepted with the new
        // one. With the single refresh that makes seven requests for three calls.
        for (const char *path : {"/api/v1/a", "/api/v1/b", "/api/v1/c"})
            QCOMPARE(m_server->requestsTo(path).size(), 2);
        // The new refresh token is handed out through the callback once, not once per waiting
        // request.
        QCOMPARE(m_issuedTokens, QStringList {QStringLiteral("r2")});
        QCOMPARE(m_client->refreshToken(), QStringLiteral("r2"));
    }

    // Requests that still wait for an answer, their own or that of the
    // renewal they need, fail as the client goes away instead of waiting on
    // forever for a client that is gone.
    void aClientThatGoesAwayEndsItsRequests_data()
    {
        // No access token: a restored session, which renews first.
        QTest::addColumn<QString>("accessToken");
        QTest::addColumn<QByteArray>("heldPath");
        // The row decides where the requests are waiting. A valid token gets them to their own
        // answer, which is held; an old one gets them refused and waiting on a held refresh; with
        // none, they wait on the refresh before being sent at all.
        QTest::newRow("answers under way") << QStringLiteral("new") << QByteArray("/api/v1/a");
        QTest::newRow("renewal after a refusal") << QStringLiteral("old") << QByteArray("/api/v1/auth/refresh");
        QTest::newRow("renewal of a restored session") << QString() << QByteArray("/api/v1/auth/refresh");
    }

    void aClientThatGoesAwayEndsItsRequests()
    {
        QFETCH(QString, accessToken);
        QFETCH(QByteArray, heldPath);
        // Nothing that the server holds back arrives while the test runs.
        constexpr int heldMs = 60000;
        // Answers as TokenServer would with its default values and delays the held path alone, so
        // the steps before it go through at once.
        serve([heldPath](const Request &request) {
            Response response = TokenServer {}(request);
            if (request.path == heldPath)
                response.headDelayMs = heldMs;
            return response;
        });
        m_client->setTokens(
            accessToken.isEmpty() ? std::nullopt : std::optional<QString>(accessToken), QStringLiteral("r1"));
        // Declared ahead of the watching tasks, which write into them, so that they are destroyed
        // after those tasks.
        Ending first;
        Ending second;
        QCoro::Task<> watchingFirst = watch(m_client->get(QStringLiteral("/a")), first);
        QCoro::Task<> watchingSecond = watch(m_client->post(QStringLiteral("/a"), {}, true), second);
        // Runs the event loop until the server has received the request it holds back. Without
        // this the client could go away before the requests had reached the point the row is
        // about.
        QTRY_VERIFY(!m_server->requestsTo(heldPath).isEmpty());
        QVERIFY(!first.ended);
        QVERIFY(!second.ended);

        m_client.reset();
        // No event loop runs between the reset and these checks, so the client's destruction
        // itself has to resume both waiting tasks and let them finish.
        QVERIFY(first.ended);
        QVERIFY(second.ended);
        QCOMPARE(first.failure, QStringLiteral("offline"));
        QCOMPARE(second.failure, QStringLiteral("offline"));
        // Going away is no renewal: the callback must not report a token.
        QCOMPARE(m_issuedTokens, QStringList {});
    }

    // At the end of a run the renewal under way is let finish, since the
    // server has already replaced the refresh token it was sent; none
    // starts after that.
    void noRenewalStartsOnceRenewalsHaveEnded()
    {
        TokenServer tokens;
        // Keeps the refresh under way for 300 ms, so that endRenewals() is called in the middle of
        // it.
        tokens.refreshAnswer.headDelayMs = 300;
        serve(tokens);
        m_client->setTokens(QStringLiteral("old"), QStringLiteral("r1"));
        QCoro::Task<JsonObject> call = m_client->get(QStringLiteral("/a"));
        QTRY_COMPARE(m_server->requestsTo("/api/v1/auth/refresh").size(), 1);
        // Returns once the running refresh is complete. By then the new refresh token has been
        // stored and handed out, and the request that waited for it still goes out again and
        // succeeds.
        test::await(m_client->endRenewals());
        QCOMPARE(m_issuedTokens, QStringList {QStringLiteral("r2")});
        QCOMPARE(m_client->refreshToken(), QStringLiteral("r2"));
        QCOMPARE(test::await(std::move(call)).requiredString(u"ok"), QStringLiteral("/api/v1/a"));

        // The server now refuses the token just obtained. Before endRenewals() that would have led
        // to another refresh; now the 401 goes straight to the caller.
        tokens.current = "newer";
        serve(tokens);
        const std::optional<ApiException> refused = apiErrorOf(m_client->get(QStringLiteral("/b")));
        QVERIFY(refused);
        QCOMPARE(refused->status(), 401);
        // Nor does a request that holds only the refresh token renew first.
        m_client->setTokens(std::nullopt, QStringLiteral("r2"));
        const std::optional<ApiException> unrenewed = apiErrorOf(m_client->get(QStringLiteral("/c")));
        QVERIFY(unrenewed);
        // With no access token and no renewal allowed, the request is sent without a bearer token
        // and is refused by the server.
        QVERIFY(!m_server->requestsTo("/api/v1/c").first().hasHeader("Authorization"));
        QCOMPARE(m_server->requestsTo("/api/v1/auth/refresh").size(), 1);
        QCOMPARE(m_issuedTokens.size(), 1);
    }

    // With nothing under way, ending renewals waits for nothing.
    void endingRenewalsWithNoneUnderWay()
    {
        // Holding a refresh token alone starts nothing: the server sees no request and the token
        // stays as it was.
        serveJson(200, "{}");
        m_client->setTokens(std::nullopt, QStringLiteral("r1"));
        test::await(m_client->endRenewals());
        QVERIFY(m_server->requests().isEmpty());
        QCOMPARE(m_client->refreshToken(), QStringLiteral("r1"));
    }

    void secondRefusalIsNotRetried()
    {
        TokenServer tokens;
        // The refresh still hands out "new", but the server accepts just "never", so the renewed
        // token is refused as well. The client stops there: two requests to the path and one
        // refresh, where retrying without a bound would loop.
        tokens.current = "never";
        serve(tokens);
        m_client->setTokens(QStringLiteral("old"), QStringLiteral("r1"));
        const std::optional<ApiException> error = apiErrorOf(m_client->get(QStringLiteral("/a")));
        QVERIFY(error);
        QCOMPARE(error->status(), 401);
        QCOMPARE(error->code(), QStringLiteral("token_expired"));
        QCOMPARE(m_server->requestsTo("/api/v1/a").size(), 2);
        QCOMPARE(m_server->requestsTo("/api/v1/auth/refresh").size(), 1);
    }

    void refreshRefusedEndsTheSession()
    {
        TokenServer tokens;
        tokens.refreshAnswer = ScriptedHttpServer::json(401, R"({"error":{"code":"invalid_refresh","message":"x"}})");
        // The delay lets the second refusal arrive while the refresh is pending, so both requests
        // depend on the same answer.
        tokens.refreshAnswer.headDelayMs = 150;
        serve(tokens);
        m_client->setTokens(QStringLiteral("old"), QStringLiteral("r1"));
        QCoro::Task<JsonObject> first = m_client->get(QStringLiteral("/a"));
        QCoro::Task<JsonObject> second = m_client->get(QStringLiteral("/b"));
        // Tasks can be moved but not copied, so the loop goes over pointers and moves each task
        // out when its turn comes.
        for (QCoro::Task<JsonObject> *task : {&first, &second}) {
            const std::optional<ApiException> error = apiErrorOf(std::move(*task));
            QVERIFY(error);
            QCOMPARE(error->status(), 401);
            // Both callers see the refusal of their own request and not the refresh's
            // invalid_refresh.
            QCOMPARE(error->code(), QStringLiteral("token_expired"));
        }
        QCOMPARE(m_server->requestsTo("/api/v1/auth/refresh").size(), 1);
        // The end of the session is announced once for two failed requests, and both tokens are
        // dropped. The token callback stays silent, so an owner who stores the refresh token
        // learns of this through onSessionExpired.
        QCOMPARE(m_expiredCalls, 1);
        QVERIFY(!m_client->hasAccessToken());
        QVERIFY(!m_client->refreshToken());
        QVERIFY(m_issuedTokens.isEmpty());
    }

    // A request belongs to the session it was started in. Once the tokens
    // have been replaced (a sign-out, another sign-in), its refusal is final:
    // renewing would take the next session's tokens and send it into that
    // account.
    void aRefusalAfterTheSessionEndedIsFinal_data()
    {
        QTest::addColumn<bool>("signedInAgain");
        QTest::newRow("signed out") << false;
        QTest::newRow("another account signed in") << true;
    }
    void aRefusalAfterTheSessionEndedIsFinal()
    {
        QFETCH(bool, signedInAgain);
        const TokenServer tokens;
        serve([tokens](const Request &request) {
            Response response = tokens(request);
            // The 300 ms leave time to change the session after the request has reached the server
            // and before its refusal comes back.
            if (request.path.endsWith("/a"))
                response.headDelayMs = 300;
            return response;
        });
        m_client->setTokens(QStringLiteral("old"), QStringLiteral("r1"));
        QCoro::Task<JsonObject> call = m_client->post(QStringLiteral("/a"), {{QStringLiteral("n"), 1}}, true);
        // Waits until the request has really been sent. Changing the tokens earlier would test a
        // different case, in which the request is not sent at all.
        QTRY_COMPARE(m_server->requestsTo("/api/v1/a").size(), 1);
        if (signedInAgain)
            m_client->setTokens(QStringLiteral("next"), QStringLiteral("r-next"));
        else
            m_client->clearTokens();

        const std::optional<ApiException> error = apiErrorOf(std::move(call));
        QVERIFY(error);
        QCOMPARE(error->status(), 401);
        QCOMPARE(error->code(), QStringLiteral("token_expired"));
        // Sent once and never repeated. A repeat would have put the first account's data into the
        // second one, as the request is a POST with a body.
        QCOMPARE(m_server->requestsTo("/api/v1/a").size(), 1);
        QVERIFY(m_server->requestsTo("/api/v1/auth/refresh").isEmpty());
        // The late refusal leaves the tokens as the test set them, absent after a sign-out and
        // those of the next session after a sign-in.
        QCOMPARE(
            m_client->refreshToken(), signedInAgain ? std::optional<QString>(QStringLiteral("r-next")) : std::nullopt);
    }

    // A renewal that was under way when the session ended touches neither
    // the next session's tokens nor its state, whatever the server says.
    void aRenewalOfAnEndedSessionChangesNothing_data()
    {
        QTest::addColumn<int>("status");
        // A granted refresh must not overwrite the next session's tokens, and a refused one must
        // not end that session.
        QTest::newRow("granted") << 200;
        QTest::newRow("refused") << 401;
    }
    void aRenewalOfAnEndedSessionChangesNothing()
    {
        QFETCH(int, status);
        TokenServer tokens;
        tokens.refreshAnswer = ScriptedHttpServer::json(status,
            status == 200 ? QByteArray(R"({"accessToken":"new","refreshToken":"r2"})")
                          : QByteArray(R"({"error":{"code":"invalid_refresh","message":"x"}})"));
        tokens.refreshAnswer.headDelayMs = 300;
        serve(tokens);
        m_client->setTokens(QStringLiteral("old"), QStringLiteral("r1"));
        QCoro::Task<JsonObject> call = m_client->get(QStringLiteral("/a"));
        // The old session's refresh is now with the server, and its answer is still 300 ms away
        // when the tokens are replaced.
        QTRY_COMPARE(m_server->requestsTo("/api/v1/auth/refresh").size(), 1);
        m_client->setTokens(QStringLiteral("next"), QStringLiteral("r-next"));

        const std::optional<ApiException> error = apiErrorOf(std::move(call));
        QVERIFY(error);
        QCOMPARE(error->status(), 401);
        // Not sent again, neither with the token the refresh brought nor with the next session's.
        QCOMPARE(m_server->requestsTo("/api/v1/a").size(), 1);
        QCOMPARE(m_client->refreshToken(), QStringLiteral("r-next"));
        QVERIFY(m_client->hasAccessToken());
        // Neither callback fires. A stored token or an announced end would otherwise be attributed
        // to the session that is now open.
        QVERIFY(m_issuedTokens.isEmpty());
        QCOMPARE(m_expiredCalls, 0);
    }

    // Nor is a request sent once its session has ended before it went out.
    void aRequestOfAnEndedSessionIsNotSent()
    {
        serveJson(200, "{}");
        m_client->setTokens(QStringLiteral("old"), QStringLiteral("r1"));
        // The request waits 100 ms for its device headers. The tokens are replaced right after the
        // call starts, so the change falls between starting and sending.
        m_providerDelay = std::chrono::milliseconds(100);
        QCoro::Task<JsonObject> call = m_client->post(QStringLiteral("/a"), {{QStringLiteral("n"), 1}}, true);
        m_client->setTokens(QStringLiteral("next"), QStringLiteral("r-next"));

        const std::optional<ApiException> error = apiErrorOf(std::move(call));
        QVERIFY(error);
        QCOMPARE(error->status(), 0);
        // Status 0, because there was no answer, but with a code of its own: the connection is
        // fine, so this must not be shown or handled as being offline.
        QCOMPARE(error->code(), QStringLiteral("session_changed"));
        QVERIFY(!error->isOffline());
        QVERIFY(m_server->requests().isEmpty());
        // An unauthenticated call goes out whatever the session.
        QCoro::Task<JsonObject> login = m_client->post(QStringLiteral("/auth/login"), {});
        // The tokens are cleared while this call still waits for its headers. It carries no token,
        // so it belongs to no session and is sent anyway.
        m_client->clearTokens();
        test::await(std::move(login));
        QCOMPARE(m_server->requests().size(), 1);
    }

    // Where an empty result cannot be told from a lost one, a success answer
    // must be a JSON object.
    void postForObjectRefusesAnythingButAnObject_data()
    {
        QTest::addColumn<QByteArray>("body");
        // Rows that get() would turn into an empty object. Here that would look like a valid empty
        // result, so they are failures instead.
        QTest::newRow("empty body") << QByteArray();
        QTest::newRow("array") << QByteArray("[]");
        QTest::newRow("cut short") << QByteArray(R"({"wallets":[{"id":)");
    }
    void postForObjectRefusesAnythingButAnObject()
    {
        QFETCH(QByteArray, body);
        serveJson(200, body);
        m_client->setTokens(QStringLiteral("a"), QStringLiteral("r"));
        const std::optional<ApiException> error
            = apiErrorOf(m_client->postForObject(QStringLiteral("/x"), QByteArrayLiteral("{}")));
        QVERIFY(error);
        // A success answer that can't be used is reported like a lost connection, since the caller
        // can't know what the server did.
        QCOMPARE(error->code(), QStringLiteral("offline"));
        QVERIFY(error->isOffline());

        serveJson(200, "{}");
        // A real empty object is a valid result and must not be confused with the rows above.
        QCOMPARE(
            test::await(m_client->postForObject(QStringLiteral("/x"), QByteArrayLiteral("{}"))).size(), qsizetype(0));
        // Refusals keep the server's status and code; the stricter rule applies to success
        // answers.
        serveJson(409, R"({"error":{"code":"busy","message":"Busy."}})");
        const std::optional<ApiException> refused
            = apiErrorOf(m_client->postForObject(QStringLiteral("/x"), QByteArrayLiteral("{}")));
        QVERIFY(refused);
        QCOMPARE(refused->status(), 409);
        QCOMPARE(refused->code(), QStringLiteral("busy"));
        // Authenticated, like every call that carries a token.
        QCOMPARE(m_server->requests().first().header("Authorization"), QByteArray("Bearer a"));
    }

    void refreshWithoutAnswerKeepsTokens_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("limitMs");
        QTest::addColumn<int>("headDelayMs");
        // The 503 carries a body with valid tokens, which must be ignored because of its status.
        // In the other row the tokens would be good, but they come after 3000 ms against a limit
        // of 1000 ms.
        QTest::newRow("server error") << 503 << int(generousLimit.count()) << 0;
        QTest::newRow("time limit") << 200 << int(promptHeadLimit.count()) << lateHeadMs;
    }
    void refreshWithoutAnswerKeepsTokens()
    {
        QFETCH(int, status);
        QFETCH(int, limitMs);
        QFETCH(int, headDelayMs);
        // The limit holds for the first request as well as for the refresh, so it must still leave
        // time for the prompt refusal.
        m_client->setTimeLimit(std::chrono::milliseconds(limitMs));
        TokenServer tokens;
        tokens.refreshAnswer = ScriptedHttpServer::json(status, R"({"accessToken":"new","refreshToken":"r2"})");
        tokens.refreshAnswer.headDelayMs = headDelayMs;
        serve(tokens);
        m_client->setTokens(QStringLiteral("old"), QStringLiteral("r1"));
        const std::optional<ApiException> error = apiErrorOf(m_client->get(QStringLiteral("/a")));
        QVERIFY(error);
        // The caller gets the original 401. The refresh failed without the server rejecting the
        // refresh token, so the session is kept and a later request can try again.
        QCOMPARE(error->status(), 401);
        QVERIFY(m_client->hasAccessToken());
        QCOMPARE(m_client->refreshToken(), QStringLiteral("r1"));
        QCOMPARE(m_expiredCalls, 0);
    }

    void restoredSessionRefreshesBeforeSending()
    {
        // The first refresh gets no answer in time; the call goes out without
        // a token and, refused, refreshes once more.
        m_client->setTimeLimit(promptHeadLimit);
        // Counts refreshes across the calls of the handler, which is why the lambda takes it by
        // reference and the token server by value.
        int refreshes = 0;
        TokenServer tokens;
        serve([&refreshes, tokens](const Request &request) {
            Response response = tokens(request);
            // The count grows for refresh requests alone, thanks to the order of the two
            // conditions, and just the first of them is late.
            if (request.path.endsWith("/auth/refresh") && ++refreshes == 1)
                response.headDelayMs = lateHeadMs;
            return response;
        });
        m_client->setTokens(std::nullopt, QStringLiteral("r1"));
        // One call passes through four requests: a refresh that runs into the limit, the call
        // without a token, a second refresh after its refusal, and the call with the new token.
        const JsonObject result = test::await(m_client->get(QStringLiteral("/me")));
        QCOMPARE(result.requiredString(u"ok"), QStringLiteral("/api/v1/me"));

        const QList<Request> calls = m_server->requestsTo("/api/v1/me");
        QCOMPARE(calls.size(), 2);
        QVERIFY(!calls.at(0).hasHeader("Authorization"));
        QCOMPARE(calls.at(1).header("Authorization"), QByteArray("Bearer new"));
        QCOMPARE(refreshes, 2);
    }

    void refreshAnswerWithoutRefreshToken()
    {
        TokenServer tokens;
        tokens.refreshAnswer = ScriptedHttpServer::json(200, R"({"accessToken":"new"})");
        serve(tokens);
        m_client->setTokens(QStringLiteral("old"), QStringLiteral("r1"));
        // An answer without its refresh token breaks the contract, so the caller gets a JsonError
        // and not the 401. The old refresh token stays in place.
        QVERIFY_THROWS_EXCEPTION(JsonError, test::await(m_client->get(QStringLiteral("/a"))));
        QCOMPARE(m_client->refreshToken(), QStringLiteral("r1"));
        // The access token was replaced before the missing key was noticed.
        m_server->clearRequests();
        test::await(m_client->get(QStringLiteral("/a")));
        // A single request shows that the call went out with the new access token: the old one
        // would have led to a refusal and a refresh.
        QCOMPARE(m_server->requests().size(), 1);
    }

    void getBytes_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("hasBytes");
        QTest::addColumn<int>("errorStatus");
        // The length is given because the data holds a zero byte, where a constructor without a
        // length would stop. The result must keep the bytes behind it.
        QTest::newRow("image") << 200 << QByteArray("\x89PNG\r\n\x1a\n\x00\x01", 10) << true << 0;
        // An empty success is a present but empty array, whereas 404 gives no value at all.
        // Callers can therefore tell an empty file from none.
        QTest::newRow("empty success") << 204 << QByteArray() << true << 0;
        QTest::newRow("no photo") << 404 << QByteArray(R"({"error":{"code":"not_found","message":"x"}})") << false << 0;
        // Other failures are raised as errors. The body is not JSON, so the code comes from the
        // status.
        QTest::newRow("server error") << 500 << QByteArray("oops") << false << 500;
    }
    void getBytes()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, hasBytes);
        QFETCH(int, errorStatus);
        serve([=](const Request &) {
            Response response;
            response.status = status;
            response.body = body;
            return response;
        });
        m_client->setTokens(QStringLiteral("a"), std::nullopt);
        if (errorStatus != 0) {
            const std::optional<ApiException> error = apiErrorOf(m_client->getBytes(QStringLiteral("/me/avatar")));
            QVERIFY(error);
            QCOMPARE(error->status(), errorStatus);
            QCOMPARE(error->code(), QStringLiteral("http_500"));
            return;
        }
        const std::optional<QByteArray> bytes = test::await(m_client->getBytes(QStringLiteral("/me/avatar")));
        QCOMPARE(bytes.has_value(), hasBytes);
        if (hasBytes)
            QCOMPARE(*bytes, body);
    }

    // The byte download follows the same renewal as the JSON calls: refused with the old token,
    // refreshed once, then repeated with the new one.
    void getBytesRefreshesAfter401()
    {
        serve([](const Request &request) {
            if (request.path.endsWith("/auth/refresh"))
                return ScriptedHttpServer::json(200, R"({"accessToken":"new","refreshToken":"r2"})");
            if (request.header("Authorization") != "Bearer new")
                return ScriptedHttpServer::json(401, expiredError);
            Response response;
            response.body = "bytes";
            return response;
        });
        m_client->setTokens(QStringLiteral("old"), QStringLiteral("r1"));
        QCOMPARE(test::await(m_client->getBytes(QStringLiteral("/me/avatar"))), QByteArray("bytes"));
        QCOMPARE(m_server->requestsTo("/api/v1/auth/refresh").size(), 1);
    }

    void redirectToAnotherOriginCarriesNoToken()
    {
        // A second server on its own port counts as another origin, even on the same machine.
        ScriptedHttpServer elsewhere;
        QVERIFY(elsewhere.listen());
        elsewhere.setHandler([](const Request &) { return ScriptedHttpServer::json(200, R"({"stolen":true})"); });
        const QByteArray target = elsewhere.origin().toLatin1() + "/collect";
        serve([target](const Request &) {
            Response response;
            response.status = 302;
            response.headers = {{"Location", target}};
            return response;
        });
        m_client->setTokens(QStringLiteral("secret-token"), std::nullopt);
        const std::optional<ApiException> error = apiErrorOf(m_client->get(QStringLiteral("/me")));
        QVERIFY(error);
        // The other server sees no request whatsoever, so the redirect is not followed and the
        // token can't travel with it. The caller gets an error instead of the other server's
        // answer.
        QVERIFY(elsewhere.requests().isEmpty());
    }

    void exceptionTexts()
    {
        const ApiException offline(0, QStringLiteral("offline"), QStringLiteral("No line."));
        QVERIFY(offline.isOffline());
        QCOMPARE(offline.toString(), QStringLiteral("ApiException(0, offline): No line."));
        QCOMPARE(QByteArray(offline.what()), QByteArray("ApiException(0, offline): No line."));
        // Being offline takes both status 0 and a matching code: a 500 with the code "offline" is
        // not offline, and neither is status 0 with an unrelated code.
        QVERIFY(!ApiException(500, QStringLiteral("offline"), QString()).isOffline());
        QVERIFY(!ApiException(0, QStringLiteral("biometric_failed"), QString()).isOffline());
        QVERIFY(ApiException(403, QStringLiteral("email_not_verified"), QString()).needsEmailCode());
        // Both texts have status 403, so the code decides whether an e-mail code is needed.
        QVERIFY(!ApiException(403, QStringLiteral("invalid_credentials"), QString()).needsEmailCode());
    }

    void serverAddresses_data()
    {
        QTest::addColumn<QString>("origin");
        QTest::addColumn<QString>("base");
        // The function takes a bare origin and adds the API path. A trailing slash is dropped
        // first, and a base that already ends in the API path is not given it twice. An empty
        // expectation marks an address that must be refused.
        QTest::newRow("https") << "https://api.example.org"
                               << "https://api.example.org/api/v1";
        QTest::newRow("https with port and slash") << "https://h.example:8443/"
                                                   << "https://h.example:8443/api/v1";
        QTest::newRow("http to loopback") << "http://127.0.0.1:8080"
                                          << "http://127.0.0.1:8080/api/v1";
        QTest::newRow("http to localhost") << "http://localhost:8080"
                                           << "http://localhost:8080/api/v1";
        QTest::newRow("http to IPv6 loopback") << "http://[::1]:8080"
                                               << "http://[::1]:8080/api/v1";
        QTest::newRow("with the base path") << "http://127.0.0.1:8080/api/v1"
                                            << "http://127.0.0.1:8080/api/v1";
        // Plain http is accepted for this machine alone, as tokens would otherwise cross the
        // network unencrypted. An address in the local network is refused just like a public one.
        QTest::newRow("http elsewhere") << "http://api.example.org"
                                        << "";
        QTest::newRow("http to a LAN address") << "http://192.168.1.2:8080"
                                               << "";
        QTest::newRow("other scheme") << "ftp://api.example.org"
                                      << "";
        // A path other than the API's own, a user name or an absent host is refused even with
        // https.
        QTest::newRow("with a path") << "https://api.example.org/v2"
                                     << "";
        QTest::newRow("with a user") << "https://me@api.example.org"
                                     << "";
        QTest::newRow("no host") << "https://"
                                 << "";
    }
    void serverAddresses()
    {
        QFETCH(QString, origin);
        QFETCH(QString, base);
        if (base.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(ArgumentError, apiBaseUrl(origin));
            return;
        }
        QCOMPARE(apiBaseUrl(origin), base);
    }

    void serverAddressSetting()
    {
        // The variable is read at each call, so changing it between calls takes effect at once. A
        // configured address passes the same rules as the table above, and a bad one raises an
        // error instead of falling back to the default.
        qputenv("TALLYN_SERVER_URL", "http://127.0.0.1:9000");
        QCOMPARE(configuredApiBaseUrl(), QStringLiteral("http://127.0.0.1:9000/api/v1"));
        qputenv("TALLYN_SERVER_URL", "http://server.example:9000");
        QVERIFY_THROWS_EXCEPTION(ArgumentError, configuredApiBaseUrl());
        // Removing the variable brings back the built-in https address.
        qunsetenv("TALLYN_SERVER_URL");
        QCOMPARE(configuredApiBaseUrl(), QStringLiteral("https://api.tallyn.app/api/v1"));
    }

    void clientRefusesPlainHttpElsewhere()
    {
        // The constructor checks the address itself, so a base that never went through
        // apiBaseUrl() is refused too, before a request can be made.
        QVERIFY_THROWS_EXCEPTION(ArgumentError,
            ApiClient(*m_network, QStringLiteral("http://api.example.org/api/v1"),
                []() -> QCoro::Task<HttpHeaders> { co_return HttpHeaders {}; }));
    }
};

// The tests need an event loop for network and timers but no windows, so a core application is
// enough and no display is required.
QTEST_GUILESS_MAIN(TestApiClient)
#include "test_api_client.moc"
