/*
 * Talks to a running development server over loopback and checks the protocol the app depends on:
 * accounts and codes, token rotation, photos, paged sync, and the limits on large, slow or
 * malformed requests. Api sends ordinary requests through an HTTP client and turns each answer
 * into a Reply; RawConnection writes bytes by hand where a test needs half a request. Many tests
 * share the server started in initTestCase and keep apart by taking addresses from uniqueEmail.
 * Tests that need other options, a restart or stalled connections start a server of their own.
 */
#include "base/json/json_reader.h"
#include "base/json/json_writer.h"
#include "support/devserver_fixture.h"
#include "support/json_compare.h"

#include <QBuffer>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <cstdio>
#include <memory>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

using namespace tallyn;
using tallyn::test::DevServerFixture;

namespace {

// What a request brought back. Status 0 means that no answer came at all. The body is parsed only
// from an application/json answer; a photo is found in raw alone.
struct Reply {
    int status = 0;
    std::string raw;
    std::string contentType;
    JsonObject body;

    // Empty when the answer has no error object, so a comparison with an expected code fails
    // plainly instead of reading a value that is not there.
    QString errorCode() const
    {
        return body[u"error"].isObject() ? body[u"error"].toObject()[u"code"].toString() : QString();
    }
    // Returns a reference into this reply's body, so the reply must be kept in a variable for as
    // long as the error is read.
    const JsonObject &error() const { return body[u"error"].toObject(); }
};

// The result of a sign-up or login. A failed one is returned as a default Session, with user 0 and
// empty tokens, so later calls that use it are refused.
struct Session {
    qint64 userId = 0;
    QString email;
    QString accessToken;
    QString refreshToken;
};

// Binds a socket to a local address before it connects, so that a test can
// come from another loopback address than 127.0.0.1: another peer.
bool bindTo(int socket, const char *address)
{
    // The port stays 0, which lets the system pick a free one; only the address is fixed. An
    // address that does not parse counts as a failure, like a refused bind.
    sockaddr_in local {};
    local.sin_family = AF_INET;
    return inet_pton(AF_INET, address, &local.sin_addr) == 1
        && ::bind(socket, reinterpret_cast<const sockaddr *>(&local), sizeof(local)) == 0;
}

// A small HTTP client that speaks to the server the way the app does: JSON
// bodies, the device headers, a bearer token on authenticated calls.
class Api {
public:
    explicit Api(quint16 port, const char *from = "127.0.0.1") : m_client("127.0.0.1", port)
    {
        m_client.set_read_timeout(30, 0);
        // Runs for each socket the client opens, before it connects, while the socket's own
        // address can still be chosen.
        m_client.set_socket_options([from](socket_t socket) { bindTo(socket, from); });
    }

    // The device that the requests come from ("X-Tallyn-Device"); empty
    // for requests without the header.
    void setDevice(const char *device) { m_device = device; }
    void setReadTimeout(int seconds) { m_client.set_read_timeout(seconds, 0); }

    // Sends one request and waits for its answer. The path is given without the /api/v1 prefix.
    // The body is sent as given, so a test can pass broken JSON; GET ignores it, and a method not
    // named in the chain goes out as DELETE.
    Reply send(
        const char *method, const QString &path, const std::optional<QByteArray> &body, const QString &token = {})
    {
        httplib::Headers headers {
            {"Accept", "application/json"},
            {"X-Tallyn-Device-Name", "Mac"},
        };
        // An empty device or token leaves its header out altogether, which is a different request
        // from one whose header has an empty value.
        if (!m_device.empty())
            headers.emplace("X-Tallyn-Device", m_device);
        if (!token.isEmpty())
            headers.emplace("Authorization", "Bearer " + token.toStdString());
        const std::string url = "/api/v1" + path.toStdString();
        const std::string content = body ? body->toStdString() : std::string();
        const std::string_view name(method);
        httplib::Result result = name == "GET" ? m_client.Get(url, headers)
            : name == "POST"                   ? m_client.Post(url, headers, content, "application/json")
            : name == "PUT"                    ? m_client.Put(url, headers, content, "application/json")
            : name == "PATCH"                  ? m_client.Patch(url, headers, content, "application/json")
                                               : m_client.Delete(url, headers, content, "application/json");
        Reply reply;
        // No result means that the connection was refused, cut or timed out; the caller sees
        // status 0, which no HTTP answer has.
        if (!result)
            return reply;
        reply.status = result->status;
        reply.raw = result->body;
        reply.contentType = result->get_header_value("Content-Type");
        // Compared with the whole header value, so photos are not handed to the JSON parser, and
        // neither is JSON with a charset added.
        if (reply.contentType == "application/json")
            reply.body = json::parseObject(QByteArrayView(reply.raw.data(), qsizetype(reply.raw.size())));
        return reply;
    }

    Reply post(const QString &path, const JsonObject &body, const QString &token = {})
    {
        return send("POST", path, json::write(body), token);
    }
    Reply get(const QString &path, const QString &token) { return send("GET", path, std::nullopt, token); }

    // Registers and confirms in two calls. The code comes from devCode, so this works only with a
    // server that echoes codes; with one that does not, the second call is refused and the Session
    // is empty. Both calls carry the same device header, which matters because a code confirms
    // only the sign-up of its device.
    Session signUp(const QString &email, const QString &password = QStringLiteral("password1"))
    {
        const Reply registered = post(QStringLiteral("/auth/register"),
            {{QStringLiteral("displayName"), u"Asha"}, {QStringLiteral("email"), email},
                {QStringLiteral("password"), password}, {QStringLiteral("device"), u"macOS"}});
        if (registered.status != 200)
            return {};
        return sessionOf(post(QStringLiteral("/auth/verify-email"),
            {{QStringLiteral("email"), email}, {QStringLiteral("code"), registered.body[u"devCode"].toString()},
                {QStringLiteral("device"), u"macOS"}}));
    }

    Reply login(const QString &email, const QString &password)
    {
        return post(QStringLiteral("/auth/login"),
            {{QStringLiteral("email"), email}, {QStringLiteral("password"), password},
                {QStringLiteral("device"), u"macOS"}});
    }

    Reply refresh(const QString &refreshToken)
    {
        return post(QStringLiteral("/auth/refresh"), {{QStringLiteral("refreshToken"), refreshToken}});
    }

    Reply sync(const QString &token, const JsonObject &body) { return post(QStringLiteral("/sync"), body, token); }

    // Serves the answers to verify-email and login alike, since both carry the user and the two
    // tokens. The values are listed in the order of Session's members, as they are filled by
    // position.
    static Session sessionOf(const Reply &reply)
    {
        if (reply.status != 200)
            return {};
        const JsonObject &user = reply.body[u"user"].toObject();
        return {user[u"id"].toInteger(), user[u"email"].toString(), reply.body[u"accessToken"].toString(),
            reply.body[u"refreshToken"].toString()};
    }

private:
    httplib::Client m_client;
    // The same name for every Api unless a test changes it, so by default all requests come from
    // one device.
    std::string m_device = "test-device";
};

// A connection that writes whatever bytes a test gives it, for requests that
// no HTTP client sends: a head without its body, headers that trickle.
class RawConnection {
public:
    // Like Reply, for bytes read by hand: status 0 means that no complete head arrived in time.
    struct Answer {
        int status = 0;
        JsonObject body;
        QString errorCode() const
        {
            return body[u"error"].isObject() ? body[u"error"].toObject()[u"code"].toString() : QString();
        }
    };

    // Opens the socket, binds it to the wanted address and connects, in that order, since
    // connecting settles the address. Failure is only noted, as a constructor returns nothing;
    // tests check isConnected before they send.
    explicit RawConnection(quint16 port, const char *from = "127.0.0.1") : m_fd(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in server {};
        server.sin_family = AF_INET;
        server.sin_port = htons(port);
        inet_pton(AF_INET, "127.0.0.1", &server.sin_addr);
        m_connected = m_fd >= 0 && bindTo(m_fd, from)
            && ::connect(m_fd, reinterpret_cast<const sockaddr *>(&server), sizeof(server)) == 0;
    }
    ~RawConnection()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // The destructor closes the descriptor, so a copy would close it a second time, by then
    // perhaps another connection's.
    RawConnection(const RawConnection &) = delete;
    RawConnection &operator=(const RawConnection &) = delete;

    bool isConnected() const { return m_connected; }

    // False once the server has closed the connection.
    bool send(const QByteArray &bytes)
    {
        // One call may take only part of the bytes, so the loop goes on from where the last one
        // stopped.
        qsizetype sent = 0;
        while (sent < bytes.size()) {
            // Without MSG_NOSIGNAL, writing to a connection the server has closed would raise
            // SIGPIPE and end the test program instead of returning an error.
            const ssize_t written = ::send(m_fd, bytes.constData() + sent, size_t(bytes.size() - sent), MSG_NOSIGNAL);
            if (written <= 0)
                return false;
            sent += written;
        }
        return true;
    }

    // The answer that arrives within the time; status 0 when none does.
    Answer readAnswer(int timeoutMs)
    {
        // Reads until the head and as many body bytes as it announces are there, the connection
        // closes, or the time is up. With a blank line found at byte 100 and Content-Length 50 it
        // stops at 154 bytes, the 4 being the two line ends searched for.
        const QDeadlineTimer deadline(timeoutMs);
        QByteArray received;
        qsizetype headEnd = -1;
        qsizetype length = -1;
        while (!deadline.hasExpired()) {
            if (headEnd < 0 && (headEnd = received.indexOf("\r\n\r\n")) >= 0) {
                static const QRegularExpression contentLength(
                    QStringLiteral("\r\nContent-Length: *(\\d+)"), QRegularExpression::CaseInsensitiveOption);
                const QRegularExpressionMatch match = contentLength.match(QString::fromLatin1(received.left(headEnd)));
                // No Content-Length counts as an empty body: the answer is then complete as soon
                // as its head is.
                length = match.hasMatch() ? match.captured(1).toLongLong() : 0;
            }
            if (headEnd >= 0 && received.size() >= headEnd + 4 + length)
                break;
            if (readSome(received, int(deadline.remainingTime())) != Read::data)
                break;
        }
        Answer answer;
        if (headEnd < 0 || !received.startsWith("HTTP/1.1 "))
            return answer;
        // "HTTP/1.1 " takes up 9 characters, so the three digits after it are the status.
        answer.status = received.mid(9, 3).toInt();
        const QByteArray body = received.mid(headEnd + 4);
        if (body.startsWith('{'))
            answer.body = json::parseObject(body);
        return answer;
    }

