#include "base/json/json_reader.h"
#include "base/json/json_writer.h"
#include "base/network/api_client.h"
#include "base/network/api_exception.h"
#include "services/auth/auth_store.h"
#include "support/await_task.h"
#include "support/memory_preferences.h"
#include "support/memory_secret_store.h"
#include "support/scripted_biometrics.h"
#include "support/scripted_http_server.h"

#include <QNetworkAccessManager>
#include <QSignalSpy>
#include <QTest>

#include <map>
#include <memory>

using namespace tallyn;
using test::ScriptedHttpServer;
using Request = ScriptedHttpServer::Request;
using Response = ScriptedHttpServer::Response;

namespace {

// The tests seed and inspect the secure store under these keys directly, so they must equal the
// keys that AuthStore uses. A key that differed would let the checks that something is absent pass
// without testing anything.
const QString refreshKey = QStringLiteral("tallyn.refreshToken");
const QString userKey = QStringLiteral("tallyn.user");
const QString ownerKey = QStringLiteral("tallyn.dataOwner");
const QString lockKey = QStringLiteral("tallyn.appLock");
const QString biometricKey = QStringLiteral("tallyn.biometricLogin");

// The stamp is pasted in as raw JSON, so a text stamp must bring its own quotes: R"("s1")" gives
// "avatarUpdatedAt":"s1", while the default gives null. The order of the fields matters too,
// because tests compare this text byte for byte with what the store saves.
QByteArray userJson(int id, const QByteArray &stamp = "null")
{
    return R"({"id":)" + QByteArray::number(id) + R"(,"email":"u)" + QByteArray::number(id)
        + R"(@example.org","displayName":"User )" + QByteArray::number(id) + R"(","avatarUpdatedAt":)" + stamp + "}";
}

// The tokens follow from the id: user 7 gets the access token a7 and the refresh token r7. A test
// can therefore tell from a token alone whose session was stored or sent.
QByteArray signedIn(int id, const QByteArray &stamp = "null")
{
    return R"({"user":)" + userJson(id, stamp) + R"(,"accessToken":"a)" + QByteArray::number(id)
        + R"(","refreshToken":"r)" + QByteArray::number(id) + R"("})";
}

// Code and message are pasted in without escaping, so neither may contain a quote or a backslash.
QByteArray error(const char *code, const char *message)
{
    return QByteArray(R"({"error":{"code":")") + code + R"(","message":")" + message + R"("}})";
}

// Runs the task to its end and turns an ApiException into a value, so that a test can check its
// code, status and message. An empty result means that the task succeeded. Exceptions of other
// types, JsonError among them, pass through to the caller.
template <typename T> std::optional<ApiException> apiErrorOf(QCoro::Task<T> task)
{
    try {
        test::await(std::move(task));
    } catch (const ApiException &caught) {
        return caught;
    }
    return std::nullopt;
}

} // namespace

// Qt Test runs init before and cleanup after each test function, and again for each row of a
// data-driven one, so no row sees the stored values or scripted answers of another.
class TestAuthStore : public QObject {
    Q_OBJECT

private:
    // Answers by "METHOD /path"; anything unscripted is a 404.
    std::map<QByteArray, Response> m_answers;
    // The client and the store are built over the objects declared before them. Members are
    // destroyed in reverse order, so the store goes first, then what it was built on, and the
    // server last.
    std::unique_ptr<ScriptedHttpServer> m_server;
    std::unique_ptr<QNetworkAccessManager> m_network;
    std::unique_ptr<ApiClient> m_api;
    std::unique_ptr<test::MemorySecretStore> m_secrets;
    std::unique_ptr<test::ScriptedBiometrics> m_biometrics;
    std::unique_ptr<test::MemoryPreferences> m_preferences;
    std::unique_ptr<AuthStore> m_auth;

    // Replaces an earlier answer for the same route, which lets a test change the server's mind
    // halfway. The route leaves out the /api/v1 prefix, as in "GET /me".
    void answer(const QByteArray &route, int status, const QByteArray &body)
    {
        m_answers[route] = ScriptedHttpServer::json(status, body);
    }
    // The server filters by path only, and several methods share one path: GET, PATCH and DELETE
    // all go to /me. The method is therefore checked here. The result covers the requests since
    // the last clearRequests, in the order the server lists them.
    QList<Request> requests(const QByteArray &method, const QByteArray &path) const
    {
        QList<Request> out;
        for (const Request &request : m_server->requestsTo("/api/v1" + path)) {
            if (request.method == method)
                out.append(request);
        }
        return out;
    }
    // Signs user `id` in and lets the profile refresh that follows finish.
    void signIn(int id, const QByteArray &stamp = "null")
    {
        answer("POST /auth/login", 200, signedIn(id, stamp));
        answer("GET /me", 200, R"({"user":)" + userJson(id, stamp) + "}");
        // Counted before the login, because the login itself starts the refresh. Taken afterwards,
        // the count could already include the new request, and the wait for one more would run
        // out.
        const qsizetype before = requests("GET", "/me").size();
        test::await(m_auth->login(QStringLiteral("u@example.org"), QStringLiteral("pw")));
        QTRY_COMPARE(requests("GET", "/me").size(), before + 1);
        // The server counts the request as it arrives, which is before the client has handled the
        // answer. The pause lets the store take in the profile, so that its changed signal does
        // not fall into the test's next step.
        QTest::qWait(50);
    }
    // A new store over the same secure store and preferences, as at a restart.
    void restart()
    {
        // As at the program's end: what is under way fails while the store
        // that awaits it is still there.
        if (m_api)
            m_api->shutDown();
        // The old store must go before its client is replaced, since the assignment below destroys
        // the client that the store was built on.
        m_auth.reset();
        // The new client starts without tokens, as a new process would. Whatever session it gets
        // has to come from the secure store by way of restore.
        m_api = std::make_unique<ApiClient>(
            *m_network, m_server->origin() + QStringLiteral("/api/v1"), []() -> QCoro::Task<HttpHeaders> {
                co_return HttpHeaders {{"X-Tallyn-Device", "d"}};
            });
        m_auth = std::make_unique<AuthStore>(*m_api, *m_secrets, *m_biometrics, *m_preferences);
    }

private slots:
    // The secure store, the preferences and the biometrics are created before restart, which
    // dereferences all three. At this point there is no client yet, either because this is the
    // first test or because cleanup has reset it, so restart skips the shutdown.
    void init()
    {
        m_answers.clear();
        m_server = std::make_unique<ScriptedHttpServer>();
        QVERIFY(m_server->listen());
        // The table is searched when a request arrives, not when the handler is set, so answers
        // scripted later in a test take effect at once.
        m_server->setHandler([this](const Request &request) {
            // Cuts the seven characters of the prefix: a GET of /api/v1/me becomes "GET /me", the
            // form in which the answers are keyed.
            const QByteArray route = request.method + ' ' + request.path.mid(int(qstrlen("/api/v1")));
            const auto found = m_answers.find(route);
            return found == m_answers.end() ? ScriptedHttpServer::json(404, error("not_found", "No.")) : found->second;
        });
        m_network = std::make_unique<QNetworkAccessManager>();
        m_secrets = std::make_unique<test::MemorySecretStore>();
        m_biometrics = std::make_unique<test::ScriptedBiometrics>();
        m_preferences = std::make_unique<test::MemoryPreferences>();
        restart();
    }

