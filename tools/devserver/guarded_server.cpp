#include "guarded_server.h"

#include <httplib.h>
#include <openssl/err.h>
#include <openssl/ssl.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

// cpp-httplib serves a connection by reading from a stream that waits up to
// its read timeout for every single byte, so a client that trickles its
// request holds a thread for as long as it likes, and it reads headers and
// chunked bodies without bound. The servers below serve each connection with
// a stream of their own that ends every request at a deadline and counts what
// it reads, and turn away an address that holds too many connections.

namespace tallyn::devserver {

namespace {

using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;
using Milliseconds = std::chrono::milliseconds;

// What is known of the request being read or answered on a connection.
struct RequestState {
    SteadyClock::time_point deadline = SteadyClock::time_point::max();
    // Bytes that may still be read in this part of the request; none: no
    // limit.
    std::optional<qint64> budget;
    bool readingBody = false;
    bool overLimit = false;
    bool timedOut = false;
    // A read or write failed or ran out of time: the connection ends.
    bool failed = false;
    // The answer leaves request bytes unread: the connection ends after it.
    bool leaveUnread = false;

    bool ending() const { return failed || leaveUnread; }
};

thread_local RequestState *servedRequest = nullptr;

bool addressOf(const sockaddr_storage &address, socklen_t length, std::string &ip, int &port)
{
    if (address.ss_family == AF_INET)
        port = ntohs(reinterpret_cast<const sockaddr_in &>(address).sin_port);
    else if (address.ss_family == AF_INET6)
        port = ntohs(reinterpret_cast<const sockaddr_in6 &>(address).sin6_port);
    else
        return false;
    std::array<char, NI_MAXHOST> text {};
    if (getnameinfo(reinterpret_cast<const sockaddr *>(&address), length, text.data(), socklen_t(text.size()), nullptr,
            0, NI_NUMERICHOST)
        != 0)
        return false;
    ip = text.data();
    return true;
}

std::string peerOf(int fd)
{
    sockaddr_storage address {};
    socklen_t length = sizeof(address);
    std::string ip;
    int port = 0;
    if (getpeername(fd, reinterpret_cast<sockaddr *>(&address), &length) != 0 || !addressOf(address, length, ip, port))
        return {};
    return ip;
}

// The open connections of each address.
class PeerSlots {
public:
    bool take(const std::string &peer, int limit)
    {
        const std::lock_guard lock(m_mutex);
        int &open = m_open[peer];
        if (open >= limit)
            return false;
        ++open;
        return true;
    }

    void give(const std::string &peer)
    {
        const std::lock_guard lock(m_mutex);
        if (--m_open[peer] <= 0)
            m_open.erase(peer);
    }

private:
    std::mutex m_mutex;
    std::map<std::string, int> m_open;
};

// The bytes of one connection, plain or TLS, on a non-blocking socket. Every
// wait ends at the request's deadline or after the idle time, whichever
// comes first; reads beyond the request's budget fail.
class GuardedStream final : public httplib::Stream {
public:
    GuardedStream(int fd, SSL *ssl, RequestState &state, Milliseconds readIdle, Milliseconds writeIdle)
        : m_fd(fd), m_ssl(ssl), m_state(state), m_readIdle(readIdle), m_writeIdle(writeIdle)
    {
    }

    bool is_readable() const override { return m_offset < m_size || (m_ssl && SSL_pending(m_ssl) > 0); }
    bool is_writable() const override { return await(POLLOUT, m_writeIdle); }

    ssize_t read(char *ptr, size_t size) override
    {
        if (m_state.failed)
            return -1;
        if (m_offset == m_size) {
            const ssize_t received = receive(m_buffer.data(), m_buffer.size());
            if (received <= 0) {
                m_state.failed = m_state.failed || received < 0;
                return received;
            }
            m_offset = 0;
            m_size = size_t(received);
        }
        size_t count = std::min(size, m_size - m_offset);
        if (m_state.budget) {
            if (*m_state.budget <= 0) {
                m_state.overLimit = m_state.readingBody;
                m_state.leaveUnread = m_state.readingBody;
                m_state.failed = !m_state.readingBody;
                return -1;
            }
            count = std::min(count, size_t(*m_state.budget));
            *m_state.budget -= qint64(count);
        }
        std::memcpy(ptr, m_buffer.data() + m_offset, count);
        m_offset += count;
        return ssize_t(count);
    }

    ssize_t write(const char *ptr, size_t size) override
    {
        const int chunk = int(std::min<size_t>(size, INT_MAX));
        for (;;) {
            if (m_ssl) {
                ERR_clear_error();
                const int written = SSL_write(m_ssl, ptr, chunk);
                if (written > 0)
                    return written;
                if (awaitTls(SSL_get_error(m_ssl, written)))
                    continue;
            } else {
                const ssize_t written = ::send(m_fd, ptr, size_t(chunk), MSG_NOSIGNAL);
                if (written >= 0)
                    return written;
                if (errno == EINTR || ((errno == EAGAIN || errno == EWOULDBLOCK) && await(POLLOUT, m_writeIdle)))
                    continue;
            }
            m_state.failed = true;
            return -1;
        }
    }

