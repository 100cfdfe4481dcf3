#include "platform/linux/fprintd_biometrics.h"

#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusServiceWatcher>
#include <QObject>
#include <QPointer>
#include <QScopeGuard>

#include <qcoro/qcorodbus.h>
#include <qcoro/qcorosignal.h>

namespace tallyn {

namespace {

const QString fprintService = QStringLiteral("net.reactivated.Fprint");
const QString managerPath = QStringLiteral("/net/reactivated/Fprint/Manager");
const QString managerInterface = QStringLiteral("net.reactivated.Fprint.Manager");
const QString deviceInterface = QStringLiteral("net.reactivated.Fprint.Device");
const QString claimMethod = QStringLiteral("Claim");
const QString releaseMethod = QStringLiteral("Release");
const QString defaultDeviceMethod = QStringLiteral("GetDefaultDevice");
const QString listFingersMethod = QStringLiteral("ListEnrolledFingers");
const QString verifyStartMethod = QStringLiteral("VerifyStart");
const QString verifyStopMethod = QStringLiteral("VerifyStop");
const QString verifyStatusSignal = QStringLiteral("VerifyStatus");

// The empty user name stands for the user of the calling process.
const QVariantList currentUser {QString()};
const QVariantList anyFinger {QStringLiteral("any")};

} // namespace

// One confirmation in progress. Receives the reader's VerifyStatus signals
// and reports the final one, that the daemon left the bus before sending it,
// or that the confirmation was cancelled.
class Verification : public QObject {
    Q_OBJECT

public:
    std::optional<bool> matched;
    bool daemonGone = false;
    bool cancelled = false;

    bool isOver() const { return matched || daemonGone || cancelled; }

public slots:
    void onStatus(const QString &result, bool done)
    {
        if (!done || isOver())
            return;
        matched = result == u"verify-match";
        emit finished();
    }

    void onDaemonGone()
    {
        if (isOver())
            return;
        daemonGone = true;
        emit finished();
    }

    // A cancelled confirmation answers false, even when a match came in
    // while the reader was being stopped.
    void cancel()
    {
        const bool wasOver = isOver();
        cancelled = true;
        if (!wasOver)
            emit finished();
    }

signals:
    void finished();
};

FprintdBiometrics::FprintdBiometrics(QDBusConnection bus) : m_bus(std::move(bus))
{
}

QCoro::Task<bool> FprintdBiometrics::isAvailable()
{
    // No co_await inside && or ||: GCC 12 evaluates it even when the left
    // operand decides, here with an empty device.
    const std::optional<QString> device = co_await defaultDevice();
    if (!device)
        co_return false;
    co_return co_await hasEnrolledFingers(*device);
}

QCoro::Task<bool> FprintdBiometrics::authenticate(QString reason)
{
    Q_UNUSED(reason)
    Verification attempt;
    m_attempts.push_back(&attempt);
    const auto forget = qScopeGuard([this, &attempt] { std::erase(m_attempts, &attempt); });

    const std::optional<QString> device = co_await defaultDevice();
    if (!device || attempt.cancelled)
        co_return false;
    const bool enrolled = co_await hasEnrolledFingers(*device);
    if (!enrolled || attempt.cancelled)
        co_return false;
    if (!co_await call(*device, deviceInterface, claimMethod, currentUser))
        co_return false;
    const std::optional<bool> matched = co_await verify(*device, attempt);
    // A daemon that left the bus holds no claim any more.
    if (!matched)
        co_return false;
    co_await call(*device, deviceInterface, releaseMethod);
    co_return *matched && !attempt.cancelled;
}

void FprintdBiometrics::cancel()
{
    // Each cancel may run its confirmation on to its end, which takes it off
    // the list.
    const std::vector<QPointer<Verification>> attempts(m_attempts.begin(), m_attempts.end());
    for (const QPointer<Verification> &attempt : attempts) {
        if (attempt)
            attempt->cancel();
    }
}

QCoro::Task<std::optional<QString>> FprintdBiometrics::defaultDevice()
{
    const std::optional<QDBusMessage> reply = co_await call(managerPath, managerInterface, defaultDeviceMethod);
    if (!reply || reply->arguments().size() != 1)
        co_return std::nullopt;
    const QString path = reply->arguments().constFirst().value<QDBusObjectPath>().path();
    if (path.isEmpty())
        co_return std::nullopt;
    co_return path;
}

QCoro::Task<bool> FprintdBiometrics::hasEnrolledFingers(QString device)
{
    const std::optional<QDBusMessage> reply = co_await call(device, deviceInterface, listFingersMethod, currentUser);
    co_return reply && reply->arguments().size() == 1 && !reply->arguments().constFirst().toStringList().isEmpty();
}

QCoro::Task<std::optional<bool>> FprintdBiometrics::verify(QString device, Verification &attempt)
{
    if (attempt.cancelled
        || !m_bus.connect(
            fprintService, device, deviceInterface, verifyStatusSignal, &attempt, SLOT(onStatus(QString, bool))))
        co_return false;
    // A daemon that exits or crashes mid-scan never sends the final status.
    QDBusServiceWatcher daemon(fprintService, m_bus, QDBusServiceWatcher::WatchForUnregistration);
    QObject::connect(&daemon, &QDBusServiceWatcher::serviceUnregistered, &attempt, &Verification::onDaemonGone);
    std::optional<bool> matched = false;
    if (co_await call(device, deviceInterface, verifyStartMethod, anyFinger)) {
        if (!attempt.isOver())
            co_await qCoro(&attempt, &Verification::finished);
        if (attempt.daemonGone) {
            matched = std::nullopt;
        } else {
            matched = attempt.matched.value_or(false);
            co_await call(device, deviceInterface, verifyStopMethod);
        }
    }
    m_bus.disconnect(
        fprintService, device, deviceInterface, verifyStatusSignal, &attempt, SLOT(onStatus(QString, bool)));
    co_return matched;
}

QCoro::Task<std::optional<QDBusMessage>> FprintdBiometrics::call(
    QString path, QString interface, QString method, QVariantList arguments)
{
    if (!m_bus.isConnected())
        co_return std::nullopt;
    QDBusMessage message = QDBusMessage::createMethodCall(fprintService, path, interface, method);
    message.setArguments(arguments);
    const QDBusMessage reply = co_await m_bus.asyncCall(message);
    if (reply.type() != QDBusMessage::ReplyMessage)
        co_return std::nullopt;
    co_return reply;
}

} // namespace tallyn

#include "fprintd_biometrics.moc"