    // The order matters. The pause lets work that is nearly done finish, shutDown then fails the
    // rest while the store awaiting it still exists, and only after that do the store, the client,
    // the network manager and the server go, each before the thing it was built on.
    void cleanup()
    {
        QTest::qWait(20);
        if (m_api)
            m_api->shutDown();
        m_auth.reset();
        m_api.reset();
        m_network.reset();
        m_server.reset();
    }

    // An empty text means that the key is not stored at all, and the owner id -1 stands for no
    // owner. The last row shows that the owner is read on its own: user 7 is signed in, yet the
    // owner "seven" gives no id, and the user's id does not fill the gap.
    void restore_data()
    {
        QTest::addColumn<QString>("refreshToken");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("owner");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<qint64>("ownerId");
        const QString user = QString::fromLatin1(userJson(7));
        QTest::newRow("stored session") << "r7" << user << "7" << true << qint64(7);
        QTest::newRow("nothing stored") << ""
                                        << ""
                                        << "" << false << qint64(-1);
        QTest::newRow("token without user") << "r7"
                                            << ""
                                            << "7" << false << qint64(7);
        QTest::newRow("user that is no JSON") << "r7"
                                              << "{not json"
                                              << "7" << false << qint64(7);
        // The id is a text where a number is expected, so this value parses as JSON but not as a
        // profile. It must end signed out just like text that is no JSON.
        QTest::newRow("user of the wrong shape") << "r7"
                                                 << R"({"id":"7"})"
                                                 << "" << false << qint64(-1);
        QTest::newRow("owner that is no number") << "r7" << user << "seven" << true << qint64(-1);
    }
    void restore()
    {
        QFETCH(QString, refreshToken);
        QFETCH(QString, user);
        QFETCH(QString, owner);
        QFETCH(bool, signedIn);
        QFETCH(qint64, ownerId);
        for (const auto &[key, value] : {std::pair {refreshKey, refreshToken}, {userKey, user}, {ownerKey, owner}}) {
            if (!value.isEmpty())
                m_secrets->set(key, value);
        }
        QSignalSpy changed(m_auth.get(), &AuthStore::changed);
        QCOMPARE(toString(m_auth->status()), toString(AuthStatus::loading));
        test::await(m_auth->restore());
        // One restore announces itself once, whatever it found. The refresh it starts still needs
        // the network, so it has added no signal by now.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(toString(m_auth->status()), toString(signedIn ? AuthStatus::signedIn : AuthStatus::signedOut));
        QCOMPARE(m_auth->dataOwnerId().value_or(-1), ownerId);
        QCOMPARE(m_auth->user().has_value(), signedIn);
        QCOMPARE(m_api->refreshToken().has_value(), signedIn);
        // Only the refresh token is kept between runs. A restored session therefore counts as
        // signed in before it has an access token, and its first request has to obtain one.
        QVERIFY(!m_api->hasAccessToken());
        // Stored values that cannot be used are left where they are; restore only reads around
        // them.
        QVERIFY(!m_secrets->log().join(u'\n').contains(QStringLiteral("remove")));
    }

    // The last column is about whether the user is told. A keyring that fails without a dialog
    // starts signed out with nothing reported, whereas a refused dialog is reported as an unread
    // session.
    void restoreFromAKeyringThatDoesNotAnswer_data()
    {
        QTest::addColumn<bool>("asking");
        QTest::addColumn<bool>("unlocked");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("unread");
        QTest::newRow("no keyring answers") << false << false << false << false;
        QTest::newRow("its dialog refused") << true << false << false << true;
        QTest::newRow("unlocked in its dialog") << true << true << true << false;
    }

