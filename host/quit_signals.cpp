/*
 * Turns a signal into an event: the handler writes a byte to a non-blocking socket pair, and a
 * notifier in the event loop empties the other end and asks the application to quit. The sockets
 * are file-wide, since a signal handler is given no object. They are opened before the handlers go
 * in and closed after the handlers are gone.
 */
#include "quit_signals.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <array>
#include <cerrno>
#include <csignal>

#include <sys/socket.h>
#include <unistd.h>

namespace tallyn {

namespace {

constexpr std::array<int, 3> quitSignals {SIGTERM, SIGINT, SIGHUP};

// The socket pair the handler writes to ([0]) and the loop reads from ([1]).
int signalSockets[2] = {-1, -1};

extern "C" void onQuitSignal(int)
{
    // write() may change errno under the code that the signal interrupted.
    const int saved = errno;
    const char byte = 1;
    // A full socket already holds a request to quit.
    [[maybe_unused]] const ssize_t written = ::write(signalSockets[0], &byte, 1);
    errno = saved;
}

void setHandler(int signal, void (*handler)(int))
{
    struct sigaction action { };
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}

} // namespace

QuitSignals::QuitSignals(QObject *parent) : QObject(parent)
{
    // A second object finds the sockets taken and gets no notifier, so its destructor leaves the
    // first one's handlers alone.
    if (signalSockets[0] >= 0
        || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalSockets) != 0)
        return;
    m_notifier = new QSocketNotifier(signalSockets[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &QuitSignals::onSignal);
    for (const int signal : quitSignals)
        setHandler(signal, onQuitSignal);
}

QuitSignals::~QuitSignals()
{
    if (!m_notifier)
        return;
    for (const int signal : quitSignals)
        setHandler(signal, SIG_DFL);
    delete m_notifier;
    ::close(signalSockets[0]);
    ::close(signalSockets[1]);
    signalSockets[0] = signalSockets[1] = -1;
}

void QuitSignals::onSignal()
{
    char bytes[16];
    // The socket does not block, so the loop ends once the queued bytes are read.
    while (::read(signalSockets[1], bytes, sizeof bytes) > 0) { }
    QCoreApplication::quit();
}

} // namespace tallyn