    // Whether the server ends the connection within the time; what it
    // sends before is dropped.
    bool closedWithin(int timeoutMs)
    {
        // One deadline covers all the reads, so a server that keeps sending cannot stretch the
        // wait.
        const QDeadlineTimer deadline(timeoutMs);
        QByteArray sink;
        for (;;) {
            switch (readSome(sink, int(deadline.remainingTime()))) {
            case Read::closed:
                return true;
            case Read::nothing:
                return false;
            case Read::data:
                break;
            }
        }
    }

private:
    enum class Read { data, closed, nothing };

    // Appends what arrives within the time.
    Read readSome(QByteArray &into, int timeoutMs)
    {
        // poll also wakes up when the other side closes; recv then returns 0, or an error after a
        // reset, and both count as closed. A poll that times out or fails counts as nothing.
        pollfd socket {m_fd, POLLIN, 0};
        // A negative time would make poll wait for ever, so it is raised to 0, which only looks.
        if (::poll(&socket, 1, std::max(timeoutMs, 0)) <= 0)
            return Read::nothing;
        char buffer[8192];
        const ssize_t received = ::recv(m_fd, buffer, sizeof(buffer), 0);
        if (received <= 0)
            return Read::closed;
        into.append(buffer, received);
        return Read::data;
    }

    int m_fd;
    bool m_connected = false;
};

// Makes a plain one-colour image and encodes it in memory in the given format. A format that Qt
// cannot write here leaves the bytes empty.
QByteArray photo(const char *format, QSize size = QSize(64, 48))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(30, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// The same fields as signUp sends, but without the confirmation after it, for tests that leave a
// registration pending.
JsonObject registration(const QString &email, const QString &password)
{
    return JsonObject {{QStringLiteral("displayName"), u"Asha"}, {QStringLiteral("email"), email},
        {QStringLiteral("password"), password}, {QStringLiteral("device"), u"macOS"}};
}

JsonObject emailAndCode(const QString &email, const QString &code)
{
    return JsonObject {{QStringLiteral("email"), email}, {QStringLiteral("code"), code}};
}

// Counts through the whole run, giving user1, user2 and so on. Many tests share one server that
// limits codes and tries by address, so a repeated address would carry over the state of an
// earlier test.
QString uniqueEmail()
{
    static int counter = 0;
    return QStringLiteral("user%1@example.com").arg(++counter);
}

// A time in the text form used by records, counted in seconds from 9:00: stamp(75) gives 09:01:15.
// Up to 3599 the minutes stay valid, and a larger number is a later time.
QString stamp(int seconds)
{
    return QStringLiteral("2025-03-01T09:%1:%2.000Z")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// A complete, valid wallet record. updatedSecond becomes updatedAt, which decides between two
// copies of one id; the name tells the copies apart.
JsonObject wallet(const QString &id, int updatedSecond, const QString &name = QStringLiteral("Personal"))
{
    return JsonObject {
        {QStringLiteral("id"), id},
        {QStringLiteral("name"), name},
        {QStringLiteral("currency"), u"INR"},
        {QStringLiteral("color"), 0},
        {QStringLiteral("sortOrder"), 0},
        {QStringLiteral("updatedAt"), stamp(updatedSecond)},
        {QStringLiteral("deleted"), false},
    };
}

// A complete, valid expense. The accented merchant shows whether text comes back unharmed, and
// createdAt is null, which the server accepts. Tests spoil single fields with insert to get a
// record that is refused.
JsonObject transaction(const QString &id, const QString &walletId, int updatedSecond, qint64 amount = 25000)
{
    return JsonObject {
        {QStringLiteral("id"), id},
        {QStringLiteral("walletId"), walletId},
        {QStringLiteral("type"), u"expense"},
        {QStringLiteral("amountMinor"), amount},
        {QStringLiteral("currency"), u"INR"},
        {QStringLiteral("categoryId"), u"food"},
        {QStringLiteral("merchant"), u"Café Ñandú"},
        {QStringLiteral("occurredAt"), stamp(0)},
        {QStringLiteral("note"), u""},
        {QStringLiteral("createdAt"), JsonValue()},
        {QStringLiteral("updatedAt"), stamp(updatedSecond)},
        {QStringLiteral("deleted"), false},
    };
}

// The id is only what the client sends: the server does not go by it, since wallet, category and
// month make the key.
JsonObject budget(const QString &sentId, const QString &walletId, int updatedSecond, qint64 limit)
{
    return JsonObject {
        {QStringLiteral("id"), sentId},
        {QStringLiteral("walletId"), walletId},
        {QStringLiteral("categoryId"), u"food"},
        {QStringLiteral("monthlyLimitMinor"), limit},
        {QStringLiteral("currency"), u"INR"},
        {QStringLiteral("month"), u"2025-03"},
        {QStringLiteral("updatedAt"), stamp(updatedSecond)},
        {QStringLiteral("deleted"), false},
    };
}

// A sync request with records. A since that is left out is null, which asks for everything from
// the start.
JsonObject push(
    JsonArray wallets, JsonArray transactions = {}, JsonArray budgets = {}, JsonArray goals = {}, JsonValue since = {})
{
    return JsonObject {
        {QStringLiteral("since"), std::move(since)},
        {QStringLiteral("wallets"), std::move(wallets)},
        {QStringLiteral("transactions"), std::move(transactions)},
        {QStringLiteral("budgets"), std::move(budgets)},
        {QStringLiteral("goals"), std::move(goals)},
    };
}

JsonObject since(const JsonValue &cursor)
{
    return JsonObject {{QStringLiteral("since"), cursor}};
}

// Every record the account holds after the cursor, following "hasMore".
struct Pulled {
    // cursor is the position after the last page read; requests counts the calls, which shows how
    // many pages there were.
    JsonArray wallets, transactions, budgets, goals;
    JsonValue cursor;
    int requests = 0;
};

// Asks again from each returned cursor until hasMore is false. A refused call ends it with what
// has been gathered so far, and the limit of 100 requests stops it if hasMore stays true, so the
// checks on the counts fail instead of the run hanging.
Pulled pullAll(Api &api, const QString &token, JsonValue cursor)
{
    Pulled pulled;
    for (;;) {
        const Reply reply = api.sync(token, since(cursor));
        ++pulled.requests;
        if (reply.status != 200 || pulled.requests > 100)
            return pulled;
        // Pairs each key of the answer with the list it fills, so the four kinds share one loop
        // and keep the order in which they arrive.
        for (const auto &[key, list] :
            {std::pair {u"wallets", &pulled.wallets}, std::pair {u"transactions", &pulled.transactions},
                std::pair {u"budgets", &pulled.budgets}, std::pair {u"goals", &pulled.goals}}) {
            for (const JsonValue &record : reply.body[key].toArray())
                list->push_back(record);
        }
        // Taken over from the last page as well, so pulled.cursor is where a later sync goes on.
        cursor = reply.body[u"cursor"];
        pulled.cursor = cursor;
        if (!reply.body[u"hasMore"].toBool())
            return pulled;
    }
}

// Writes a self-signed certificate for 127.0.0.1 and its key as PEM files.
bool writeSelfSignedCertificate(const QString &certificatePath, const QString &keyPath)
{
    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> certificate(X509_new(), X509_free);
    if (!key || !certificate)
        return false;
    // X.509 counts versions from 0, so 2 stands for version 3.
    X509_set_version(certificate.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(certificate.get()), 1);
    X509_gmtime_adj(X509_getm_notBefore(certificate.get()), 0);
    X509_gmtime_adj(X509_getm_notAfter(certificate.get()), 3600);
    X509_set_pubkey(certificate.get(), key.get());
    X509_NAME *name = X509_get_subject_name(certificate.get());
    X509_NAME_add_entry_by_txt(
        name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char *>("127.0.0.1"), -1, -1, 0);
    // Issuer and subject are the same name, and the certificate's own key signs it below: that
    // makes it self-signed.
    X509_set_issuer_name(certificate.get(), name);
    // Comes last, because the signature covers the fields set above.
    if (X509_sign(certificate.get(), key.get(), EVP_sha256()) == 0)
        return false;
    // Opens, writes and closes one PEM file. A file that cannot be opened counts as not written,
    // and an opened one is closed whether or not the writer succeeded.
    const auto write = [](const QString &path, const auto &writer) {
        std::FILE *file = std::fopen(QFile::encodeName(path).constData(), "w");
        const bool written = file && writer(file) == 1;
        if (file)
            std::fclose(file);
        return written;
    };
    return write(certificatePath, [&](std::FILE *file) { return PEM_write_X509(file, certificate.get()); })
        && write(keyPath, [&](std::FILE *file) {
               // No cipher and no password: the key is stored unencrypted, so the server can read
               // it without asking.
               return PEM_write_PrivateKey(file, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
           });
}

} // namespace

class TestDevServerProtocol : public QObject {
    Q_OBJECT

private slots:
    // Runs once before the first test. The client can be made only after the start, since the port
    // is not known earlier; if the start fails, Qt Test runs none of the tests.
    void initTestCase()
    {
        QVERIFY2(m_server.start(), qPrintable(m_server.errorString()));
        m_api.emplace(m_server.port());
    }

    // Follows one account from registration to login: pending, refused with a wrong code,
    // confirmed with the newest one, and then closed to a second registration.
    void registrationNeedsTheEmailCode()
    {
        Api &api = *m_api;
        const QString email = uniqueEmail();
        const Reply registered = api.post(QStringLiteral("/auth/register"),
            {{QStringLiteral("displayName"), u"  Asha Rao "}, {QStringLiteral("email"), email},
                {QStringLiteral("password"), u"password1"}, {QStringLiteral("device"), u"macOS"}});
        QCOMPARE(registered.status, 200);
        QCOMPARE(registered.body[u"verificationRequired"], JsonValue(true));
        const QString firstCode = registered.body[u"devCode"].toString();
        QVERIFY2(QRegularExpression(QStringLiteral("^\\d{6}$")).match(firstCode).hasMatch(), qPrintable(firstCode));

        // Signing in before the address is confirmed sends a new code, which
        // a development server echoes in the error as well.
        const Reply early = api.login(email, QStringLiteral("password1"));
        QCOMPARE(early.status, 403);
        QCOMPARE(early.errorCode(), QStringLiteral("email_not_verified"));
        const QString code = early.error()[u"devCode"].toString();
        QCOMPARE(code.size(), 6);

        // Any six digits but the real ones. Without the choice, the test would fail by chance when
        // the code happens to be 000000.
        const QString wrong = code == u"000000" ? QStringLiteral("000001") : QStringLiteral("000000");
        const Reply refused = api.post(
            QStringLiteral("/auth/verify-email"), {{QStringLiteral("email"), email}, {QStringLiteral("code"), wrong}});
        QCOMPARE(refused.status, 400);
        QCOMPARE(refused.errorCode(), QStringLiteral("invalid_code"));

        const Reply verified = api.post(QStringLiteral("/auth/verify-email"),
            {{QStringLiteral("email"), email}, {QStringLiteral("code"), code}, {QStringLiteral("device"), u"macOS"}});
        QCOMPARE(verified.status, 200);
        const JsonObject &user = verified.body[u"user"].toObject();
        QVERIFY(user[u"id"].isInteger());
        // Compares the user as a whole rather than field by field. The name was sent with spaces
        // around it and comes back as "Asha Rao".
        TALLYN_COMPARE_JSON(JsonValue(user),
            test::jsonFromText(qPrintable(QStringLiteral(R"({"id":%1,"email":"%2","displayName":"Asha Rao",)"
                                                         R"("avatarUpdatedAt":null})")
                                              .arg(user[u"id"].toInteger())
                                              .arg(email))));
        QVERIFY(!verified.body[u"accessToken"].toString().isEmpty());
        QVERIFY(!verified.body[u"refreshToken"].toString().isEmpty());

        // The confirmation used the code up, so it now gets the answer of a wrong one.
        const Reply again = api.post(
            QStringLiteral("/auth/verify-email"), {{QStringLiteral("email"), email}, {QStringLiteral("code"), code}});
        QCOMPARE(again.errorCode(), QStringLiteral("invalid_code"));

        // The address is typed in upper case and still finds the same account.
        const Reply login = api.login(email.toUpper(), QStringLiteral("password1"));
        QCOMPARE(login.status, 200);
        QCOMPARE(login.body[u"user"].toObject()[u"id"], user[u"id"]);

        const Reply taken = api.post(QStringLiteral("/auth/register"),
            {{QStringLiteral("displayName"), u"Other"}, {QStringLiteral("email"), email},
                {QStringLiteral("password"), u"password2"}});
        QCOMPARE(taken.status, 409);
        QCOMPARE(taken.errorCode(), QStringLiteral("email_taken"));
    }

    // Five wrong tries lock the code: the sixth try is refused with 429 even though it brings the
    // right one. A new code from resend-code opens the sign-up again.
    void codeAttemptsAreLimited()
    {
        Api &api = *m_api;
        const QString email = uniqueEmail();
        const Reply registered = api.post(QStringLiteral("/auth/register"),
            {{QStringLiteral("displayName"), u"Asha"}, {QStringLiteral("email"), email},
                {QStringLiteral("password"), u"password1"}});
        const QString code = registered.body[u"devCode"].toString();
        const QString wrong = code == u"999999" ? QStringLiteral("999998") : QStringLiteral("999999");
        const JsonObject guess {{QStringLiteral("email"), email}, {QStringLiteral("code"), wrong}};
        for (int i = 0; i < 5; ++i)
            QCOMPARE(api.post(QStringLiteral("/auth/verify-email"), guess).errorCode(), QStringLiteral("invalid_code"));
        const Reply locked = api.post(
            QStringLiteral("/auth/verify-email"), {{QStringLiteral("email"), email}, {QStringLiteral("code"), code}});
        QCOMPARE(locked.status, 429);
        QCOMPARE(locked.errorCode(), QStringLiteral("too_many_attempts"));

        const Reply resent = api.post(QStringLiteral("/auth/resend-code"), {{QStringLiteral("email"), email}});
        QCOMPARE(resent.status, 200);
        const Reply verified = api.post(QStringLiteral("/auth/verify-email"),
            {{QStringLiteral("email"), email}, {QStringLiteral("code"), resent.body[u"devCode"].toString()}});
        QCOMPARE(verified.status, 200);

        // An address without a pending code gets the same plain answer.
        const Reply unknown = api.post(QStringLiteral("/auth/resend-code"), {{QStringLiteral("email"), uniqueEmail()}});
        QCOMPARE(unknown.status, 200);
        QVERIFY(!unknown.body.contains(u"devCode"));
    }

    // The two answers are compared byte for byte, so a caller cannot tell an unknown address from
    // a wrong password.
    void wrongCredentialsAreOneAnswer()
    {
        Api &api = *m_api;
        const Session session = api.signUp(uniqueEmail());
        const Reply wrongPassword = api.login(session.email, QStringLiteral("password2"));
        const Reply unknownEmail = api.login(uniqueEmail(), QStringLiteral("password1"));
        QCOMPARE(wrongPassword.status, 401);
        QCOMPARE(wrongPassword.errorCode(), QStringLiteral("invalid_credentials"));
        QCOMPARE(unknownEmail.raw, wrongPassword.raw);
    }

    // Each row is refused for one reason. The last column is left empty where the request named no
    // usable address; elsewhere the test goes on to register that address.
    void badAccountRequests_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");
        // An address that the refused request named, free afterwards.
        QTest::addColumn<QString>("email");
        // Turns the literals into the column types, which have to match those declared above
        // exactly for the row to be accepted.
        const auto row = [](const char *name, const QByteArray &body, int status, const char *code, const char *email) {
            QTest::newRow(name) << body << status << QString::fromLatin1(code) << QString::fromLatin1(email);
        };
        row("not JSON", "{\"email\":", 400, "invalid_request", "");
        row("an array", "[1,2]", 400, "invalid_request", "");
        row("missing password", R"({"displayName":"A","email":"bad1@example.com"})", 400, "invalid_request",
            "bad1@example.com");
        row("number as name", R"({"displayName":7,"email":"bad2@example.com","password":"password1"})", 400,
            "invalid_request", "bad2@example.com");
        row("no dot in domain", R"({"displayName":"A","email":"bad3@example","password":"password1"})", 400,
            "invalid_email", "");
        row("space inside", R"({"displayName":"A","email":"bad 4@example.com","password":"password1"})", 400,
            "invalid_email", "");
        row("seven characters", R"({"displayName":"A","email":"bad5@example.com","password":"passwor"})", 400,
            "weak_password", "bad5@example.com");
        row("blank name", R"({"displayName":"  ","email":"bad6@example.com","password":"password1"})", 400,
            "invalid_name", "bad6@example.com");
        // 70 KiB of password push the body over the 64 KiB limit for account calls, so the answer
        // is about the size, although the fields are well formed.
        row("beyond 64 KiB",
            R"({"displayName":"A","email":"bad7@example.com","password":")" + QByteArray(70 * 1024, 'p') + R"("})", 413,
            "body_too_large", "bad7@example.com");
    }
    void badAccountRequests()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, code);
        QFETCH(QString, email);
        Api &api = *m_api;
        // Sent as raw bytes, because json::write could not produce the broken rows.
        const Reply reply = api.send("POST", QStringLiteral("/auth/register"), body);
        QCOMPARE(reply.status, status);
        QCOMPARE(reply.errorCode(), code);
        QVERIFY(!reply.error()[u"message"].toString().isEmpty());
        QVERIFY(!reply.error().contains(u"devCode"));
        // A refused registration must leave nothing behind. A pending one would answer
        // email_not_verified at login; invalid_credentials shows that the address is unknown, and
        // registering it then works.
        if (!email.isEmpty()) {
            QCOMPARE(api.login(email, QStringLiteral("password1")).errorCode(), QStringLiteral("invalid_credentials"));
            const Reply registered = api.post(QStringLiteral("/auth/register"),
                {{QStringLiteral("displayName"), u"A"}, {QStringLiteral("email"), email},
                    {QStringLiteral("password"), u"password1"}});
            QCOMPARE(registered.status, 200);
        }
    }

