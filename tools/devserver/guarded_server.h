#pragma once

#include <QString>

#include <chrono>
#include <memory>

namespace httplib {
class Server;
}

namespace tallyn::devserver {

// How much time and how many threads one client may take, so that slow or
// greedy clients cannot hold every thread of the server.
struct ConnectionLimits {
    // Threads that serve connections; an open connection holds one.
    int threads = 32;
    // Connections from one address at a time; more are closed at once.
    int connectionsPerPeer = 16;
    // From a request's first byte until its headers are complete, however
    // steadily the bytes trickle in.
    std::chrono::milliseconds headerTime {5000};
    // From a request's first byte until its answer is sent.
    std::chrono::milliseconds requestTime {60000};
    // The request line and headers together.
    qint64 headerBytes = 64 * 1024;
    // Waiting for the next request on a connection kept open.
    std::chrono::seconds keepAlive {2};
    // After an answer that left a body unread, the rest is read and dropped
    // this long, so that the client can finish sending and read the answer
    // rather than a reset connection.
    std::chrono::milliseconds linger {5000};
};

// An HTTP server, HTTPS when given a certificate chain and key (check
// is_valid()), that serves each connection under the limits. Routes are added
// as to any cpp-httplib server; a pre-routing handler decides, through
// ServedRequest, how much body a request may bring before it is read.
std::unique_ptr<httplib::Server> makeGuardedServer(
    const ConnectionLimits &limits, const QString &tlsCertificate = {}, const QString &tlsKey = {});

// The request being served on the calling thread. Handlers that run before
// the body is read (the pre-routing handler) set its limits; the error
// handler reads why reading failed. Outside a served connection the setters
// do nothing and the queries answer false.
class ServedRequest {
public:
    // Reading more than `bytes` of body fails the request; bodyOverLimit()
    // then says so.
    static void limitBody(qint64 bytes);
    // The answer ends the connection, as when the body is refused unread.
    static void closeAfterAnswer();
    static bool bodyOverLimit();
    // The request did not arrive within its time.
    static bool timedOut();
};

} // namespace tallyn::devserver
