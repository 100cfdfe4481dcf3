#include "platform/linux/fprintd_biometrics.h"

#include <QDBusObjectPath>
#include <QDBusPendingCall>
#include <QDBusServiceWatcher>
#include <QObject>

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

// Receives a reader's VerifyStatus signals and reports the final one, or
// that the daemon left the bus before sending it.
class VerifyWatcher : public QObject {
    Q_OBJECT

public:
    std::optional<bool> matched;
    bool daemonGone = false;

public slots:
    void onStatus(const QString &result, bool done)
    {
        if (!done || matched || daemonGone)
            return;
        matched = result == u"verify-match";
        emit finished();
    }

    void onDaemonGone()
    {
        if (matched || daemonGone)
            return;
        daemonGone = true;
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
    const std::optional<QString> device = co_await defaultDevice();
    if (!device)
        co_return false;
    if (!co_await hasEnrolledFingers(*device))
        co_return false;
    if (!co_await call(*device, deviceInterface, claimMethod, currentUser))
        co_return false;
    const std::optional<bool> matched = co_await verify(*device);
    // A daemon that left the bus holds no claim any more.
    if (!matched)
        co_return false;
    co_await call(*device, deviceInterface, releaseMethod);
    co_return *matched;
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

QCoro::Task<std::optional<bool>> FprintdBiometrics::verify(QString device)
{
    VerifyWatcher watcher;
    if (!m_bus.connect(
            fprintService, device, deviceInterface, verifyStatusSignal, &watcher, SLOT(onStatus(QString, bool))))
        co_return false;
    // A daemon that exits or crashes mid-scan never sends the final status.
    QDBusServiceWatcher daemon(fprintService, m_bus, QDBusServiceWatcher::WatchForUnregistration);
    QObject::connect(&daemon, &QDBusServiceWatcher::serviceUnregistered, &watcher, &VerifyWatcher::onDaemonGone);
    std::optional<bool> matched = false;
    if (co_await call(device, deviceInterface, verifyStartMethod, anyFinger)) {
        if (!watcher.matched && !watcher.daemonGone)
            co_await qCoro(&watcher, &VerifyWatcher::finished);
        if (watcher.matched) {
            matched = *watcher.matched;
            co_await call(device, deviceInterface, verifyStopMethod);
        } else {
            matched = std::nullopt;
        }
    }
    m_bus.disconnect(
        fprintService, device, deviceInterface, verifyStatusSignal, &watcher, SLOT(onStatus(QString, bool)));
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