    // Every refresh returns a new pair of tokens. The chain goes from the sign-up's token to the
    // first refresh, through forged tries, to a second refresh that still works.
    void refreshTokensRotate()
    {
        Api &api = *m_api;
        const Session session = api.signUp(uniqueEmail());
        const Reply first = api.refresh(session.refreshToken);
        QCOMPARE(first.status, 200);
        const QString access = first.body[u"accessToken"].toString();
        const QString refresh = first.body[u"refreshToken"].toString();
        QVERIFY(refresh != session.refreshToken);
        QCOMPARE(api.get(QStringLiteral("/me"), access).status, 200);

        // A forged verifier with a real selector, current or earlier, is
        // refused and leaves the session alone.
        for (const QString &real : {session.refreshToken, refresh}) {
            // A token is a selector and a verifier with a dot between. left keeps the selector and
            // its dot, so "abc.xyz" becomes "abc.forged": known to the server, but with the wrong
            // second half.
            const Reply forged = api.refresh(real.left(real.indexOf(u'.') + 1) + QStringLiteral("forged"));
            QCOMPARE(forged.status, 401);
            QCOMPARE(forged.errorCode(), QStringLiteral("invalid_refresh_token"));
        }
        QCOMPARE(api.refresh(QStringLiteral("not-a-token")).status, 401);
        const Reply second = api.refresh(refresh);
        QCOMPARE(second.status, 200);
        QCOMPARE(api.get(QStringLiteral("/me"), second.body[u"accessToken"].toString()).status, 200);
    }

    // An old token may come back to either call, and both must end the session.
    void anEarlierRefreshTokenEndsItsSession_data()
    {
        QTest::addColumn<QString>("replay");
        QTest::newRow("refresh") << QStringLiteral("/auth/refresh");
        QTest::newRow("logout") << QStringLiteral("/auth/logout");
    }
    void anEarlierRefreshTokenEndsItsSession()
    {
        QFETCH(QString, replay);
        Api &api = *m_api;
        const Session session = api.signUp(uniqueEmail());
        // A second login to the same account, to show that only the first session ends.
        const Session other = Api::sessionOf(api.login(session.email, QStringLiteral("password1")));
        // Someone else refreshes first with a copy of the token ...
        const Reply stolen = api.refresh(session.refreshToken);
        QCOMPARE(stolen.status, 200);
        // ... and the owner's copy comes back: the session ends for both.
        const Reply replayed = api.post(replay, {{QStringLiteral("refreshToken"), session.refreshToken}});
        // Only the status differs: logout answers 200 for a token that is no longer valid as well,
        // while refresh has to refuse. The checks after it are the same for both rows.
        QCOMPARE(replayed.status, replay == u"/auth/refresh" ? 401 : 200);
        QCOMPARE(api.refresh(stolen.body[u"refreshToken"].toString()).status, 401);
        QCOMPARE(api.get(QStringLiteral("/me"), stolen.body[u"accessToken"].toString()).status, 401);
        QCOMPARE(api.get(QStringLiteral("/me"), session.accessToken).status, 401);
        // The account's other sessions go on.
        QCOMPARE(api.get(QStringLiteral("/me"), other.accessToken).status, 200);
        QCOMPARE(api.refresh(other.refreshToken).status, 200);
    }

