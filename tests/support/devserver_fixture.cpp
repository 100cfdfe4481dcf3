/*
 * Runs the account server as a child process and learns its port from the line it prints on
 * standard output. start() ends any earlier run, launches the program, then reads lines until that
 * one arrives, the process exits or the time is up. The port doubles as the sign of readiness: it
 * is nonzero only between a successful start() and the next stop().
 */
#include "support/devserver_fixture.h"

#include <QDeadlineTimer>
#include <QRegularExpression>

namespace tallyn::test {

namespace {

// Applied twice in start(), once to launching and once to the port line, so a start may take up to
// 40 seconds. The stop limit likewise covers two waits, 10 seconds together.
constexpr int startTimeoutMs = 20000;
constexpr int stopTimeoutMs = 5000;

} // namespace

DevServerFixture::DevServerFixture() : DevServerFixture(Options {})
{
}

DevServerFixture::DevServerFixture(Options options) : m_options(options)
{
    m_process.setProgram(programPath());
    // The request log goes straight to the test's own output, so the pipe
    // can never fill up and stall the server.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
}

DevServerFixture::~DevServerFixture()
{
    // Waits for the process here, while the temporary folder with its database still exists.
    stop();
}

QString DevServerFixture::programPath()
{
    return QStringLiteral(TALLYN_DEVSERVER_PATH);
}

QString DevServerFixture::databasePath() const
{
    return m_dir.filePath(QStringLiteral("devserver.db"));
}

QString DevServerFixture::baseUrl() const
{
    const QLatin1StringView scheme(m_options.tlsCertificate.isEmpty() ? "http" : "https");
    return QStringLiteral("%1://127.0.0.1:%2/api/v1").arg(scheme).arg(m_port);
}

bool DevServerFixture::isRunning() const
{
    // The process is already running before it has reported a port, so both conditions are needed.
    return m_process.state() == QProcess::Running && m_port != 0;
}

bool DevServerFixture::start()
{
    // QProcess refuses to start while its process is running, and this also clears the port of the
    // previous run.
    stop();
    m_error.clear();
    if (!m_dir.isValid()) {
        m_error = QStringLiteral("no temporary folder: ") + m_dir.errorString();
        return false;
    }
    QStringList arguments {
        QStringLiteral("--port"),
        QStringLiteral("0"),
        QStringLiteral("--db"),
        databasePath(),
        QStringLiteral("--access-ttl"),
        QString::number(m_options.accessTtlSeconds),
        QStringLiteral("--page-size"),
        QString::number(m_options.pageSize),
    };
    if (m_options.dev)
        arguments.append(QStringLiteral("--dev"));
    if (!m_options.tlsCertificate.isEmpty())
        arguments << QStringLiteral("--tls-cert") << m_options.tlsCertificate << QStringLiteral("--tls-key")
                  << m_options.tlsKey;
    m_process.setArguments(arguments);
    m_process.start(QIODevice::ReadOnly);
    if (!m_process.waitForStarted(startTimeoutMs)) {
        m_error = QStringLiteral("cannot start %1: %2").arg(programPath(), m_process.errorString());
        return false;
    }
    static const QRegularExpression listening(QStringLiteral(R"(^tallyn-devserver listening on \S+:(\d+)/api/v1\s*$)"));
    const QDeadlineTimer deadline(startTimeoutMs);
    while (!deadline.hasExpired()) {
        // Only whole lines are read; a line that has arrived in part stays buffered until the rest
        // comes.
        while (m_process.canReadLine()) {
            const QString line = QString::fromLocal8Bit(m_process.readLine());
            const QRegularExpressionMatch match = listening.match(line);
            if (match.hasMatch()) {
                m_port = quint16(match.captured(1).toUInt());
                return true;
            }
        }
        if (m_process.state() != QProcess::Running)
            break;
        // The remaining time may have reached 0 since the loop's check, hence the minimum of 1 ms.
        // An exit also ends this wait, and the next round reads the last output before the state
        // check leaves the loop.
        m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime())));
    }
    // Chosen before stop(), which would change the very state that tells the two cases apart.
    m_error = m_process.state() == QProcess::Running
        ? QStringLiteral("the server did not report its port in time")
        : QStringLiteral("the server exited with code %1").arg(m_process.exitCode());
    stop();
    return false;
}

void DevServerFixture::stop()
{
    // Cleared even when the process has already ended by itself, so that no stale port remains.
    m_port = 0;
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    if (!m_process.waitForFinished(stopTimeoutMs)) {
        m_process.kill();
        m_process.waitForFinished(stopTimeoutMs);
    }
}

} // namespace tallyn::test