    // A kept session in a keyring that fails, or asks in a dialog. Refused,
    // the run starts signed out and says that the kept session could not be
    // read (once); whatever happens, nothing stored is removed.
    void restoreFromAKeyringThatDoesNotAnswer()
    {
        QFETCH(bool, asking);
        QFETCH(bool, unlocked);
        QFETCH(bool, signedIn);
        QFETCH(bool, unread);
        m_secrets->set(refreshKey, QStringLiteral("r7"));
        m_secrets->set(userKey, QString::fromLatin1(userJson(7)));
        m_secrets->set(ownerKey, QStringLiteral("7"));
        m_secrets->setFailing(!asking);
        m_secrets->setAsking(asking);
        // The task is kept instead of awaited, because it starts running at once and then stops at
        // the dialog. Awaiting it here would block the test before it could answer.
        QCoro::Task<> restoring = m_auth->restore();
        if (asking) {
            QTRY_COMPARE(m_secrets->waitingCalls(), 1);
            QCOMPARE(toString(m_auth->status()), toString(AuthStatus::loading));
            m_secrets->answerDialogs(unlocked);
        }
        test::await(std::move(restoring));
        QCOMPARE(toString(m_auth->status()), toString(signedIn ? AuthStatus::signedIn : AuthStatus::signedOut));
        QCOMPARE(m_auth->takeSessionUnread(), unread);
        // Taking the flag clears it, so the message can be shown once per run.
        QVERIFY(!m_auth->takeSessionUnread());
        // A signed-in result needs more than one stored value, yet the user may be asked only
        // once. This also holds after a refusal, which must not lead to a second dialog.
        QCOMPARE(m_secrets->dialogs(), asking ? 1 : 0);
        QVERIFY(!m_secrets->log().join(u'\n').contains(QStringLiteral("remove")));
        QCOMPARE(m_secrets->value(refreshKey), QStringLiteral("r7"));
    }

    void restoredSessionRefreshesAndShowsCachedPhotoFirst()
    {
        m_secrets->set(refreshKey, QStringLiteral("r7"));
        m_secrets->set(userKey, QString::fromLatin1(userJson(7, R"("s1")")));
        // The preferences hold the photo as base64 text under a key for each account.
        m_preferences->setText(AuthStore::avatarKey(7), QString::fromLatin1(QByteArray("cached").toBase64()));
        answer("POST /auth/refresh", 200, R"({"accessToken":"a7","refreshToken":"r7b"})");
        answer("GET /me", 200, R"({"user":)" + userJson(7, R"("s1")") + "}");
        test::await(m_auth->restore());
        // Checked right after restore, before the test waits for the server, so these bytes can
        // only come from the cache.
        QCOMPARE(m_auth->avatarBytes(), QByteArray("cached"));
        // The refresh started by restore renews the tokens and stores the new
        // refresh token; the unchanged stamp needs no photo download.
        QTRY_COMPARE(m_secrets->value(refreshKey), QStringLiteral("r7b"));
        QTRY_COMPARE(requests("GET", "/me").size(), 1);
        // Nothing signals that a request was not made, so the test gives an unwanted download time
        // to show up before it counts.
        QTest::qWait(50);
        QCOMPARE(requests("GET", "/me/avatar").size(), 0);
    }

    void loginStoresTheSession()
    {
        test::await(m_auth->restore());
        answer("POST /auth/login", 200, signedIn(7));
        answer("GET /me", 200, R"({"user":)" + userJson(7) + "}");
        QSignalSpy changed(m_auth.get(), &AuthStore::changed);
        test::await(m_auth->login(QStringLiteral("u7@example.org"), QStringLiteral("secret")));
        // This signal belongs to the login itself. The second one, awaited at the end, comes from
        // the profile refresh, which the login does not wait for.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(toString(m_auth->status()), toString(AuthStatus::signedIn));
        QCOMPARE(m_auth->user()->id, 7);
        // Bodies are compared as bytes, so the order of the fields and the device name are part of
        // what is checked.
        QCOMPARE(requests("POST", "/auth/login").at(0).body,
            QByteArray(R"({"email":"u7@example.org","password":"secret","device":"macOS"})"));
        QCOMPARE(m_secrets->value(refreshKey), QStringLiteral("r7"));
        QCOMPARE(m_secrets->value(userKey), QString::fromLatin1(userJson(7)));
        QCOMPARE(m_secrets->value(ownerKey), QStringLiteral("7"));
        QVERIFY(m_api->hasAccessToken());
        // The profile refresh that login starts goes out with the new token.
        QTRY_COMPARE(requests("GET", "/me").size(), 1);
        QCOMPARE(requests("GET", "/me").at(0).header("Authorization"), QByteArray("Bearer a7"));
        QTRY_COMPARE(changed.size(), 2);
    }

    void failedLoginChangesNothing()
    {
        test::await(m_auth->restore());
        answer("POST /auth/login", 401, error("invalid_credentials", "Incorrect email or password."));
        const std::optional<ApiException> failure = apiErrorOf(m_auth->login(QStringLiteral("x"), QStringLiteral("y")));
        QVERIFY(failure);
        QCOMPARE(failure->message(), QStringLiteral("Incorrect email or password."));
        QCOMPARE(toString(m_auth->status()), toString(AuthStatus::signedOut));
        QVERIFY(!m_secrets->contains(refreshKey));

        // A success status with a user that lacks the email and the display name. The answer must
        // be read in full before anything is stored, or a token would stay behind for a session
        // that never began.
        answer("POST /auth/login", 200, R"({"user":{"id":7},"accessToken":"a","refreshToken":"r"})");
        QVERIFY_THROWS_EXCEPTION(JsonError, test::await(m_auth->login(QStringLiteral("x"), QStringLiteral("y"))));
        QCOMPARE(toString(m_auth->status()), toString(AuthStatus::signedOut));
        QVERIFY(!m_secrets->contains(refreshKey));
    }

    // An owner change means that another account's data may be on the device. The first sign-in
    // has no earlier owner and does not count, and neither does 7 after 7. Going from 7 to 8 does,
    // and asking once clears the answer.
    void ownerChanges()
    {
        test::await(m_auth->restore());
        signIn(7);
        QCOMPARE(m_auth->consumeOwnerChange(), false);
        signIn(7);
        QCOMPARE(m_auth->consumeOwnerChange(), false);
        signIn(8);
        QCOMPARE(m_auth->consumeOwnerChange(), true);
        QCOMPARE(m_auth->consumeOwnerChange(), false);
        QCOMPARE(m_auth->dataOwnerId(), 8);
        // Forgetting must clear both the value in memory and the stored one; otherwise the owner
        // would return at the next restore.
        test::await(m_auth->forgetDataOwner());
        QVERIFY(!m_auth->dataOwnerId());
        QVERIFY(!m_secrets->contains(ownerKey));
    }

