/*
 * Pairs each accepted client with its own socket to the upstream port and keeps the pair as a Link
 * in m_links. Requests pass straight through while their request line is remembered; forwardAnswer
 * matches that line against the held and the cut path to pass on, keep back or truncate what the
 * server sends. Links end in close(), which leaves a holding link alone, so whoever wants such a
 * link gone clears its flag first.
 */
#include "support/tcp_relay.h"

#include <QHostAddress>

#include <utility>

namespace tallyn::test {

namespace {

// Data that begins with no method is taken as the rest of an earlier request, such as a body sent
// apart, and leaves the remembered request line as it is.
bool startsRequest(const QByteArray &data)
{
    static const QByteArray methods[] = {"GET ", "POST ", "PUT ", "PATCH ", "DELETE "};
    for (const QByteArray &method : methods) {
        if (data.startsWith(method))
            return true;
    }
    return false;
}

} // namespace

TcpRelay::TcpRelay(QObject *parent) : QObject(parent)
{
    connect(&m_listener, &QTcpServer::newConnection, this, &TcpRelay::accept);
}

TcpRelay::~TcpRelay()
{
    // Without clearing the flag, close() would return early, the link would stay in the list and
    // this loop would not end.
    while (!m_links.isEmpty()) {
        m_links.first()->holding = false;
        close(m_links.first());
    }
}

bool TcpRelay::listen()
{
    // No port is given, so the system picks a free one; baseUrl() can name it only after this
    // call.
    return m_listener.listen(QHostAddress::LocalHost);
}

QString TcpRelay::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1/api/v1").arg(m_listener.serverPort());
}

void TcpRelay::holdAnswersTo(const QByteArray &path)
{
    m_heldPath = path;
}

void TcpRelay::release()
{
    m_heldPath.clear();
    // A copy, because close() removes links from m_links during the loop.
    const QList<Link *> links = m_links;
    for (Link *link : links) {
        link->holding = false;
        if (link->client && !link->held.isEmpty())
            link->client->write(std::exchange(link->held, {}));
        // close() passed over this link when its server went away during the hold, and no further
        // signal will end it.
        if (link->server->state() != QAbstractSocket::ConnectedState)
            close(link);
    }
}

void TcpRelay::closeConnections()
{
    for (Link *link : QList<Link *>(m_links)) {
        link->holding = false;
        link->held.clear();
        close(link);
    }
}

int TcpRelay::heldAnswers() const
{
    int count = 0;
    for (const Link *link : m_links)
        count += link->held.isEmpty() ? 0 : 1;
    return count;
}

void TcpRelay::accept()
{
    while (QTcpSocket *client = m_listener.nextPendingConnection()) {
        auto *link = new Link;
        link->client = client;
        link->server = new QTcpSocket(this);
        m_links.append(link);
        QTcpSocket *server = link->server;
        connect(client, &QTcpSocket::readyRead, this, [link, client, server] {
            const QByteArray data = client->readAll();
            if (startsRequest(data))
                link->requestLine = data.left(data.indexOf("\r\n"));
            server->write(data);
        });
        connect(server, &QTcpSocket::readyRead, this, [this, link] { forwardAnswer(*link); });
        connect(client, &QTcpSocket::disconnected, this, [this, link] { close(link); });
        connect(server, &QTcpSocket::disconnected, this, [this, link] { close(link); });
        // A refused connection reports only an error and no disconnected signal.
        connect(server, &QTcpSocket::errorOccurred, this, [this, link] { close(link); });
        server->connectToHost(QHostAddress::LocalHost, m_upstreamPort);
    }
}

void TcpRelay::forwardAnswer(Link &link)
{
    const QByteArray data = link.server->readAll();
    if (!m_cutPath.isEmpty() && link.requestLine.contains(m_cutPath))
        link.cutting = true;
    if (!m_heldPath.isEmpty() && link.requestLine.contains(m_heldPath))
        link.holding = true;
    if (link.cutting) {
        // The head and the body may arrive apart.
        link.held += data;
        const qsizetype headEnd = link.held.indexOf("\r\n\r\n");
        // Waits for one body byte: with "HTTP/1.1 200 OK" alone as the head, headEnd is 15, the
        // body starts at 19 and 20 bytes are passed on.
        if (headEnd < 0 || link.held.size() <= headEnd + 4)
            return;
        if (link.client)
            link.client->write(link.held.left(headEnd + 5));
        link.held.clear();
        link.cutting = false;
        close(&link);
        return;
    }
    if (link.holding)
        link.held += data;
    else if (link.client)
        link.client->write(data);
}

void TcpRelay::close(Link *link)
{
    // A held answer is still delivered, so a closed server does not lose it.
    if (link->holding || !m_links.contains(link))
        return;
    m_links.removeOne(link);
    if (link->client && link->server->bytesAvailable() > 0)
        link->client->write(link->server->readAll());
    // abort() can emit signals that lead back here, so the relay stops listening first.
    link->server->disconnect(this);
    link->server->abort();
    link->server->deleteLater();
    if (QTcpSocket *client = link->client) {
        client->disconnect(this);
        // Deleted only once closed: deleting it earlier would abort it and
        // drop the end of an answer that is still being written.
        connect(client, &QTcpSocket::disconnected, client, &QObject::deleteLater);
        client->disconnectFromHost();
        // A client that is already closed emits no further disconnected signal to delete it.
        if (client->state() == QAbstractSocket::UnconnectedState)
            client->deleteLater();
    }
    delete link;
}

} // namespace tallyn::test