    // Needs a server of its own, because the lifetime is a start option. With tokens that live 1
    // second, a wait of 1.2 seconds is enough to see one expire; the refresh token lives on and
    // brings a working one.
    void accessTokensExpire()
    {
        DevServerFixture::Options options;
        options.accessTtlSeconds = 1;
        DevServerFixture shortLived(options);
        QVERIFY2(shortLived.start(), qPrintable(shortLived.errorString()));
        Api api(shortLived.port());
        const Session session = api.signUp(uniqueEmail());
        QCOMPARE(api.get(QStringLiteral("/me"), session.accessToken).status, 200);
        QThread::msleep(1200);
        const Reply expired = api.get(QStringLiteral("/me"), session.accessToken);
        QCOMPARE(expired.status, 401);
        QCOMPARE(expired.errorCode(), QStringLiteral("unauthorized"));
        QCOMPARE(api.sync(session.accessToken, since(JsonValue())).status, 401);

        const Reply refreshed = api.refresh(session.refreshToken);
        QCOMPARE(refreshed.status, 200);
        QCOMPARE(api.get(QStringLiteral("/me"), refreshed.body[u"accessToken"].toString()).status, 200);
    }

    // No header, no dot, nothing after the dot, and a token of the right form that the server does
    // not know.
    void missingOrForeignTokensAre401_data()
    {
        QTest::addColumn<QString>("token");
        QTest::newRow("none") << QString();
        QTest::newRow("garbage") << QStringLiteral("garbage");
        QTest::newRow("selector only") << QStringLiteral("abc.");
        QTest::newRow("unknown") << QStringLiteral("abcdefghijklmnop.qrstuvwxyz");
    }
    void missingOrForeignTokensAre401()
    {
        QFETCH(QString, token);
        Api &api = *m_api;
        for (const auto &[method, path] : {std::pair {"GET", u"/me"}, std::pair {"GET", u"/me/avatar"},
                 std::pair {"PATCH", u"/me"}, std::pair {"DELETE", u"/me"}, std::pair {"POST", u"/me/password"},
                 std::pair {"PUT", u"/me/avatar"}, std::pair {"DELETE", u"/me/avatar"}, std::pair {"POST", u"/sync"}}) {
            // A malformed body does not change the answer: the token is
            // checked first, so 401 means the token and nothing else.
            const Reply reply = api.send(method, QString::fromUtf16(path), QByteArray("{not json"), token);
            QCOMPARE(reply.status, 401);
            QCOMPARE(reply.errorCode(), QStringLiteral("unauthorized"));
        }
    }

    // Logging out ends both tokens of the session it names, while a second login to the account
    // keeps working.
    void logoutRevokesItsSessionOnly()
    {
        Api &api = *m_api;
        const Session first = api.signUp(uniqueEmail());
        const Session second = Api::sessionOf(api.login(first.email, QStringLiteral("password1")));
        const Reply loggedOut
            = api.post(QStringLiteral("/auth/logout"), {{QStringLiteral("refreshToken"), first.refreshToken}});
        QCOMPARE(loggedOut.status, 200);
        QCOMPARE(api.refresh(first.refreshToken).status, 401);
        QCOMPARE(api.get(QStringLiteral("/me"), first.accessToken).status, 401);
        QCOMPARE(api.get(QStringLiteral("/me"), second.accessToken).status, 200);
        QCOMPARE(api.refresh(second.refreshToken).status, 200);
        // A token that is no longer known is no error for the caller.
        QCOMPARE(
            api.post(QStringLiteral("/auth/logout"), {{QStringLiteral("refreshToken"), first.refreshToken}}).status,
            200);
    }

    // Changing the password ends every session, the one that asked included, so the app has to
    // sign in again. A wrong current password changes nothing: the token still works afterwards.
    void passwordChangeRevokesEverySession()
    {
        Api &api = *m_api;
        const Session first = api.signUp(uniqueEmail());
        const Session second = Api::sessionOf(api.login(first.email, QStringLiteral("password1")));
        const Reply wrong = api.post(QStringLiteral("/me/password"),
            {{QStringLiteral("currentPassword"), u"password9"}, {QStringLiteral("newPassword"), u"password2"}},
            first.accessToken);
        QCOMPARE(wrong.status, 403);
        QCOMPARE(wrong.errorCode(), QStringLiteral("wrong_password"));
        QCOMPARE(api.get(QStringLiteral("/me"), first.accessToken).status, 200);

        const Reply changed = api.post(QStringLiteral("/me/password"),
            {{QStringLiteral("currentPassword"), u"password1"}, {QStringLiteral("newPassword"), u"password2"}},
            first.accessToken);
        QCOMPARE(changed.status, 200);
        for (const Session &session : {first, second}) {
            QCOMPARE(api.get(QStringLiteral("/me"), session.accessToken).status, 401);
            QCOMPARE(api.refresh(session.refreshToken).status, 401);
        }
        QCOMPARE(api.login(first.email, QStringLiteral("password1")).status, 401);
        QCOMPARE(api.login(first.email, QStringLiteral("password2")).status, 200);
    }

    // The reset code has eight capitals or digits, without 0 and 1. A successful reset sets the
    // password, ends the session from before and uses up the code.
    void passwordResetWithTheEightCharacterCode()
    {
        Api &api = *m_api;
        const Session session = api.signUp(uniqueEmail());
        const Reply forgot
            = api.post(QStringLiteral("/auth/forgot-password"), {{QStringLiteral("email"), session.email}});
        QCOMPARE(forgot.status, 200);
        const QString code = forgot.body[u"devCode"].toString();
        QVERIFY2(QRegularExpression(QStringLiteral("^[A-Z2-9]{8}$")).match(code).hasMatch(), qPrintable(code));

        // The right code with a password that is too short: refused, but the code is not used up,
        // as the next call shows.
        const Reply weak = api.post(QStringLiteral("/auth/reset-password"),
            {{QStringLiteral("email"), session.email}, {QStringLiteral("code"), code},
                {QStringLiteral("newPassword"), u"short"}});
        QCOMPARE(weak.errorCode(), QStringLiteral("weak_password"));
        // Typed in lower case with spaces around: still the code.
        const Reply reset = api.post(QStringLiteral("/auth/reset-password"),
            {{QStringLiteral("email"), session.email}, {QStringLiteral("code"), u' ' + code.toLower() + u' '},
                {QStringLiteral("newPassword"), u"password3"}});
        QCOMPARE(reset.status, 200);
        QCOMPARE(api.refresh(session.refreshToken).status, 401);
        QCOMPARE(api.get(QStringLiteral("/me"), session.accessToken).status, 401);
        QCOMPARE(api.login(session.email, QStringLiteral("password3")).status, 200);
        const Reply reused = api.post(QStringLiteral("/auth/reset-password"),
            {{QStringLiteral("email"), session.email}, {QStringLiteral("code"), code},
                {QStringLiteral("newPassword"), u"password4"}});
        QCOMPARE(reused.errorCode(), QStringLiteral("invalid_code"));

        const Reply unknown
            = api.post(QStringLiteral("/auth/forgot-password"), {{QStringLiteral("email"), uniqueEmail()}});
        QCOMPARE(unknown.status, 200);
        QVERIFY(!unknown.body.contains(u"devCode"));
    }

    void renameAndProfile()
    {
        Api &api = *m_api;
        const Session session = api.signUp(uniqueEmail());
        const Reply renamed = api.send("PATCH", QStringLiteral("/me"),
            json::write(JsonObject {{QStringLiteral("displayName"), u"Asha R."}}), session.accessToken);
        QCOMPARE(renamed.status, 200);
        QCOMPARE(renamed.body[u"user"].toObject()[u"displayName"], JsonValue(u"Asha R."));
        const Reply me = api.get(QStringLiteral("/me"), session.accessToken);
        QCOMPARE(me.body[u"user"].toObject()[u"displayName"], JsonValue(u"Asha R."));
        QCOMPARE(me.body[u"user"].toObject()[u"id"].toInteger(), session.userId);
    }

    // Takes one account from no photo through upload, replacement and refused uploads to removal.
    // avatarUpdatedAt follows along: null without a photo, a text with one.
    void avatarLifecycle()
    {
        Api &api = *m_api;
        const Session session = api.signUp(uniqueEmail());
        const QString token = session.accessToken;
        QCOMPARE(api.get(QStringLiteral("/me/avatar"), token).status, 404);

        const QByteArray jpeg = photo("JPEG");
        const auto putImage = [&](const QByteArray &bytes) {
            return api.send("PUT", QStringLiteral("/me/avatar"),
                json::write(JsonObject {{QStringLiteral("image"), QString::fromLatin1(bytes.toBase64())}}), token);
        };
        const Reply first = putImage(jpeg);
        QCOMPARE(first.status, 200);
        const JsonValue firstStamp = first.body[u"user"].toObject()[u"avatarUpdatedAt"];
        QVERIFY(firstStamp.isString());
        const Reply fetched = api.get(QStringLiteral("/me/avatar"), token);
        QCOMPARE(fetched.status, 200);
        QCOMPARE(QByteArray::fromStdString(fetched.raw), jpeg);
        QCOMPARE(fetched.contentType, std::string("image/jpeg"));

        // The same bytes again still count as a new upload: the stamp has to change, even though
        // the two calls come shortly after each other.
        const Reply second = putImage(jpeg);
        const JsonValue secondStamp = second.body[u"user"].toObject()[u"avatarUpdatedAt"];
        QVERIFY(secondStamp.isString());
        QVERIFY(secondStamp != firstStamp);

        const Reply notBase64 = api.send(
            "PUT", QStringLiteral("/me/avatar"), json::write(JsonObject {{QStringLiteral("image"), u"%%%"}}), token);
        QCOMPARE(notBase64.status, 400);
        QCOMPARE(notBase64.errorCode(), QStringLiteral("invalid_image"));
        // One byte over 2 MiB, that is 2097153 bytes, or 2796204 characters in base64. The answer
        // is image_too_large, not body_too_large, so the body limit of this call has to let that
        // much through.
        const Reply tooLarge = putImage(QByteArray(2 * 1024 * 1024 + 1, 'x'));
        QCOMPARE(tooLarge.status, 413);
        QCOMPARE(tooLarge.errorCode(), QStringLiteral("image_too_large"));
        // Neither refused upload touched the stored photo or its stamp.
        QCOMPARE(api.get(QStringLiteral("/me"), token).body[u"user"].toObject()[u"avatarUpdatedAt"], secondStamp);
        QCOMPARE(QByteArray::fromStdString(api.get(QStringLiteral("/me/avatar"), token).raw), jpeg);

        const Reply removed = api.send("DELETE", QStringLiteral("/me/avatar"), QByteArray("{}"), token);
        QCOMPARE(removed.status, 200);
        QVERIFY(removed.body[u"user"].toObject()[u"avatarUpdatedAt"].isNull());
        QCOMPARE(api.get(QStringLiteral("/me/avatar"), token).status, 404);

        // One account never sees another's photo.
        putImage(jpeg);
        const Session other = api.signUp(uniqueEmail());
        QCOMPARE(api.get(QStringLiteral("/me/avatar"), other.accessToken).status, 404);
    }