    void get_remote_ip_and_port(std::string &ip, int &port) const override
    {
        sockaddr_storage address {};
        socklen_t length = sizeof(address);
        if (getpeername(m_fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
            addressOf(address, length, ip, port);
    }

    void get_local_ip_and_port(std::string &ip, int &port) const override
    {
        sockaddr_storage address {};
        socklen_t length = sizeof(address);
        if (getsockname(m_fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
            addressOf(address, length, ip, port);
    }

    socket_t socket() const override { return m_fd; }

    // The TLS handshake, within the request state's deadline.
    bool handshake()
    {
        for (;;) {
            ERR_clear_error();
            const int result = SSL_accept(m_ssl);
            if (result == 1)
                return true;
            if (!awaitTls(SSL_get_error(m_ssl, result)))
                return false;
        }
    }

    // Whether the next request starts within the time.
    bool awaitRequest(Milliseconds time) const
    {
        if (is_readable())
            return true;
        pollfd socket {m_fd, POLLIN, 0};
        int result = 0;
        do {
            result = ::poll(&socket, 1, int(time.count()));
        } while (result < 0 && errno == EINTR);
        return result > 0;
    }

private:
    ssize_t receive(char *buffer, size_t size)
    {
        const int chunk = int(std::min<size_t>(size, INT_MAX));
        for (;;) {
            if (m_ssl) {
                ERR_clear_error();
                const int received = SSL_read(m_ssl, buffer, chunk);
                if (received > 0)
                    return received;
                const int error = SSL_get_error(m_ssl, received);
                if (error == SSL_ERROR_ZERO_RETURN)
                    return 0;
                if (awaitTls(error))
                    continue;
                return -1;
            }
            const ssize_t received = ::recv(m_fd, buffer, size_t(chunk), 0);
            if (received >= 0)
                return received;
            if (errno == EINTR || ((errno == EAGAIN || errno == EWOULDBLOCK) && await(POLLIN, m_readIdle)))
                continue;
            return -1;
        }
    }

    // Waits for what OpenSSL asked for; false on any other error.
    bool awaitTls(int error) const
    {
        if (error == SSL_ERROR_WANT_READ)
            return await(POLLIN, m_readIdle);
        if (error == SSL_ERROR_WANT_WRITE)
            return await(POLLOUT, m_writeIdle);
        return false;
    }

    bool await(short events, Milliseconds idle) const
    {
        const SteadyClock::time_point now = SteadyClock::now();
        if (now >= m_state.deadline) {
            m_state.timedOut = true;
            m_state.failed = true;
            return false;
        }
        const Milliseconds left = std::chrono::ceil<Milliseconds>(m_state.deadline - now);
        pollfd socket {m_fd, events, 0};
        int result = 0;
        do {
            result = ::poll(&socket, 1, int(std::min(idle, left).count()));
        } while (result < 0 && errno == EINTR);
        // Ready, or closed or broken, which the next read or write tells.
        if (result > 0)
            return true;
        m_state.timedOut = result == 0 && SteadyClock::now() >= m_state.deadline;
        m_state.failed = true;
        return false;
    }

    int m_fd;
    SSL *m_ssl;
    RequestState &m_state;
    Milliseconds m_readIdle;
    Milliseconds m_writeIdle;
    std::array<char, 4096> m_buffer {};
    size_t m_offset = 0;
    size_t m_size = 0;
};

// Reads and drops what the client still sends, for a while, after the
// answer: closing a socket with unread bytes resets the connection, and the
// client would lose the answer.
void drainUnread(int fd, Milliseconds time)
{
    ::shutdown(fd, SHUT_WR);
    const SteadyClock::time_point end = SteadyClock::now() + time;
    std::array<char, 16384> sink {};
    for (;;) {
        const Milliseconds left = std::chrono::ceil<Milliseconds>(end - SteadyClock::now());
        if (left <= 0ms)
            return;
        pollfd socket {fd, POLLIN, 0};
        const int ready = ::poll(&socket, 1, int(left.count()));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return;
        const ssize_t received = ::recv(fd, sink.data(), sink.size(), 0);
        if (received == 0 || (received < 0 && errno != EINTR && errno != EAGAIN && errno != EWOULDBLOCK))
            return;
    }
}

using SetupRequest = std::function<void(httplib::Request &)>;
using ProcessRequest
    = std::function<bool(httplib::Stream &, bool closeConnection, bool &connectionClosed, const SetupRequest &)>;

// What both servers share: the limits, the connections per address, and the
// serving of one connection.
class ConnectionServing {
public:
    explicit ConnectionServing(const ConnectionLimits &limits) : m_limits(limits) { }

    struct Timeouts {
        size_t keepAliveCount;
        Milliseconds keepAlive;
        Milliseconds readIdle;
        Milliseconds writeIdle;
    };

    // Serves the requests of one accepted socket and closes it.
    bool serve(int fd, SSL_CTX *tls, const std::atomic<socket_t> &listening, const Timeouts &timeouts,
        const ProcessRequest &process)
    {
        const std::string peer = peerOf(fd);
        if (!m_peers.take(peer, m_limits.connectionsPerPeer)) {
            ::close(fd);
            return false;
        }
        struct Finish {
            ConnectionServing &serving;
            const std::string &peer;
            int fd;
            SSL *ssl = nullptr;
            RequestState state;
            ~Finish()
            {
                servedRequest = nullptr;
                if (ssl) {
                    ERR_clear_error();
                    if (!state.failed)
                        SSL_shutdown(ssl);
                    SSL_free(ssl);
                }
                if (state.leaveUnread && !state.failed)
                    drainUnread(fd, serving.m_limits.linger);
                ::shutdown(fd, SHUT_RDWR);
                ::close(fd);
                serving.m_peers.give(peer);
            }
        } finish {*this, peer, fd, nullptr, {}};
        RequestState &state = finish.state;
        servedRequest = &state;
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);

        if (tls) {
            finish.ssl = SSL_new(tls);
            if (!finish.ssl || SSL_set_fd(finish.ssl, fd) != 1)
                return false;
        }
        GuardedStream stream(fd, finish.ssl, state, timeouts.readIdle, timeouts.writeIdle);
        if (finish.ssl) {
            state.deadline = SteadyClock::now() + m_limits.headerTime;
            if (!stream.handshake()) {
                state.failed = true;
                return false;
            }
        }

        bool served = false;
        for (size_t left = timeouts.keepAliveCount; left > 0 && listening != INVALID_SOCKET; --left) {
            if (!stream.awaitRequest(timeouts.keepAlive))
                break;
            const SteadyClock::time_point start = SteadyClock::now();
            state = RequestState {};
            state.deadline = start + m_limits.headerTime;
            state.budget = m_limits.headerBytes;
            const SetupRequest headersRead = [&](httplib::Request &) {
                state.readingBody = true;
                state.budget.reset();
                state.deadline = start + m_limits.requestTime;
            };
            bool closed = false;
            served = process(stream, left == 1, closed, headersRead);
            if (!served || closed || state.ending())
                break;
        }
        return served;
    }

private:
    ConnectionLimits m_limits;
    PeerSlots m_peers;
};

Milliseconds toMilliseconds(time_t seconds, time_t micros)
{
    return std::chrono::duration_cast<Milliseconds>(std::chrono::seconds(seconds) + std::chrono::microseconds(micros));
}

// A cpp-httplib server (plain or TLS) whose connections are served by
// ConnectionServing instead of the library's own loop; the timeouts set on
// the server still apply, as idle times.
template <typename Base> class Guarded final : public Base {
public:
    template <typename... Arguments>
    explicit Guarded(const ConnectionLimits &limits, Arguments &&...arguments)
        : Base(std::forward<Arguments>(arguments)...), m_serving(limits)
    {
    }

private:
    bool process_and_close_socket(socket_t sock) override
    {
        SSL_CTX *tls = nullptr;
        if constexpr (std::is_same_v<Base, httplib::SSLServer>)
            tls = this->ssl_context();
        const ConnectionServing::Timeouts timeouts {this->keep_alive_max_count_,
            std::chrono::seconds(this->keep_alive_timeout_sec_),
            toMilliseconds(this->read_timeout_sec_, this->read_timeout_usec_),
            toMilliseconds(this->write_timeout_sec_, this->write_timeout_usec_)};
        return m_serving.serve(sock, tls, this->svr_sock_, timeouts,
            [this](httplib::Stream &stream, bool close, bool &closed, const SetupRequest &setup) {
                return this->process_request(stream, close, closed, setup);
            });
    }

    ConnectionServing m_serving;
};

} // namespace

std::unique_ptr<httplib::Server> makeGuardedServer(
    const ConnectionLimits &limits, const QString &tlsCertificate, const QString &tlsKey)
{
    std::unique_ptr<httplib::Server> server;
    if (tlsCertificate.isEmpty()) {
        server = std::make_unique<Guarded<httplib::Server>>(limits);
    } else {
        server = std::make_unique<Guarded<httplib::SSLServer>>(
            limits, tlsCertificate.toLocal8Bit().constData(), tlsKey.toLocal8Bit().constData());
    }
    server->new_task_queue = [threads = size_t(limits.threads)] { return new httplib::ThreadPool(threads); };
    server->set_keep_alive_timeout(limits.keepAlive.count());
    // An answer after which the connection ends says so.
    server->set_post_routing_handler([](const httplib::Request &, httplib::Response &response) {
        if (!servedRequest || !servedRequest->ending() || response.get_header_value("Connection") == "close")
            return;
        response.headers.erase("Keep-Alive");
        response.set_header("Connection", "close");
    });
    return server;
}

void ServedRequest::limitBody(qint64 bytes)
{
    if (servedRequest && servedRequest->readingBody)
        servedRequest->budget = bytes;
}

void ServedRequest::closeAfterAnswer()
{
    if (servedRequest)
        servedRequest->leaveUnread = true;
}

bool ServedRequest::bodyOverLimit()
{
    return servedRequest && servedRequest->overLimit;
}

bool ServedRequest::timedOut()
{
    return servedRequest && servedRequest->timedOut;
}

} // namespace tallyn::devserver
