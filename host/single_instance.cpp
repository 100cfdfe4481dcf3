#include "single_instance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QThread>
#include <QUrl>

#include <memory>

#include <sys/socket.h>
#include <unistd.h>

namespace tallyn {

namespace {

const char *const appScheme = "tallyn";
const QByteArray answerOk = QByteArrayLiteral("ok\n");

bool isLink(const QString &argument)
{
    if (argument.contains(QLatin1Char('\n')) || argument.contains(QLatin1Char('\r')))
        return false;
    const QUrl url(argument, QUrl::StrictMode);
    return url.isValid() && url.scheme().compare(QLatin1String(appScheme), Qt::CaseInsensitive) == 0;
}

// Whether the other end of an accepted connection runs as this user.
bool isFromThisUser(qintptr descriptor)
{
    ucred peer {};
    socklen_t length = sizeof(peer);
    return ::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 && peer.uid == ::geteuid();
}

} // namespace

SingleInstance::SingleInstance(const QString &folder, QObject *parent)
    : QObject(parent),
      m_folder(folder),
      m_socketPath(QDir(folder).filePath(QStringLiteral("tallyn.socket"))),
      m_lock(QDir(folder).filePath(QStringLiteral("tallyn.lock")))
{
    // A lock whose process is gone is stale whatever its age.
    m_lock.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

SingleInstance::Role SingleInstance::claim()
{
    // A relative path would put the lock in the working folder and the
    // socket in the shared temporary folder.
    if (!QDir::isAbsolutePath(m_folder)) {
        m_error = QStringLiteral("the folder for the lock file and the socket is not an absolute path: \"%1\"")
                      .arg(m_folder);
        return Role::failed;
    }
    if (!m_lock.tryLock(0)) {
        if (m_lock.error() == QLockFile::LockFailedError)
            return Role::secondary;
        m_error = QStringLiteral("cannot create the lock file next to %1").arg(m_socketPath);
        return Role::failed;
    }
    // We hold the lock, so a socket file left here belongs to a program that
    // ended without removing it.
    QLocalServer::removeServer(m_socketPath);
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_socketPath)) {
        m_error = QStringLiteral("cannot listen on %1: %2").arg(m_socketPath, m_server->errorString());
        m_server.reset();
        return Role::failed;
    }
    connect(m_server.get(), &QLocalServer::newConnection, this, &SingleInstance::onConnection);
    return Role::primary;
}

bool SingleInstance::forward(const QStringList &links, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    QLocalSocket socket;
    // The running program may have taken the lock a moment ago and not be
    // listening yet.
    while (true) {
        socket.connectToServer(m_socketPath);
        if (socket.waitForConnected(int(qMax<qint64>(1, deadline.remainingTime()))))
            break;
        if (deadline.hasExpired()) {
            m_error = QStringLiteral("the running program does not answer on %1").arg(m_socketPath);
            return false;
        }
        QThread::msleep(50);
    }
    QByteArray message;
    for (const QString &link : links) {
        if (isLink(link))
            message += link.toUtf8() + '\n';
    }
    message += '\n';
    socket.write(message);
    QByteArray answer;
    while (!answer.endsWith('\n')) {
        if (!socket.bytesAvailable() && !socket.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())))) {
            m_error = QStringLiteral("the running program did not confirm the hand-over");
            return false;
        }
        answer += socket.readAll();
    }
    return answer == answerOk;
}

QStringList SingleInstance::linksIn(const QStringList &arguments)
{
    QStringList links;
    for (const QString &argument : arguments) {
        if (isLink(argument))
            links.append(argument);
    }
    return links;
}

void SingleInstance::onConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        if (!isFromThisUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto links = std::make_shared<QStringList>();
        connect(socket, &QLocalSocket::readyRead, this, [this, socket, links] {
            while (socket->canReadLine()) {
                const QString line = QString::fromUtf8(socket->readLine()).chopped(1);
                if (!line.isEmpty()) {
                    if (isLink(line))
                        links->append(line);
                    continue;
                }
                socket->write(answerOk);
                socket->flush();
                socket->disconnectFromServer();
                // The window comes to the front before the links are acted on.
                emit activationRequested();
                for (const QString &link : std::exchange(*links, {}))
                    emit linkReceived(link);
                return;
            }
        });
    }
}

} // namespace tallyn