    // A wrong password deletes nothing; the right one ends the session and frees the address. The
    // wallet pushed first is there to show that the records go too.
    void deletingTheAccount()
    {
        Api &api = *m_api;
        const Session session = api.signUp(uniqueEmail());
        api.sync(session.accessToken, push({wallet(QStringLiteral("w-del"), 1)}));
        const auto deleteWith = [&](const char *password) {
            return api.send("DELETE", QStringLiteral("/me"),
                json::write(JsonObject {{QStringLiteral("password"), QString::fromLatin1(password)}}),
                session.accessToken);
        };
        const Reply wrong = deleteWith("password9");
        QCOMPARE(wrong.status, 403);
        QCOMPARE(wrong.errorCode(), QStringLiteral("wrong_password"));
        QCOMPARE(api.get(QStringLiteral("/me"), session.accessToken).status, 200);

        QCOMPARE(deleteWith("password1").status, 200);
        QCOMPARE(api.get(QStringLiteral("/me"), session.accessToken).status, 401);
        QCOMPARE(api.refresh(session.refreshToken).status, 401);
        QCOMPARE(
            api.login(session.email, QStringLiteral("password1")).errorCode(), QStringLiteral("invalid_credentials"));

        // The address is free again, as a new account with a new number and
        // none of the old records.
        const Session again = api.signUp(session.email);
        // The new account gets a higher number instead of the old one again, so the two cannot be
        // taken for each other.
        QVERIFY(again.userId > session.userId);
        const Pulled pulled = pullAll(api, again.accessToken, JsonValue());
        QVERIFY(pulled.wallets.empty());
    }

    // Eight records, one wallet and seven transactions, with three to a page: the push returns the
    // first three, and pullAll needs two more calls for the other five (3 + 2).
    void syncPagesThroughEverything()
    {
        DevServerFixture::Options options;
        options.pageSize = 3;
        DevServerFixture paged(options);
        QVERIFY2(paged.start(), qPrintable(paged.errorString()));
        Api api(paged.port());
        const Session session = api.signUp(uniqueEmail());

        JsonArray transactions;
        for (int i = 0; i < 6; ++i)
            transactions.push_back(transaction(QStringLiteral("t%1").arg(i), QStringLiteral("w1"), 10 + i, 100 * i));
        // Carries a key the server does not know, with a nested object whose keys are out of
        // alphabetical order, to show that records are kept as sent.
        JsonObject withExtras = transaction(QStringLiteral("t-extra"), QStringLiteral("w1"), 20);
        withExtras.insert(
            QStringLiteral("futureKey"), JsonObject {{QStringLiteral("z"), 1.5}, {QStringLiteral("a"), u"é"}});
        transactions.push_back(withExtras);
        const JsonObject body = push({wallet(QStringLiteral("w1"), 5)}, transactions);

        const Reply first = api.sync(session.accessToken, body);
        QCOMPARE(first.status, 200);
        QCOMPARE(first.body[u"hasMore"], JsonValue(true));
        // The page size counts records of all kinds together, not three of each.
        QCOMPARE(first.body[u"wallets"].toArray().size() + first.body[u"transactions"].toArray().size(), size_t(3));
        QVERIFY(first.body[u"cursor"].isString());
        QCOMPARE(first.body[u"rejected"], JsonValue(JsonArray {}));

        Pulled rest = pullAll(api, session.accessToken, first.body[u"cursor"]);
        QCOMPARE(rest.requests, 2);
        // Everything arrives once, in the order it was written, and exactly
        // as it was sent (key order, unknown keys and all).
        JsonArray all = first.body[u"wallets"].toArray();
        QCOMPARE(all.size(), size_t(1));
        JsonArray deliveredTransactions = first.body[u"transactions"].toArray();
        deliveredTransactions.insert(deliveredTransactions.end(), rest.transactions.begin(), rest.transactions.end());
        TALLYN_COMPARE_JSON(JsonValue(all), JsonValue(JsonArray {wallet(QStringLiteral("w1"), 5)}));
        TALLYN_COMPARE_JSON(JsonValue(deliveredTransactions), JsonValue(transactions));

        // At the end nothing more comes and the cursor stays put.
        const Reply idle = api.sync(session.accessToken, since(rest.cursor));
        QCOMPARE(idle.body[u"hasMore"], JsonValue(false));
        QCOMPARE(idle.body[u"cursor"], rest.cursor);
        QVERIFY(idle.body[u"transactions"].toArray().empty());

        // From the start (null) the whole account comes again.
        const Pulled fromStart = pullAll(api, session.accessToken, JsonValue());
        QCOMPARE(fromStart.transactions.size(), size_t(7));
        QCOMPARE(fromStart.cursor, rest.cursor);
    }

    // The copy with the later updatedAt is kept. The stored ones are at second 10; pushes at 9 and
    // 10 lose, those at 11 and 12 win.
    void laterUpdateWins()
    {
        Api &api = *m_api;
        const Session session = api.signUp(uniqueEmail());
        const QString token = session.accessToken;
        const Reply created = api.sync(token,
            push({wallet(QStringLiteral("w"), 10, QStringLiteral("First"))},
                {transaction(QStringLiteral("t"), QStringLiteral("w"), 10)}));
        const JsonValue cursor = created.body[u"cursor"];

        // Older and equal pushes change nothing and take no new number: a
        // re-sent push is harmless. The stored copies come back once each, so
        // a device that stamped the same time takes the copy that came first.
        const Reply ignored = api.sync(token,
            push({wallet(QStringLiteral("w"), 9, QStringLiteral("Older")),
                     wallet(QStringLiteral("w"), 10, QStringLiteral("Same time"))},
                {transaction(QStringLiteral("t"), QStringLiteral("w"), 10, 1)}, {}, {}, cursor));
        QCOMPARE(ignored.status, 200);
        // The cursor has not moved, although the push was answered with 200.
        QCOMPARE(ignored.body[u"cursor"], cursor);
        QCOMPARE(ignored.body[u"hasMore"], JsonValue(false));
        TALLYN_COMPARE_JSON(
            ignored.body[u"wallets"], JsonValue(JsonArray {wallet(QStringLiteral("w"), 10, QStringLiteral("First"))}));
        TALLYN_COMPARE_JSON(ignored.body[u"transactions"],
            JsonValue(JsonArray {transaction(QStringLiteral("t"), QStringLiteral("w"), 10)}));
        QCOMPARE(ignored.body[u"rejected"], JsonValue(JsonArray {}));
        // From before that position, the page brings them once, not twice.
        const Reply fromStart = api.sync(
            token, push({wallet(QStringLiteral("w"), 10, QStringLiteral("Same time"))}, {}, {}, {}, JsonValue()));
        QCOMPARE(fromStart.body[u"wallets"].toArray().size(), size_t(1));

        // A deletion is an ordinary update with deleted set; its later time is what makes it win
        // over the stored transaction.
        JsonObject tombstone = transaction(QStringLiteral("t"), QStringLiteral("w"), 11);
        tombstone.insert(QStringLiteral("deleted"), true);
        // Sent with the cursor of the first push, so the answer holds just what this push changed.
        const Reply newer = api.sync(
            token, push({wallet(QStringLiteral("w"), 12, QStringLiteral("Renamed"))}, {tombstone}, {}, {}, cursor));
        TALLYN_COMPARE_JSON(
            newer.body[u"wallets"], JsonValue(JsonArray {wallet(QStringLiteral("w"), 12, QStringLiteral("Renamed"))}));
        // Tombstones are kept and delivered.
        TALLYN_COMPARE_JSON(newer.body[u"transactions"], JsonValue(JsonArray {tombstone}));

        const Pulled everything = pullAll(api, token, JsonValue());
        QCOMPARE(everything.wallets.size(), size_t(1));
        QCOMPARE(everything.wallets[0].toObject()[u"name"], JsonValue(u"Renamed"));
        QCOMPARE(everything.transactions.size(), size_t(1));
        QCOMPARE(everything.transactions[0].toObject()[u"deleted"], JsonValue(true));
    }

    // The first budget and the one with 6000 differ in id but share wallet, category and month, so
    // the later one replaces the earlier, id included. The budget without a month has a key of its
    // own. Two are left, in the order in which they were last written.
    void budgetsAreKeyedByWalletCategoryAndMonth()
    {
        Api &api = *m_api;
        const Session session = api.signUp(uniqueEmail());
        api.sync(session.accessToken,
            push({wallet(QStringLiteral("wb"), 1)}, {},
                {budget(QStringLiteral("anything"), QStringLiteral("wb"), 2, 5000)}));
        JsonObject everyMonth = budget(QStringLiteral("wb:food"), QStringLiteral("wb"), 2, 7000);
        everyMonth.insert(QStringLiteral("month"), JsonValue());
        api.sync(session.accessToken,
            push({}, {}, {budget(QStringLiteral("other id"), QStringLiteral("wb"), 3, 6000), everyMonth}));
        const Pulled pulled = pullAll(api, session.accessToken, JsonValue());
        QCOMPARE(pulled.budgets.size(), size_t(2));
        QCOMPARE(pulled.budgets[0].toObject()[u"monthlyLimitMinor"], JsonValue(6000));
        QCOMPARE(pulled.budgets[0].toObject()[u"id"], JsonValue(u"other id"));
        QCOMPARE(pulled.budgets[1].toObject()[u"monthlyLimitMinor"], JsonValue(7000));
    }

