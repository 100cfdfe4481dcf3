#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>

namespace tallyn::test {

// Passes TCP connections from a fixed loopback port on to a server whose port
// may change, so a client keeps its address while the server behind it stops
// and starts again (a stopped server refuses; the relay then closes the
// client's connection, which reads as "no answer"). It can also hold back
// the answers to requests of one path, so that they arrive when the test
// wants them.
class TcpRelay : public QObject {
    Q_OBJECT

public:
    explicit TcpRelay(QObject *parent = nullptr);
    ~TcpRelay() override;

    bool listen();
    // "http://127.0.0.1:<port>/api/v1"
    QString baseUrl() const;
    // Where new connections go.
    void setUpstreamPort(quint16 port) { m_upstreamPort = port; }
    // Closes every open connection, held answers and all: a client's next
    // request opens a new one, to the server the port names then.
    void closeConnections();

    // Keeps back what the server answers to requests whose request line
    // contains the path, until release().
    void holdAnswersTo(const QByteArray &path);
    void release();
    // How many answers are held back now.
    int heldAnswers() const;
    // Passes on only the head and the first byte of the body of answers to
    // requests whose request line contains the path, then closes the
    // client's connection: a connection that breaks in the middle of an
    // answer. An empty path ends it.
    void cutAnswersTo(const QByteArray &path) { m_cutPath = path; }

private:
    struct Link {
        QPointer<QTcpSocket> client;
        // Deleted later: a socket is closed from its own signals.
        QTcpSocket *server = nullptr;
        QByteArray requestLine;
        QByteArray held;
        bool holding = false;
        bool cutting = false;
    };

    void accept();
    void forwardAnswer(Link &link);
    void close(Link *link);

    QTcpServer m_listener;
    quint16 m_upstreamPort = 0;
    QByteArray m_heldPath;
    QByteArray m_cutPath;
    QList<Link *> m_links;
};

} // namespace tallyn::test