    void registrationWithVerification()
    {
        test::await(m_auth->restore());
        answer("POST /auth/register", 200, R"({"verificationRequired":true,"devCode":"123456"})");
        QSignalSpy changed(m_auth.get(), &AuthStore::changed);
        const std::optional<PendingVerification> pending = test::await(
            m_auth->registerAccount(QStringLiteral("n@example.org"), QStringLiteral("Nia"), QStringLiteral("pw")));
        QVERIFY(pending);
        QCOMPARE(pending->email, QStringLiteral("n@example.org"));
        QCOMPARE(pending->devCode, QStringLiteral("123456"));
        QCOMPARE(requests("POST", "/auth/register").at(0).body,
            QByteArray(R"({"displayName":"Nia","email":"n@example.org","password":"pw","device":"macOS"})"));
        // A registration that still awaits its code leaves the store untouched: no signal, no
        // change of status and no write to the secure store. The session begins with verifyEmail.
        QCOMPARE(changed.size(), 0);
        QCOMPARE(toString(m_auth->status()), toString(AuthStatus::signedOut));
        QVERIFY(m_secrets->log().filter(QStringLiteral("write")).isEmpty());

        answer("POST /auth/verify-email", 200, signedIn(9));
        test::await(m_auth->verifyEmail(QStringLiteral("n@example.org"), QStringLiteral("123456")));
        QCOMPARE(requests("POST", "/auth/verify-email").at(0).body,
            QByteArray(R"({"email":"n@example.org","code":"123456","device":"macOS"})"));
        QCOMPARE(toString(m_auth->status()), toString(AuthStatus::signedIn));

        // A server that signs the user in at once.
        answer("POST /auth/register", 200, signedIn(10));
        // An empty result means that no verification is pending, because the answer carried a user
        // and tokens and the store signed in with them straight away.
        QVERIFY(!test::await(
            m_auth->registerAccount(QStringLiteral("m@example.org"), QStringLiteral("M"), QStringLiteral("pw"))));
        QCOMPARE(m_auth->user()->id, 10);
    }

    // These calls need no session, and the test makes them without restoring first. An answer
    // without a devCode, such as the "{}" for forgotPassword, comes back as an empty optional and
    // not as an error.
    void codesAndReset()
    {
        answer("POST /auth/resend-code", 200, R"({"devCode":"654321"})");
        answer("POST /auth/forgot-password", 200, "{}");
        answer("POST /auth/reset-password", 200, "{}");
        QCOMPARE(test::await(m_auth->resendCode(QStringLiteral("a@b.c"))), QStringLiteral("654321"));
        QCOMPARE(test::await(m_auth->forgotPassword(QStringLiteral("a@b.c"))), std::nullopt);
        test::await(m_auth->resetPassword(QStringLiteral("a@b.c"), QStringLiteral("ABCD1234"), QStringLiteral("new")));
        QCOMPARE(requests("POST", "/auth/resend-code").at(0).body, QByteArray(R"({"email":"a@b.c"})"));
        QCOMPARE(requests("POST", "/auth/reset-password").at(0).body,
            QByteArray(R"({"email":"a@b.c","code":"ABCD1234","newPassword":"new"})"));
    }

    void signOutWhileOffline()
    {
        test::await(m_auth->restore());
        signIn(7);
        m_secrets->set(lockKey, QStringLiteral("1"));
        // The request arrives, but the connection drops after the head of the answer, so the
        // client sees a failed logout. Sign-out must still finish on the device, or a user without
        // a network could not leave the account.
        m_answers["POST /auth/logout"] = [] {
            Response response = ScriptedHttpServer::json(200, "{}");
            response.dropAfterHead = true;
            return response;
        }();
        test::await(m_auth->signOut());
        QCOMPARE(requests("POST", "/auth/logout").at(0).body, QByteArray(R"({"refreshToken":"r7"})"));
        QCOMPARE(toString(m_auth->status()), toString(AuthStatus::signedOut));
        QVERIFY(!m_auth->user());
        QVERIFY(!m_secrets->contains(refreshKey));
        QVERIFY(!m_secrets->contains(userKey));
        // Sign-out removes the session but keeps the data owner, by which a later sign-in with
        // another account is recognised, and the app lock, which belongs to the device and not to
        // the session.
        QVERIFY(m_secrets->contains(ownerKey));
        QVERIFY(m_secrets->contains(lockKey));
        QVERIFY(!m_api->refreshToken());

        // With no stored token, nothing is sent.
        m_server->clearRequests();
        test::await(m_auth->signOut());
        QVERIFY(m_server->requests().isEmpty());
    }

    // The client and the secure store can disagree about the refresh token. The client's token is
    // the newer one and is sent when there is one; the stored token serves only when the client
    // has none.
    void signOutEndsTheSessionTheClientHolds_data()
    {
        QTest::addColumn<bool>("refreshedUnsaved");
        QTest::addColumn<QByteArray>("sent");
        QTest::newRow("a refresh the secure store missed") << true << QByteArray(R"({"refreshToken":"r8"})");
        QTest::newRow("no token in the client") << false << QByteArray(R"({"refreshToken":"r7"})");
    }
    void signOutEndsTheSessionTheClientHolds()
    {
        QFETCH(bool, refreshedUnsaved);
        QFETCH(QByteArray, sent);
        test::await(m_auth->restore());
        signIn(7);
        if (refreshedUnsaved) {
            // The new token's write fails; the stored one is the previous.
            answer("POST /auth/refresh", 200, R"({"accessToken":"a8","refreshToken":"r8"})");
            // Dropping the access token forces the next request to refresh first. The server then
            // hands out r8 while the secure store fails, which leaves r8 in the client and r7 in
            // the store, so sign-out has to send r8.
            m_api->setTokens(std::nullopt, QStringLiteral("r7"));
            m_secrets->setFailing(true);
            // The GET goes through the client directly and gets the answer that signIn scripted
            // for /me.
            test::await(m_api->get(QStringLiteral("/me")));
            m_secrets->setFailing(false);
        } else {
            m_api->clearTokens();
        }
        QCOMPARE(m_secrets->value(refreshKey), QStringLiteral("r7"));
        answer("POST /auth/logout", 200, "{}");
        test::await(m_auth->signOut());
        QCOMPARE(requests("POST", "/auth/logout").size(), 1);
        QCOMPARE(requests("POST", "/auth/logout").at(0).body, sent);
        QCOMPARE(toString(m_auth->status()), toString(AuthStatus::signedOut));
        QVERIFY(!m_secrets->contains(refreshKey));
    }

