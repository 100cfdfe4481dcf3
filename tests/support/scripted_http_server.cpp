/*
 * Turns the bytes of loopback connections into recorded requests and writes back what the handler
 * returns. Each socket gathers its bytes in a buffer of its own until parseRequest() finds a whole
 * request; only then is the request recorded and the handler asked. The head and the body leave as
 * two steps, each of which may wait on a timer. All of it runs on the event loop, which a test
 * must keep turning to get an answer.
 */
#include "support/scripted_http_server.h"

#include <QPointer>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace tallyn::test {

namespace {

QByteArray reasonPhrase(int status)
{
    switch (status) {
    case 200:
        return "OK";
    case 302:
        return "Found";
    case 401:
        return "Unauthorized";
    case 404:
        return "Not Found";
    default:
        return "Status";
    }
}

// Parses a complete request from the buffer; false while more is needed.
bool parseRequest(const QByteArray &buffer, ScriptedHttpServer::Request &request)
{
    const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
    if (headEnd < 0)
        return false;
    // Splitting at '\n' leaves a '\r' at the end of each line, which trimmed() removes.
    const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
    const QList<QByteArray> requestLine = lines.constFirst().trimmed().split(' ');
    request = {};
    // value() gives an empty array for a part that is absent, where indexing would assert.
    request.method = requestLine.value(0);
    request.path = requestLine.value(1);
    qsizetype length = 0;
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const QByteArray line = lines[i].trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed();
        const QByteArray value = line.mid(colon + 1).trimmed();
        request.headers.append({name, value});
        if (name.compare("Content-Length", Qt::CaseInsensitive) == 0) {
            length = value.toLongLong();
            request.hasBody = true;
        }
    }
    // The 4 is the blank line's "\r\n\r\n". With headEnd at 60 and a Content-Length of 10, the
    // request is whole at 74 bytes; without that header it ends at the blank line.
    if (buffer.size() < headEnd + 4 + length)
        return false;
    request.body = buffer.mid(headEnd + 4, length);
    return true;
}

QByteArray head(const ScriptedHttpServer::Response &response)
{
    QByteArray out = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' + reasonPhrase(response.status) + "\r\n";
    for (const auto &[name, value] : response.headers)
        out += name + ": " + value + "\r\n";
    // The length is that of the full body even for dropAfterHead, so the client there receives
    // fewer bytes than it was promised.
    out += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\nConnection: close\r\n\r\n";
    return out;
}

} // namespace

QByteArray ScriptedHttpServer::Request::header(const QByteArray &name) const
{
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    // An absent header and an empty one look alike here; hasHeader() tells them apart.
    return {};
}

bool ScriptedHttpServer::Request::hasHeader(const QByteArray &name) const
{
    for (const auto &header : headers) {
        if (header.first.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

ScriptedHttpServer::ScriptedHttpServer(QObject *parent) : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, &ScriptedHttpServer::accept);
}

bool ScriptedHttpServer::listen()
{
    // Port 0 lets the system choose, so port() and origin() are of use only after this has
    // succeeded.
    return m_server.listen(QHostAddress::LocalHost, 0);
}

QString ScriptedHttpServer::origin() const
{
    return QStringLiteral("http://127.0.0.1:") + QString::number(port());
}

QList<ScriptedHttpServer::Request> ScriptedHttpServer::requestsTo(const QByteArray &path) const
{
    QList<Request> out;
    for (const Request &request : m_requests) {
        if (request.path == path)
            out.append(request);
    }
    return out;
}

ScriptedHttpServer::Response ScriptedHttpServer::json(int status, const QByteArray &body)
{
    Response response;
    response.status = status;
    response.body = body;
    response.headers = {{"Content-Type", "application/json"}};
    return response;
}

void ScriptedHttpServer::accept()
{
    // One signal can stand for several connections, so the queue is drained.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        auto buffer = std::make_shared<QByteArray>();
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
            *buffer += socket->readAll();
            Request request;
            if (!parseRequest(*buffer, request))
                return;
            buffer->clear();
            m_requests.append(request);
            const Response response = m_handler ? m_handler(request) : Response {404, {}, {}, 0, 0, false};
            // The socket deletes itself once disconnected, possibly during a delay; the guard is
            // then null and nothing more is sent.
            QPointer<QTcpSocket> guard(socket);
            auto sendBody = [guard, response] {
                if (!guard)
                    return;
                if (response.dropAfterHead) {
                    guard->write(response.body.left(response.body.size() / 2));
                    // abort() discards what is still buffered, so the half is pushed out first: 4
                    // bytes of a 9-byte body.
                    guard->flush();
                    guard->abort();
                    return;
                }
                guard->write(response.body);
                // Closes only after the buffered body has been written, unlike abort().
                guard->disconnectFromHost();
            };
            auto sendHead = [guard, response, sendBody] {
                if (!guard)
                    return;
                guard->write(head(response));
                guard->flush();
                if (response.bodyDelayMs > 0)
                    QTimer::singleShot(response.bodyDelayMs, guard, sendBody);
                else
                    sendBody();
            };
            if (response.headDelayMs > 0)
                QTimer::singleShot(response.headDelayMs, socket, sendHead);
            else
                sendHead();
        });
    }
}

} // namespace tallyn::test