    // Puts seven bad records among good ones in one push. Each is listed with its kind, id and
    // reason, and the good ones, wallet mine and transaction t-ok, are stored all the same.
    void refusedRecordsAreListedAndNotStored()
    {
        Api &api = *m_api;
        const Session owner = api.signUp(uniqueEmail());
        const Session intruder = api.signUp(uniqueEmail());
        // This wallet exists, but on another account; a transaction that names it must be refused
        // as if there were no such wallet.
        api.sync(owner.accessToken, push({wallet(QStringLiteral("owners-wallet"), 1)}));

        JsonObject badCurrency = transaction(QStringLiteral("t-cur"), QStringLiteral("mine"), 2);
        badCurrency.insert(QStringLiteral("currency"), u"XYZ");
        JsonObject badType = transaction(QStringLiteral("t-type"), QStringLiteral("mine"), 2);
        badType.insert(QStringLiteral("type"), u"transfer");
        JsonObject badTime = transaction(QStringLiteral("t-time"), QStringLiteral("mine"), 2);
        badTime.insert(QStringLiteral("updatedAt"), u"soon");
        JsonObject realAmount = transaction(QStringLiteral("t-real"), QStringLiteral("mine"), 2);
        // A whole value held in a real number is still refused: amounts have to be integers, and
        // 1.0 is not one.
        realAmount.insert(QStringLiteral("amountMinor"), 1.0);
        JsonObject walletCurrency = wallet(QStringLiteral("w-cur"), 2);
        // Currency codes are compared exactly, so lower case is not supported.
        walletCurrency.insert(QStringLiteral("currency"), u"inr");
        const Reply reply = api.sync(intruder.accessToken,
            push({wallet(QStringLiteral("mine"), 1), walletCurrency},
                {transaction(QStringLiteral("t-foreign"), QStringLiteral("owners-wallet"), 2), badCurrency, badType,
                    badTime, realAmount, transaction(QStringLiteral("t-ok"), QStringLiteral("mine"), 2),
                    JsonValue(7)}));
        QCOMPARE(reply.status, 200);
        // The list keeps the order of the push, wallets before transactions. A record that is no
        // object has no id to give, so null stands there.
        TALLYN_COMPARE_JSON(reply.body[u"rejected"],
            test::jsonFromText("[{\"kind\":\"wallet\",\"id\":\"w-cur\",\"reason\":\"unsupported_currency\"},"
                               "{\"kind\":\"transaction\",\"id\":\"t-foreign\",\"reason\":\"unknown_wallet\"},"
                               "{\"kind\":\"transaction\",\"id\":\"t-cur\",\"reason\":\"unsupported_currency\"},"
                               "{\"kind\":\"transaction\",\"id\":\"t-type\",\"reason\":\"invalid_type\"},"
                               "{\"kind\":\"transaction\",\"id\":\"t-time\",\"reason\":\"invalid_updated_at\"},"
                               "{\"kind\":\"transaction\",\"id\":\"t-real\","
                               "\"reason\":\"invalid_record: \\\"amountMinor\\\" must be an integer\"},"
                               "{\"kind\":\"transaction\",\"id\":null,\"reason\":\"not_an_object\"}]"));

        const Pulled intruders = pullAll(api, intruder.accessToken, JsonValue());
        QCOMPARE(intruders.wallets.size(), size_t(1));
        QCOMPARE(intruders.transactions.size(), size_t(1));
        QCOMPARE(intruders.transactions[0].toObject()[u"id"], JsonValue(u"t-ok"));
        // The owner's account holds only its own wallet.
        const Pulled owners = pullAll(api, owner.accessToken, JsonValue());
        QCOMPARE(owners.wallets.size(), size_t(1));
        QVERIFY(owners.transactions.empty());
    }

    // An empty push to a new account gives an empty answer with cursor "0". The server does not
    // make a first wallet of its own accord.
    void anAccountWithoutWalletGetsNone()
    {
        Api &api = *m_api;
        const Session session = api.signUp(uniqueEmail());
        const Reply reply = api.sync(session.accessToken, push({}));
        QCOMPARE(reply.status, 200);
        TALLYN_COMPARE_JSON(JsonValue(reply.body),
            test::jsonFromText(R"({"wallets":[],"transactions":[],"budgets":[],)"
                               R"("goals":[],"cursor":"0","hasMore":false,)"
                               R"("rejected":[]})"));
    }