    // A write that lands after the removal would bring the token back, and the next start would
    // restore a session the user had ended. Sign-out therefore has to outlast writes that are
    // already queued.
    void signOutOutlastsRenewedTokensOnTheirWay()
    {
        test::await(m_auth->restore());
        signIn(7);
        // Two renewals in a row: the second token's write waits for the
        // first, so it is still on its way when sign-out removes the key.
        answer("POST /auth/refresh", 200, R"({"accessToken":"a8","refreshToken":"r8"})");
        m_secrets->setLatency(std::chrono::milliseconds(60));
        for (int renewal = 0; renewal < 2; ++renewal) {
            m_api->setTokens(std::nullopt, QStringLiteral("r7"));
            test::await(m_api->get(QStringLiteral("/me")));
        }
        answer("POST /auth/logout", 200, "{}");
        test::await(m_auth->signOut());
        // Long enough for more than four store operations of 60 ms each, so a write that was still
        // queued would have landed before the check.
        QTest::qWait(250);
        QVERIFY(!m_secrets->contains(refreshKey));
        QCOMPARE(toString(m_auth->status()), toString(AuthStatus::signedOut));
    }

    void changePassword()
    {
        test::await(m_auth->restore());
        signIn(7);
        m_secrets->set(biometricKey, QStringLiteral(R"({"email":"u7@example.org","password":"old"})"));
        // The status is the same 401 that an expired token gets, but the code says that the typed
        // password was wrong. The session and the stored biometric login must both survive it.
        answer("POST /me/password", 401, error("invalid_credentials", "Your current password is wrong."));
        const std::optional<ApiException> refused
            = apiErrorOf(m_auth->changePassword(QStringLiteral("bad"), QStringLiteral("new")));
        QVERIFY(refused);
        QCOMPARE(refused->code(), QStringLiteral("invalid_credentials"));
        QCOMPARE(toString(m_auth->status()), toString(AuthStatus::signedIn));
        QVERIFY(m_secrets->contains(biometricKey));

        answer("POST /me/password", 200, "{}");
        test::await(m_auth->changePassword(QStringLiteral("old"), QStringLiteral("new")));
        QCOMPARE(requests("POST", "/me/password").last().body,
            QByteArray(R"({"currentPassword":"old","newPassword":"new"})"));
        QCOMPARE(toString(m_auth->status()), toString(AuthStatus::signedOut));
        // The session ended by the user's own action, so it must not be reported as expired. The
        // stored biometric login goes as well, since it holds the old password.
        QVERIFY(!m_auth->sessionExpired());
        QVERIFY(!m_auth->biometricLoginEnabled());
        QVERIFY(!m_secrets->contains(biometricKey));
    }

    void deleteAccount()
    {
        test::await(m_auth->restore());
        signIn(7);
        m_preferences->setText(AuthStore::avatarKey(7), QStringLiteral("AAEC"));
        m_biometrics->setConfirms(true);
        test::await(m_auth->enableAppLock());
        // A refused deletion must change nothing on the device, so local data may be cleared only
        // after the server has agreed.
        answer("DELETE /me", 403, error("invalid_credentials", "Wrong password."));
        QVERIFY(apiErrorOf(m_auth->deleteAccount(QStringLiteral("bad"))));
        QCOMPARE(toString(m_auth->status()), toString(AuthStatus::signedIn));
        QVERIFY(m_auth->appLockEnabled());

        answer("DELETE /me", 200, "{}");
        test::await(m_auth->deleteAccount(QStringLiteral("pw")));
        QCOMPARE(requests("DELETE", "/me").last().body, QByteArray(R"({"password":"pw"})"));
        QCOMPARE(toString(m_auth->status()), toString(AuthStatus::signedOut));
        QVERIFY(!m_auth->appLockEnabled());
        QVERIFY(!m_auth->biometricLoginEnabled());
        QVERIFY(!m_auth->dataOwnerId());
        // Deletion goes further than sign-out: the owner and the app lock, which sign-out keeps,
        // are removed too, along with the cached photo.
        for (const QString &key : {refreshKey, userKey, ownerKey, lockKey, biometricKey})
            QVERIFY2(!m_secrets->contains(key), qPrintable(key));
        QVERIFY(!m_preferences->contains(AuthStore::avatarKey(7)));
    }

    void refusedRefreshEndsTheSession()
    {
        test::await(m_auth->restore());
        signIn(7);
        m_secrets->set(lockKey, QStringLiteral("1"));
        m_secrets->set(biometricKey, QStringLiteral("{}"));
        // Sets off the whole chain: PATCH /me is refused with 401, the client tries to refresh
        // with r7, that is refused as well, and the session ends as expired.
        m_api->setTokens(QStringLiteral("expired"), QStringLiteral("r7"));
        answer("PATCH /me", 401, error("unauthorized", "Expired."));
        answer("POST /auth/refresh", 401, error("invalid_refresh", "No."));
        QVERIFY(apiErrorOf(m_auth->updateName(QStringLiteral("New"))));
        // The rename can fail before the store has finished ending the session, so the status is
        // awaited and not read at once.
        QTRY_COMPARE(toString(m_auth->status()), toString(AuthStatus::signedOut));
        QVERIFY(m_auth->sessionExpired());
        QVERIFY(!m_auth->user());
        // An expired session is not the user's choice, so the app lock, the biometric login and
        // the data owner stay for the next sign-in.
        QVERIFY(m_secrets->contains(lockKey));
        QVERIFY(m_secrets->contains(biometricKey));
        QCOMPARE(m_secrets->value(ownerKey), QStringLiteral("7"));

        signIn(7);
        QVERIFY(!m_auth->sessionExpired());
    }

