#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QTcpServer>

#include <functional>

namespace tallyn::test {

// A tiny HTTP/1.1 server on a loopback port that answers as a test scripts
// it: each request is recorded whole and answered by the handler, with the
// answer's head and body optionally delayed or the connection dropped after
// the head. Every answer closes its connection.
class ScriptedHttpServer : public QObject {
    Q_OBJECT

public:
    struct Request {
        QByteArray method;
        QByteArray path;
        // In the order they arrived, names as sent.
        QList<QPair<QByteArray, QByteArray>> headers;
        QByteArray body;
        bool hasBody = false;

        // The first header of that name (case-insensitive), empty when absent.
        QByteArray header(const QByteArray &name) const;
        bool hasHeader(const QByteArray &name) const;
    };

    struct Response {
        int status = 200;
        QByteArray body;
        QList<QPair<QByteArray, QByteArray>> headers;
        // Waits before anything of the answer is sent.
        int headDelayMs = 0;
        // Waits between the head and the body.
        int bodyDelayMs = 0;
        // Closes the connection after the head and part of the body.
        bool dropAfterHead = false;
    };

    using Handler = std::function<Response(const Request &)>;

    explicit ScriptedHttpServer(QObject *parent = nullptr);

    // Starts listening on 127.0.0.1 and a free port.
    bool listen();
    quint16 port() const { return m_server.serverPort(); }
    // "http://127.0.0.1:<port>"
    QString origin() const;

    void setHandler(Handler handler) { m_handler = std::move(handler); }
    const QList<Request> &requests() const { return m_requests; }
    // The recorded requests to one path.
    QList<Request> requestsTo(const QByteArray &path) const;
    void clearRequests() { m_requests.clear(); }

    // A JSON answer.
    static Response json(int status, const QByteArray &body);

private:
    void accept();

    QTcpServer m_server;
    Handler m_handler;
    QList<Request> m_requests;
};

} // namespace tallyn::test