    // Here the request itself is wrong, not a single record in it, so nothing is taken over,
    // unlike a push in which some records are refused.
    void badSyncRequestsStoreNothing_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");
        // A valid wallet inside most of the bad requests. It would be found afterwards if the
        // server stored records before it had checked the rest.
        const QByteArray record = json::write(wallet(QStringLiteral("w-bad"), 1));
        QTest::newRow("not JSON") << QByteArray("{\"wallets\":[") << 400 << QStringLiteral("invalid_request");
        QTest::newRow("wallets not a list")
            << QByteArray(R"({"since":null,"wallets":{}})") << 400 << QStringLiteral("invalid_request");
        QTest::newRow("cursor not a number")
            << QByteArray(R"({"since":"abc","wallets":[)" + record + "]}") << 400 << QStringLiteral("invalid_cursor");
        // The cursor is text even where it looks like a number; a JSON integer is refused.
        QTest::newRow("cursor as integer")
            << QByteArray(R"({"since":3,"wallets":[)" + record + "]}") << 400 << QStringLiteral("invalid_cursor");
        // The padding alone is 64 MiB, so with the rest of the object around it the body is just
        // over the limit.
        QTest::newRow("beyond 64 MiB") << QByteArray(
            R"({"since":null,"wallets":[)" + record + R"(],"pad":")" + QByteArray(64 * 1024 * 1024, 'x') + R"("})")
                                       << 413 << QStringLiteral("body_too_large");
    }
    void badSyncRequestsStoreNothing()
    {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, code);
        Api &api = *m_api;
        const Session session = api.signUp(uniqueEmail());
        const Reply reply = api.send("POST", QStringLiteral("/sync"), body, session.accessToken);
        QCOMPARE(reply.status, status);
        QCOMPARE(reply.errorCode(), code);
        QVERIFY(pullAll(api, session.accessToken, JsonValue()).wallets.empty());
    }

    void unknownPathsAnswerTheErrorObject()
    {
        const Reply reply = m_api->send("GET", QStringLiteral("/nothing-here"), std::nullopt);
        QCOMPARE(reply.status, 404);
        QCOMPARE(reply.errorCode(), QStringLiteral("not_found"));
    }

    // Uses its own server, since other tests rely on the shared one staying up.
    void recordsAndAccountsSurviveARestart()
    {
        DevServerFixture server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        std::optional<Api> api(std::in_place, server.port());
        const Session session = api->signUp(uniqueEmail());
        api->sync(session.accessToken, push({wallet(QStringLiteral("kept"), 1)}));
        server.stop();
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        // The restarted server may listen on another port, so the client is made anew.
        api.emplace(server.port());
        // A token from before the restart still works, so sessions are stored and not held in
        // memory alone.
        QCOMPARE(api->get(QStringLiteral("/me"), session.accessToken).status, 200);
        const Session again = Api::sessionOf(api->login(session.email, QStringLiteral("password1")));
        QCOMPARE(pullAll(*api, again.accessToken, JsonValue()).wallets.size(), size_t(1));
        // Read and write for the owner and nobody else. Qt reports the owner's rights once as
        // Owner and once as User, the current user, so both pairs are in the comparison.
        QVERIFY(QFileInfo(server.databasePath()).permissions()
            == (QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser));
    }

    // With dev off, devCode is missing from each of the four answers asked for here: registration,
    // login before confirming, resend and forgotten password.
    void withoutDevCodesAreNeverEchoed()
    {
        DevServerFixture::Options options;
        options.dev = false;
        DevServerFixture quiet(options);
        QVERIFY2(quiet.start(), qPrintable(quiet.errorString()));
        Api api(quiet.port());
        const QString email = uniqueEmail();
        const Reply registered = api.post(QStringLiteral("/auth/register"),
            {{QStringLiteral("displayName"), u"Asha"}, {QStringLiteral("email"), email},
                {QStringLiteral("password"), u"password1"}});
        QCOMPARE(registered.status, 200);
        QCOMPARE(registered.body[u"verificationRequired"], JsonValue(true));
        QVERIFY(!registered.body.contains(u"devCode"));
        const Reply login = api.login(email, QStringLiteral("password1"));
        QCOMPARE(login.errorCode(), QStringLiteral("email_not_verified"));
        QVERIFY(!login.error().contains(u"devCode"));
        QVERIFY(!api.post(QStringLiteral("/auth/resend-code"), {{QStringLiteral("email"), email}})
                     .body.contains(u"devCode"));
        QVERIFY(!api.post(QStringLiteral("/auth/forgot-password"), {{QStringLiteral("email"), email}})
                     .body.contains(u"devCode"));
    }

    // Starts a server with a certificate made on the spot. The 401 is the point: it shows that the
    // request went through TLS to the ordinary check for a token.
    void servesHttpsWithACertificate()
    {
        QTemporaryDir dir;
        const QString certificate = dir.filePath(QStringLiteral("cert.pem"));
        const QString key = dir.filePath(QStringLiteral("key.pem"));
        QVERIFY(writeSelfSignedCertificate(certificate, key));
        DevServerFixture::Options options;
        options.tlsCertificate = certificate;
        options.tlsKey = key;
        DevServerFixture secure(options);
        QVERIFY2(secure.start(), qPrintable(secure.errorString()));
        QVERIFY(secure.baseUrl().startsWith(u"https://127.0.0.1:"));

        httplib::SSLClient client("127.0.0.1", secure.port());
        // The certificate is signed by itself and by nobody the client knows, so verification
        // would refuse it.
        client.enable_server_certificate_verification(false);
        const httplib::Result result = client.Get("/api/v1/me");
        QVERIFY(result);
        QCOMPARE(result->status, 401);
        QVERIFY(json::parseObject(QByteArray::fromStdString(result->body)).contains(u"error"));
        // Plain HTTP on the same port gets no answer.
        QCOMPARE(Api(secure.port()).get(QStringLiteral("/me"), {}).status, 0);
    }

    // Each row is wrong in one way: an option missing, a port above 65535, plain HTTP on an
    // address other machines can reach, or an option the program does not have.
    void commandLineIsChecked_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("no port") << QStringList {QStringLiteral("--db"), QStringLiteral("x.db")};
        QTest::newRow("no database") << QStringList {QStringLiteral("--port"), QStringLiteral("0")};
        QTest::newRow("port out of range") << QStringList {
            QStringLiteral("--port"), QStringLiteral("70000"), QStringLiteral("--db"), QStringLiteral("x.db")};
        QTest::newRow("plain HTTP off loopback") << QStringList {QStringLiteral("--port"), QStringLiteral("0"),
            QStringLiteral("--db"), QStringLiteral("x.db"), QStringLiteral("--host"), QStringLiteral("0.0.0.0")};
        QTest::newRow("certificate without key") << QStringList {QStringLiteral("--port"), QStringLiteral("0"),
            QStringLiteral("--db"), QStringLiteral("x.db"), QStringLiteral("--tls-cert"), QStringLiteral("c.pem")};
        QTest::newRow("unknown option") << QStringList {QStringLiteral("--port"), QStringLiteral("0"),
            QStringLiteral("--db"), QStringLiteral("x.db"), QStringLiteral("--verbose")};
    }
    void commandLineIsChecked()
    {
        QFETCH(QStringList, arguments);
        QTemporaryDir dir;
        QProcess process;
        // The rows name x.db without a folder, so it would be created in the working directory.
        // The last check looks there: a refused command line must not leave a database behind.
        process.setWorkingDirectory(dir.path());
        process.start(DevServerFixture::programPath(), arguments);
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitCode(), 2);
        QVERIFY(process.readAllStandardError().contains("Usage: tallyn-devserver"));
        QVERIFY(!QFileInfo::exists(dir.filePath(QStringLiteral("x.db"))));
    }

    // Two devices register one address before either confirms. The first to confirm gets the
    // account with the password from its own registration, and the other registration lapses.
    void aLaterRegistrationCannotTakeTheAddress()
    {
        Api owner(m_server.port());
        owner.setDevice("owner-device");
        Api other(m_server.port());
        other.setDevice("other-device");
        const QString email = uniqueEmail();
        QCOMPARE(owner.post(QStringLiteral("/auth/register"), registration(email, QStringLiteral("owner-pass"))).status,
            200);
        const Reply second
            = other.post(QStringLiteral("/auth/register"), registration(email, QStringLiteral("other-pass")));
        QCOMPARE(second.status, 200);
        QCOMPARE(second.body[u"verificationRequired"], JsonValue(true));

        // The owner asks for the code again and confirms with it: the account
        // is theirs, with their password, whoever registered since.
        const Reply resent = owner.post(QStringLiteral("/auth/resend-code"), {{QStringLiteral("email"), email}});
        const Reply verified
            = owner.post(QStringLiteral("/auth/verify-email"), emailAndCode(email, resent.body[u"devCode"].toString()));
        QCOMPARE(verified.status, 200);
        QCOMPARE(owner.login(email, QStringLiteral("owner-pass")).status, 200);
        QCOMPARE(other.login(email, QStringLiteral("other-pass")).errorCode(), QStringLiteral("invalid_credentials"));
        // The competing registration is gone with its code.
        const Reply late
            = other.post(QStringLiteral("/auth/verify-email"), emailAndCode(email, second.body[u"devCode"].toString()));
        QCOMPARE(late.errorCode(), QStringLiteral("invalid_code"));
    }

    // The owner of an address and someone else sign it up from two devices,
    // and both codes reach the owner's mailbox. The other sign-up's code,
    // typed on the owner's device, confirms nothing: the owner's sign-up
    // stays pending and their own code still makes the account theirs.
    void aCodeConfirmsOnlyTheSignUpOfItsDevice()
    {
        // The two clients talk to one server from one address and differ only in the device
        // header, which is what ties a code to its sign-up.
        Api owner(m_server.port());
        owner.setDevice("owner-device");
        Api other(m_server.port());
        other.setDevice("other-device");
        const QString email = uniqueEmail();
        const Reply mine
            = owner.post(QStringLiteral("/auth/register"), registration(email, QStringLiteral("owner-pass")));
        const Reply theirs
            = other.post(QStringLiteral("/auth/register"), registration(email, QStringLiteral("other-pass")));
        QCOMPARE(mine.status, 200);
        QCOMPARE(theirs.status, 200);

        const Reply typed
            = owner.post(QStringLiteral("/auth/verify-email"), emailAndCode(email, theirs.body[u"devCode"].toString()));
        QCOMPARE(typed.status, 400);
        QCOMPARE(typed.errorCode(), QStringLiteral("invalid_code"));
        QVERIFY(!typed.body.contains(u"accessToken"));

        const Reply confirmed
            = owner.post(QStringLiteral("/auth/verify-email"), emailAndCode(email, mine.body[u"devCode"].toString()));
        QCOMPARE(confirmed.status, 200);
        QCOMPARE(owner.login(email, QStringLiteral("owner-pass")).status, 200);
        QCOMPARE(other.login(email, QStringLiteral("other-pass")).errorCode(), QStringLiteral("invalid_credentials"));
    }

    // A request that names no device keeps the rule for the whole address:
    // a code confirms the sign-up that it was sent for, wherever that was made.
    void withoutADeviceACodeConfirmsItsOwnSignUp()
    {
        Api owner(m_server.port());
        owner.setDevice("owner-device");
        Api other(m_server.port());
        other.setDevice("other-device");
        Api unnamed(m_server.port());
        // An empty name makes send leave the device header out.
        unnamed.setDevice("");
        const QString email = uniqueEmail();
        QCOMPARE(owner.post(QStringLiteral("/auth/register"), registration(email, QStringLiteral("owner-pass"))).status,
            200);
        const Reply theirs
            = other.post(QStringLiteral("/auth/register"), registration(email, QStringLiteral("other-pass")));
        const Reply confirmed = unnamed.post(
            QStringLiteral("/auth/verify-email"), emailAndCode(email, theirs.body[u"devCode"].toString()));
        QCOMPARE(confirmed.status, 200);
        // The account takes the password of the sign-up whose code was used, so the other password
        // is refused.
        QCOMPARE(other.login(email, QStringLiteral("other-pass")).status, 200);
        QCOMPARE(owner.login(email, QStringLiteral("owner-pass")).errorCode(), QStringLiteral("invalid_credentials"));
    }

    // Registering twice from one device does not replace the first registration: both wait, each
    // with its own code and password, until one is confirmed.
    void aRegistrationKeepsItsOwnCode()
    {
        Api &api = *m_api;
        const QString email = uniqueEmail();
        const Reply first
            = api.post(QStringLiteral("/auth/register"), registration(email, QStringLiteral("first-pass")));
        const Reply second
            = api.post(QStringLiteral("/auth/register"), registration(email, QStringLiteral("second-pass")));
        QVERIFY(first.body[u"devCode"] != second.body[u"devCode"]);
        // Each code confirms the registration it was sent for.
        QCOMPARE(api.post(QStringLiteral("/auth/verify-email"), emailAndCode(email, first.body[u"devCode"].toString()))
                     .status,
            200);
        QCOMPARE(api.login(email, QStringLiteral("first-pass")).status, 200);
        QCOMPARE(api.login(email, QStringLiteral("second-pass")).status, 401);
    }

    // Both kinds of code follow the same rules, so one test runs over two pairs of calls: the one
    // that asks for a code and the one that checks it.
    void codesAreLimitedPerAddress_data()
    {
        QTest::addColumn<QString>("ask");
        QTest::addColumn<QString>("check");
        QTest::newRow("e-mail verification")
            << QStringLiteral("/auth/resend-code") << QStringLiteral("/auth/verify-email");
        QTest::newRow("password reset") << QStringLiteral("/auth/forgot-password")
                                        << QStringLiteral("/auth/reset-password");
    }
    void codesAreLimitedPerAddress()
    {
        QFETCH(QString, ask);
        QFETCH(QString, check);
        Api &api = *m_api;
        const QString email = uniqueEmail();
        const bool verifying = check == u"/auth/verify-email";
        // The first code: the registration's, or the first reset's.
        QString code = verifying
            ? api.post(QStringLiteral("/auth/register"), registration(email, QStringLiteral("password1")))
                  .body[u"devCode"]
                  .toString()
            : QString();
        // A reset needs a confirmed account. The code that signUp uses is of the other kind and is
        // not counted here.
        if (!verifying)
            api.signUp(email);
        // Counts the codes requested for the address. Registering already sent one, so
        // verification starts at 1.
        int asked = verifying ? 1 : 0;
        const auto askForCode = [&] {
            ++asked;
            return api.post(ask, {{QStringLiteral("email"), email}});
        };
        if (!verifying)
            code = askForCode().body[u"devCode"].toString();
        JsonObject guess = emailAndCode(email, verifying ? QStringLiteral("000000") : QStringLiteral("AAAAAAAA"));
        // Changes the guess if it happens to be the first code.
        if (code == guess[u"code"].toString())
            guess.insert(QStringLiteral("code"), verifying ? u"111111" : u"BBBBBBBB");
        // Both calls get the same object; the reset needs the new password, and verify-email does
        // not mind it.
        guess.insert(QStringLiteral("newPassword"), u"password9");

        // New codes, each with its tries left, give the guesser no fresh
        // tries: ten wrong codes an hour, then none is taken, not even the
        // right one.
        for (int wrong = 1; wrong <= 10; ++wrong) {
            // A new code before the fifth and the ninth guess splits the ten into 4, 4 and 2. No
            // single code gets five wrong tries, so the refusal below comes from the count for the
            // address.
            if (wrong == 5 || wrong == 9)
                code = askForCode().body[u"devCode"].toString();
            QCOMPARE(api.post(check, guess).errorCode(), QStringLiteral("invalid_code"));
        }
        const Reply guessing = api.post(check, guess);
        QCOMPARE(guessing.status, 429);
        QCOMPARE(guessing.errorCode(), QStringLiteral("too_many_attempts"));
        QVERIFY(!guessing.error()[u"message"].toString().isEmpty());
        JsonObject right = guess;
        right.insert(QStringLiteral("code"), code);
        // The right code is refused too, so a lucky guess after the limit gains nothing.
        QCOMPARE(api.post(check, right).status, 429);

        // Five codes an hour, for an address with an account or without.
        while (asked < 5)
            QCOMPARE(askForCode().status, 200);
        // The first address has used up its five by now; the fresh one, without an account, asks
        // five times here. The sixth request is refused for both alike, so the limit does not
        // reveal which address is known.
        for (const QString &address : {email, uniqueEmail()}) {
            if (address != email) {
                for (int i = 0; i < 5; ++i)
                    QCOMPARE(api.post(ask, {{QStringLiteral("email"), address}}).status, 200);
            }
            const Reply flooding = api.post(ask, {{QStringLiteral("email"), address}});
            QCOMPARE(flooding.status, 429);
            QCOMPARE(flooding.errorCode(), QStringLiteral("too_many_requests"));
            QVERIFY(!flooding.error()[u"message"].toString().isEmpty());
        }
    }

    // The new password is too short as well, but the answer names only the code: the password is
    // complained about only once the code has proved right. So a known and an unknown address get
    // the same bytes.
    void resetTellsNothingOfTheAddressBeforeTheCode()
    {
        Api &api = *m_api;
        const Session session = api.signUp(uniqueEmail());
        QCOMPARE(
            api.post(QStringLiteral("/auth/forgot-password"), {{QStringLiteral("email"), session.email}}).status, 200);
        const auto reset = [&](const QString &email) {
            return api.post(QStringLiteral("/auth/reset-password"),
                {{QStringLiteral("email"), email}, {QStringLiteral("code"), u"AAAAAAAA"},
                    {QStringLiteral("newPassword"), u"short"}});
        };
        const Reply known = reset(session.email);
        const Reply unknown = reset(uniqueEmail());
        QCOMPARE(known.status, 400);
        QCOMPARE(known.errorCode(), QStringLiteral("invalid_code"));
        QCOMPARE(known.raw, unknown.raw);
    }

    // A photo has to be a JPEG or PNG that can really be read. The right first bytes are not
    // enough, nor is another image format, nor may the picture be 4097 pixels wide, one over the
    // limit.
    void avatarMustBeAPhoto_data()
    {
        QTest::addColumn<QByteArray>("image");
        QTest::addColumn<int>("status");
        QTest::newRow("JPEG") << photo("JPEG") << 200;
        QTest::newRow("PNG") << photo("PNG") << 200;
        QTest::newRow("JPEG signature, then anything")
            << QByteArray("\xFF\xD8\xFF\xE0", 4) + QByteArray(3000, '\x11') << 400;
        QTest::newRow("PNG signature, then anything")
            << QByteArray("\x89PNG\r\n\x1A\n", 8) + QByteArray("photo") << 400;
        QTest::newRow("a web page") << QByteArray("<html><script>alert(1)</script></html>") << 400;
        QTest::newRow("a bitmap") << photo("BMP") << 400;
        QTest::newRow("wider than 4096 pixels") << photo("PNG", QSize(4097, 1)) << 400;
    }
    void avatarMustBeAPhoto()
    {
        QFETCH(QByteArray, image);
        QFETCH(int, status);
        Api &api = *m_api;
        const Session session = api.signUp(uniqueEmail());
        const Reply reply = api.send("PUT", QStringLiteral("/me/avatar"),
            json::write(JsonObject {{QStringLiteral("image"), QString::fromLatin1(image.toBase64())}}),
            session.accessToken);
        QCOMPARE(reply.status, status);
        // Read back in both cases: an accepted photo comes back unchanged, a refused one leaves
        // the account without any.
        const Reply stored = api.get(QStringLiteral("/me/avatar"), session.accessToken);
        if (status == 200) {
            QCOMPARE(QByteArray::fromStdString(stored.raw), image);
        } else {
            QCOMPARE(reply.errorCode(), QStringLiteral("invalid_image"));
            QCOMPARE(stored.status, 404);
        }
    }

    // Each Content-Encoding here is refused with 415, whether or not it is one the library knows.
    void compressedBodiesAreRefused_data()
    {
        QTest::addColumn<QByteArray>("encoding");
        QTest::newRow("deflate") << QByteArray("deflate");
        QTest::newRow("gzip") << QByteArray("gzip");
        QTest::newRow("unknown") << QByteArray("x-squeeze");
    }
    void compressedBodiesAreRefused()
    {
        QFETCH(QByteArray, encoding);
        const Session session = m_api->signUp(uniqueEmail());
        // A zlib stream, which the library would inflate for gzip or deflate
        // before any limit applies.
        const QByteArray body = qCompress(
            json::write(JsonObject {{QStringLiteral("email"), session.email},
                {QStringLiteral("password"),
                    u"password1"}})).mid(4);
        // qCompress puts four length bytes before the zlib stream, which mid(4) has cut off.
        // Inflated, the body would be a correct login, so a server that unpacked it would not
        // answer 415.
        RawConnection connection(m_server.port());
        QVERIFY(connection.isConnected());
        connection.send("POST /api/v1/auth/login HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/json\r\n"
                        "Content-Encoding: "
            + encoding + "\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n" + body);
        const RawConnection::Answer answer = connection.readAnswer(10000);
        QCOMPARE(answer.status, 415);
        QCOMPARE(answer.errorCode(), QStringLiteral("unsupported_encoding"));
    }

    // The server has to decide from the head alone, or from the first part of a chunked body. A
    // sync or photo call without a token is refused for that, and an account call once it is known
    // to exceed 64 KiB.
    void bodiesAreLimitedBeforeTheyAreRead_data()
    {
        QTest::addColumn<QByteArray>("head");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("code");
        // One chunk as HTTP/1.1 frames it: the size in hexadecimal, 11800 for 71680 bytes, then
        // the data. The closing chunk of size 0 never follows, so the body stays open.
        const QByteArray chunk = QByteArray::number(70 * 1024, 16) + "\r\n" + QByteArray(70 * 1024, ' ') + "\r\n";
        // Each head declares more than it sends: a server that reads before
        // it decides waits for the rest and never answers in time.
        QTest::newRow("account call beyond 64 KiB")
            << QByteArray("POST /api/v1/auth/login HTTP/1.1\r\nContent-Length: 1048576\r\n\r\n") << QByteArray() << 413
            << QStringLiteral("body_too_large");
        QTest::newRow("chunked account call beyond 64 KiB")
            << QByteArray("POST /api/v1/auth/register HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n") << chunk << 413
            << QStringLiteral("body_too_large");
        // 60000000 bytes are below the 64 MiB that sync allows, so the missing token is the reason
        // for the refusal, not the size.
        QTest::newRow("sync without a token")
            << QByteArray("POST /api/v1/sync HTTP/1.1\r\nContent-Length: 60000000\r\n\r\n") << QByteArray() << 401
            << QStringLiteral("unauthorized");
        QTest::newRow("chunked sync without a token")
            << QByteArray("POST /api/v1/sync HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n") << chunk << 401
            << QStringLiteral("unauthorized");
        QTest::newRow("avatar without a token")
            << QByteArray("PUT /api/v1/me/avatar HTTP/1.1\r\nContent-Length: 2000000\r\n\r\n") << QByteArray() << 401
            << QStringLiteral("unauthorized");
        QTest::newRow("unknown path") << QByteArray("POST /api/v1/upload HTTP/1.1\r\nContent-Length: 60000000\r\n\r\n")
                                      << QByteArray() << 404 << QStringLiteral("not_found");
    }
    void bodiesAreLimitedBeforeTheyAreRead()
    {
        QFETCH(QByteArray, head);
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QString, code);
        RawConnection connection(m_server.port());
        QVERIFY(connection.isConnected());
        connection.send(head + body);
        // Three seconds, in which the rest of the body never comes: only an answer given without
        // it arrives in time.
        const RawConnection::Answer answer = connection.readAnswer(3000);
        QCOMPARE(answer.status, status);
        QCOMPARE(answer.errorCode(), code);
    }

    // The counterpart to the refused sync: the same kind of head with a live token makes the
    // server wait for the body.
    void aLargeBodyNeedsALiveToken()
    {
        // With the token, the same head is let through to the body.
        const Session session = m_api->signUp(uniqueEmail());
        RawConnection connection(m_server.port());
        QVERIFY(connection.isConnected());
        connection.send("POST /api/v1/sync HTTP/1.1\r\nAuthorization: Bearer " + session.accessToken.toLatin1()
            + "\r\nContent-Length: 1048576\r\n\r\n");
        // Status 0 after a second means no answer yet, neither refusal nor result: the server is
        // waiting for the announced bytes.
        QCOMPARE(connection.readAnswer(1000).status, 0);
        // Spaces fill the announced length exactly but are no JSON, so the 400 is about the
        // content of the body.
        QVERIFY(connection.send(QByteArray(1048576, ' ')));
        const RawConnection::Answer answer = connection.readAnswer(10000);
        QCOMPARE(answer.status, 400);
        QCOMPARE(answer.errorCode(), QStringLiteral("invalid_request"));
    }

    void slowClientsLeaveThreadsToOthers()
    {
        DevServerFixture server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        // Many connections from one address that start a request and stop
        // sending; each waits for the rest of its headers.
        std::vector<std::unique_ptr<RawConnection>> slow;
        // The connections are kept in the vector so that they stay open: the destructor would
        // close each one and give its place back.
        for (int i = 0; i < 24; ++i) {
            slow.push_back(std::make_unique<RawConnection>(server.port()));
            QVERIFY(slow.back()->isConnected());
            // The head lacks its closing blank line, so the server cannot start on the request.
            slow.back()->send("POST /api/v1/auth/login HTTP/1.1\r\nHost: 127.0.0.1\r\n");
        }
        // Beyond its share the address is turned away at once ...
        int turnedAway = 0;
        // At most 100 ms for each, or 2.4 seconds in all. At least 4 of the 24 must have been
        // closed by the server; the others may still be waiting.
        for (const auto &connection : slow)
            turnedAway += connection->closedWithin(100) ? 1 : 0;
        QVERIFY2(turnedAway >= 4, qPrintable(QString::number(turnedAway)));
        // ... and another address is answered at once.
        Api other(server.port(), "127.0.0.2");
        // If the slow clients held all the threads, this request would wait past the 4 seconds and
        // give status 0; 401 shows that it was handled.
        other.setReadTimeout(4);
        const Reply reply = other.get(QStringLiteral("/me"), {});
        QCOMPARE(reply.status, 401);
    }

    void headersThatTrickleAreCutOff()
    {
        DevServerFixture server;
        QVERIFY2(server.start(), qPrintable(server.errorString()));
        RawConnection connection(server.port());
        QVERIFY(connection.isConnected());
        connection.send("POST /api/v1/auth/login HTTP/1.1\r\nX-Slow: ");
        // A byte every 200 ms keeps any per-read timeout from ever running
        // out; the deadline for the whole head does not wait.
        const QDeadlineTimer deadline(15000);
        // Becomes true when a write fails or the server's close is seen. A write just after the
        // close can still succeed, so both are watched; the 200 ms wait also sets the pace of the
        // bytes.
        bool cut = false;
        while (!deadline.hasExpired() && !cut)
            cut = !connection.send("a") || connection.closedWithin(200);
        QVERIFY(cut);
        // More than 5 of the 15 seconds are left, so the cut came within 10.
        QVERIFY2(deadline.remainingTime() > 5000, qPrintable(QString::number(deadline.remainingTime())));
    }

    // Starts a second server on the port of the shared one. It has to stop by itself with an error
    // rather than share the port.
    void aPortInUseIsRefused()
    {
        QTemporaryDir dir;
        QProcess second;
        second.start(DevServerFixture::programPath(),
            {QStringLiteral("--port"), QString::number(m_server.port()), QStringLiteral("--db"),
                dir.filePath(QStringLiteral("second.db"))});
        const bool ended = second.waitForFinished(10000);
        // A second server that keeps running is stopped here, before the check that reports it
        // leaves the test.
        if (!ended) {
            second.kill();
            second.waitForFinished();
        }
        QVERIFY2(ended, "a second server listens on the same port");
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 1);
        const QByteArray error = second.readAllStandardError();
        QVERIFY2(error.contains("already in use"), error.constData());
        QVERIFY(second.readAllStandardOutput().isEmpty());
        // The first server was not disturbed: it still answers, here with 401 for the missing
        // token.
        QCOMPARE(m_api->get(QStringLiteral("/me"), {}).status, 401);
    }

private:
    DevServerFixture m_server;
    // Filled in initTestCase, once the port is known; the tests that use it rely on it being
    // there.
    std::optional<Api> m_api;
};

QTEST_GUILESS_MAIN(TestDevServerProtocol)
#include "test_devserver_protocol.moc"