    void updateName()
    {
        test::await(m_auth->restore());
        signIn(7);
        answer("PATCH /me", 200,
            R"({"user":{"id":7,"email":"u7@example.org","displayName":"Ann","avatarUpdatedAt":null}})");
        QSignalSpy changed(m_auth.get(), &AuthStore::changed);
        test::await(m_auth->updateName(QStringLiteral("Ann")));
        QCOMPARE(requests("PATCH", "/me").at(0).body, QByteArray(R"({"displayName":"Ann"})"));
        QCOMPARE(m_auth->user()->displayName, QStringLiteral("Ann"));
        QVERIFY(m_secrets->value(userKey)->contains(QStringLiteral("\"Ann\"")));
        QCOMPARE(changed.size(), 1);
    }

    // A loginStatus of -1 makes the server drop the connection. An errorStatus of 0 marks an error
    // raised without an HTTP status, and -1 marks success. Only a refused password turns a stored
    // login off; a cancelled prompt or an unreachable server leaves it on, because the password
    // may still be right.
    void biometricLogin_data()
    {
        QTest::addColumn<bool>("confirms");
        QTest::addColumn<bool>("stored");
        QTest::addColumn<int>("loginStatus");
        QTest::addColumn<int>("errorStatus");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("enabledAfter");
        QTest::newRow("prompt cancelled") << false << true << 200 << 0 << "biometric_failed"
                                          << "Biometric sign-in was cancelled." << true;
        QTest::newRow("nothing stored") << true << false << 200 << 0 << "biometric_off"
                                        << "Biometric sign-in is not set up. Sign in with your password." << false;
        QTest::newRow("password changed elsewhere")
            << true << true << 401 << 401 << "invalid_credentials"
            << "Your password changed, so biometric sign-in was turned off. Sign in with your password, then turn "
               "it on again."
            << false;
        QTest::newRow("server unreachable") << true << true << -1 << 0 << "offline"
                                            << "Can\u2019t reach the server. Check your connection." << true;
        QTest::newRow("signed in") << true << true << 200 << -1 << ""
                                   << "" << true;
    }
    void biometricLogin()
    {
        QFETCH(bool, confirms);
        QFETCH(bool, stored);
        QFETCH(int, loginStatus);
        QFETCH(int, errorStatus);
        QFETCH(QString, code);
        QFETCH(QString, message);
        QFETCH(bool, enabledAfter);
        if (stored)
            m_secrets->set(biometricKey, QStringLiteral(R"({"email":"u7@example.org","password":"pw"})"));
        test::await(m_auth->restore());
        m_biometrics->setConfirms(confirms);
        if (loginStatus == 401)
            answer("POST /auth/login", 401, error("invalid_credentials", "Incorrect email or password."));
        else if (loginStatus == 200)
            answer("POST /auth/login", 200, signedIn(7));
        else
            m_answers["POST /auth/login"] = [] {
                Response response = ScriptedHttpServer::json(200, "{}");
                response.dropAfterHead = true;
                return response;
            }();
        // Drops the entries made by seeding and restoring, so the log shows only what the
        // biometric sign-in itself touches.
        m_secrets->clearLog();
        QSignalSpy changed(m_auth.get(), &AuthStore::changed);

        const std::optional<ApiException> failure = apiErrorOf(m_auth->loginWithBiometric());
        QCOMPARE(m_biometrics->prompts(), QStringList {QStringLiteral("Sign in to Tallyn")});
        QCOMPARE(m_auth->biometricLoginEnabled(), enabledAfter);
        QCOMPARE(m_secrets->contains(biometricKey), stored && enabledAfter);
        if (errorStatus < 0) {
            QVERIFY(!failure);
            QCOMPARE(toString(m_auth->status()), toString(AuthStatus::signedIn));
            QCOMPARE(requests("POST", "/auth/login").at(0).body,
                QByteArray(R"({"email":"u7@example.org","password":"pw","device":"macOS"})"));
            return;
        }
        QVERIFY(failure);
        QCOMPARE(failure->status(), errorStatus);
        QCOMPARE(failure->code(), code);
        QCOMPARE(failure->message(), message);
        QCOMPARE(toString(m_auth->status()), toString(AuthStatus::signedOut));
        // The prompt comes before any access to the secure store. After a cancelled prompt, the
        // stored password must not even have been read.
        if (!confirms)
            QVERIFY(m_secrets->log().isEmpty());
        if (!stored)
            QCOMPARE(changed.size(), 1);
    }

    void enableBiometric()
    {
        test::await(m_auth->restore());
        // Without a signed-in user there is no account to store a login for, so the call returns
        // with neither a prompt nor an error.
        test::await(m_auth->enableBiometric(QStringLiteral("pw")));
        QVERIFY(m_biometrics->prompts().isEmpty());

        signIn(7);
        m_biometrics->setConfirms(false);
        std::optional<ApiException> failure = apiErrorOf(m_auth->enableBiometric(QStringLiteral("pw")));
        QVERIFY(failure);
        QCOMPARE(
            failure->message(), QStringLiteral("Biometric confirmation did not work. Biometric sign-in stays off."));

        m_biometrics->setConfirms(true);
        // The password is checked by a real login before it is stored. When that login is refused,
        // nothing is saved and the current session goes on.
        answer("POST /auth/login", 401, error("invalid_credentials", "Incorrect email or password."));
        failure = apiErrorOf(m_auth->enableBiometric(QStringLiteral("wrong")));
        QVERIFY(failure);
        QCOMPARE(failure->message(), QStringLiteral("Incorrect email or password."));
        QVERIFY(!m_secrets->contains(biometricKey));
        QCOMPARE(toString(m_auth->status()), toString(AuthStatus::signedIn));

        answer("POST /auth/login", 200, signedIn(7));
        test::await(m_auth->enableBiometric(QStringLiteral("right")));
        QCOMPARE(requests("POST", "/auth/login").last().body,
            QByteArray(R"({"email":"u7@example.org","password":"right","device":"macOS"})"));
        QCOMPARE(m_secrets->value(biometricKey), QStringLiteral(R"({"email":"u7@example.org","password":"right"})"));
        QVERIFY(m_auth->biometricLoginEnabled());
        QCOMPARE(m_biometrics->prompts().last(), QStringLiteral("Turn on biometric sign-in for Tallyn"));

        test::await(m_auth->disableBiometric());
        QVERIFY(!m_auth->biometricLoginEnabled());
        QVERIFY(!m_secrets->contains(biometricKey));
    }

    // The lock works without a session; this test never signs in. Turning it off needs a
    // confirmation just as turning it on does, or anyone holding the unlocked device could remove
    // it.
    void appLock()
    {
        test::await(m_auth->restore());
        m_biometrics->setConfirms(false);
        std::optional<ApiException> failure = apiErrorOf(m_auth->enableAppLock());
        QVERIFY(failure);
        QCOMPARE(failure->code(), QStringLiteral("biometric_failed"));
        QCOMPARE(failure->message(), QStringLiteral("Biometric confirmation did not work. The lock stays off."));
        QVERIFY(!m_auth->appLockEnabled());

        m_biometrics->setConfirms(true);
        test::await(m_auth->enableAppLock());
        QCOMPARE(m_secrets->value(lockKey), QStringLiteral("1"));
        QVERIFY(m_auth->appLockEnabled());

        m_biometrics->setConfirms(false);
        failure = apiErrorOf(m_auth->disableAppLock());
        QVERIFY(failure);
        QCOMPARE(failure->message(), QStringLiteral("Biometric confirmation did not work. The lock stays on."));
        QVERIFY(m_auth->appLockEnabled());
        QVERIFY(!test::await(m_auth->confirmBiometric()));

        m_biometrics->setConfirms(true);
        test::await(m_auth->disableAppLock());
        QVERIFY(!m_secrets->contains(lockKey));
        QVERIFY(test::await(m_auth->confirmBiometric()));
        // Refused attempts count as well: turning on was tried twice, then turning off was
        // refused, unlocking was refused, turning off was confirmed and unlocking was confirmed,
        // which makes six prompts.
        QCOMPARE(m_biometrics->prompts(),
            QStringList({"Turn on the Tallyn lock", "Turn on the Tallyn lock", "Turn off the Tallyn lock",
                "Unlock Tallyn", "Turn off the Tallyn lock", "Unlock Tallyn"}));

        m_biometrics->setAvailable(false);
        QVERIFY(!test::await(m_auth->biometricsAvailable()));
    }

    // An empty shown value means no photo. A download is due when the stamp is new or when no
    // photo is at hand: s1 to s1 with a cached photo makes no request, but s1 to s1 without one
    // makes one. A null stamp removes the photo, while a failed download keeps the old one.
    void refreshProfilePhoto_data()
    {
        QTest::addColumn<QByteArray>("oldStamp");
        QTest::addColumn<bool>("cached");
        QTest::addColumn<QByteArray>("newStamp");
        QTest::addColumn<int>("photoStatus");
        QTest::addColumn<int>("photoRequests");
        QTest::addColumn<QByteArray>("shown");
        QTest::newRow("unchanged stamp, photo shown")
            << QByteArray(R"("s1")") << true << QByteArray(R"("s1")") << 200 << 0 << QByteArray("cached");
        QTest::newRow("unchanged stamp, no photo yet")
            << QByteArray(R"("s1")") << false << QByteArray(R"("s1")") << 200 << 1 << QByteArray("fresh");
        QTest::newRow("new stamp") << QByteArray(R"("s1")") << true << QByteArray(R"("s2")") << 200 << 1
                                   << QByteArray("fresh");
        QTest::newRow("photo removed elsewhere")
            << QByteArray(R"("s1")") << true << QByteArray("null") << 200 << 0 << QByteArray();
        QTest::newRow("photo not found") << QByteArray(R"("s1")") << true << QByteArray(R"("s2")") << 404 << 1
                                         << QByteArray("cached");
    }
    void refreshProfilePhoto()
    {
        QFETCH(QByteArray, oldStamp);
        QFETCH(bool, cached);
        QFETCH(QByteArray, newStamp);
        QFETCH(int, photoStatus);
        QFETCH(int, photoRequests);
        QFETCH(QByteArray, shown);
        m_secrets->set(refreshKey, QStringLiteral("r7"));
        m_secrets->set(userKey, QString::fromLatin1(userJson(7, oldStamp)));
        if (cached)
            m_preferences->setText(AuthStore::avatarKey(7), QString::fromLatin1(QByteArray("cached").toBase64()));
        // The refresh that restore starts fails, so the one below meets the
        // restored state.
        answer("POST /auth/refresh", 200, R"({"accessToken":"a7","refreshToken":"r7"})");
        // The tokens can be renewed but the profile cannot be read, so the restored user and photo
        // stay as they were seeded.
        answer("GET /me", 500, "{}");
        test::await(m_auth->restore());
        QTRY_COMPARE(requests("GET", "/me").size(), 1);
        QTest::qWait(20);
        QCOMPARE(m_auth->avatarBytes().has_value(), cached);

        answer("GET /me", 200, R"({"user":)" + userJson(7, newStamp) + "}");
        Response photo;
        photo.status = photoStatus;
        photo.body = photoStatus == 200 ? QByteArray("fresh") : error("no_avatar", "None.");
        m_answers["GET /me/avatar"] = photo;
        m_server->clearRequests();
        QSignalSpy changed(m_auth.get(), &AuthStore::changed);
        test::await(m_auth->refreshProfile());
        QCOMPARE(requests("GET", "/me/avatar").size(), photoRequests);
        QCOMPARE(m_auth->avatarBytes().value_or(QByteArray()), shown);
        // The profile and its photo are announced together. A signal for each would show the new
        // profile with the old photo for a moment.
        QCOMPARE(changed.size(), 1);
        const PreferenceValue cache = m_preferences->value(AuthStore::avatarKey(7));
        const QString *text = std::get_if<QString>(&cache);
        // The cache must agree with what is shown. A missing entry counts as empty, which is what
        // a removed photo has to leave behind.
        QCOMPARE(
            text ? QByteArray::fromBase64(text->toLatin1()) : QByteArray(), shown.isEmpty() ? QByteArray() : shown);
    }

    // A refresh runs in the background, so a server error must neither reach the caller as an
    // exception nor announce a change nor end the session.
    void refreshProfileFailureIsSilent()
    {
        test::await(m_auth->restore());
        signIn(7, R"("s1")");
        answer("GET /me", 500, "{}");
        QSignalSpy changed(m_auth.get(), &AuthStore::changed);
        test::await(m_auth->refreshProfile());
        QCOMPARE(changed.size(), 0);
        QCOMPARE(toString(m_auth->status()), toString(AuthStatus::signedIn));
    }

    void refreshOutlivingItsSessionChangesNothing()
    {
        test::await(m_auth->restore());
        signIn(7);
        m_answers["GET /me"] = [] {
            Response response = ScriptedHttpServer::json(200, R"({"user":)" + userJson(7) + "}");
            // The delay keeps the profile answer on its way while sign-out runs to its end. When
            // the answer for user 7 does arrive, it must not bring back the user or write the
            // profile to the secure store again.
            response.headDelayMs = 200;
            return response;
        }();
        answer("POST /auth/logout", 200, "{}");
        QCoro::Task<> refresh = m_auth->refreshProfile();
        test::await(m_auth->signOut());
        test::await(std::move(refresh));
        QCOMPARE(toString(m_auth->status()), toString(AuthStatus::signedOut));
        QVERIFY(!m_auth->user());
        QVERIFY(!m_secrets->contains(userKey));
    }

    void photoPerAccount()
    {
        test::await(m_auth->restore());
        m_preferences->setText(AuthStore::avatarKey(7), QString::fromLatin1(QByteArray("seven").toBase64()));
        signIn(7, R"("s7")");
        QCOMPARE(m_auth->avatarBytes(), QByteArray("seven"));
        // User 8 has no photo, and the one of user 7 must not show through. It stays in the
        // preferences under its own key, as the last check of this test confirms.
        signIn(8);
        QVERIFY(!m_auth->avatarBytes());

        answer("PUT /me/avatar", 200, R"({"user":)" + userJson(8, R"("s8")") + "}");
        test::await(m_auth->setAvatar(QByteArray("\x01\x02\x03", 3)));
        // The image travels as base64 inside JSON: the bytes 1, 2 and 3 become AQID.
        QCOMPARE(requests("PUT", "/me/avatar").at(0).body, QByteArray(R"({"image":"AQID"})"));
        QCOMPARE(m_auth->avatarBytes(), QByteArray("\x01\x02\x03", 3));
        QCOMPARE(m_auth->user()->avatarUpdatedAt, QStringLiteral("s8"));
        QVERIFY(m_preferences->contains(AuthStore::avatarKey(8)));
        QVERIFY(m_secrets->value(userKey)->contains(QStringLiteral("s8")));

        answer("DELETE /me/avatar", 200, R"({"user":)" + userJson(8) + "}");
        test::await(m_auth->removeAvatar());
        QCOMPARE(requests("DELETE", "/me/avatar").at(0).body, QByteArray("{}"));
        QVERIFY(!m_auth->avatarBytes());
        QVERIFY(!m_preferences->contains(AuthStore::avatarKey(8)));
        QVERIFY(m_preferences->contains(AuthStore::avatarKey(7)));
    }

    void userProfileJson()
    {
        const UserProfile profile = UserProfile::fromJson(json::parse(userJson(3, R"("2025-01-01")")));
        QCOMPARE(profile.avatarUpdatedAt, QStringLiteral("2025-01-01"));
        QCOMPARE(json::write(profile.toJson()), userJson(3, R"("2025-01-01")"));
        // A missing stamp is accepted and written back as an explicit null, so a saved profile has
        // all four fields.
        QCOMPARE(json::write(UserProfile::fromJson(json::parse(R"({"id":1,"email":"e","displayName":"d"})")).toJson()),
            QByteArray(R"({"id":1,"email":"e","displayName":"d","avatarUpdatedAt":null})"));
        // These must all be refused: an id written as 1.0 and so no integer, a missing display
        // name, a stamp that is a number, and an array in place of the object.
        for (const char *bad : {R"({"id":1.0,"email":"e","displayName":"d"})", R"({"id":1,"email":"e"})",
                 R"({"id":1,"email":"e","displayName":"d","avatarUpdatedAt":5})", R"([])"})
            QVERIFY_THROWS_EXCEPTION(JsonError, UserProfile::fromJson(json::parse(bad)));
        QCOMPARE(toString(AuthStatus::signedOut), QStringLiteral("AuthStatus.signedOut"));
    }
};

// Runs the tests with an event loop but without a GUI, which is all that the network and the
// timers need. The moc file is included below because the Q_OBJECT class is defined in this source
// file and not in a header.
QTEST_GUILESS_MAIN(TestAuthStore)
#include "test_auth_store.moc"
