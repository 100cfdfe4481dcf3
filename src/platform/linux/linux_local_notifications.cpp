/*
 * Keeps pending notifications in memory and sends one over D-Bus when its time comes. schedule()
 * and cancel() change the map and then re-arm a single-shot timer for the earliest entry. When it
 * fires, deliverDue() takes out what is due, shows the latest of it and arms the timer again. A
 * change to the map has to be followed by rearm(), because the timer knows just one time. Times
 * are in microseconds since the epoch.
 */
#include "platform/linux/linux_local_notifications.h"

#include "platform/clock.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDateTime>
#include <QVariantMap>

#include <qcoro/qcorodbus.h>

#include <algorithm>
#include <chrono>

namespace tallyn {

namespace {

constexpr qint64 longestWaitMicros = 60 * 1000 * 1000;

const QString busService = QStringLiteral("org.freedesktop.DBus");
const QString busPath = QStringLiteral("/org/freedesktop/DBus");
const QString busInterface = QStringLiteral("org.freedesktop.DBus");

QDBusMessage busCall(const QString &method, const QVariantList &arguments = {})
{
    QDBusMessage message = QDBusMessage::createMethodCall(busService, busPath, busInterface, method);
    message.setArguments(arguments);
    return message;
}

// Built outside the coroutines: g++ 12 cannot compile QStringLiteral there.
QDBusMessage hasOwnerQuery(const QString &name)
{
    return busCall(QStringLiteral("NameHasOwner"), {name});
}

QDBusMessage activatableNamesQuery()
{
    return busCall(QStringLiteral("ListActivatableNames"));
}

} // namespace

const QString LinuxLocalNotifications::serviceName = QStringLiteral("org.freedesktop.Notifications");
const QString LinuxLocalNotifications::objectPath = QStringLiteral("/org/freedesktop/Notifications");

LinuxLocalNotifications::LinuxLocalNotifications(QDBusConnection bus, const Clock *clock, QObject *parent)
    : QObject(parent), m_bus(std::move(bus)), m_clock(clock)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &LinuxLocalNotifications::deliverDue);
}

qint64 LinuxLocalNotifications::nowMicros() const
{
    return m_clock ? m_clock->nowMicros() : QDateTime::currentMSecsSinceEpoch() * 1000;
}

QCoro::Task<> LinuxLocalNotifications::initialize()
{
    // The throw happens inside a coroutine, so the caller meets the error when it awaits the task,
    // not at the call itself.
    if (!m_bus.isConnected())
        throw LocalNotificationError("no session bus: " + m_bus.lastError().message().toStdString());
    co_return;
}

// Asks the bus two questions in turn: whether the service name has an owner now, and if not,
// whether the bus could start one. An error reply to the first counts as no owner and leads on to
// the second; an error reply to the second gives false.
QCoro::Task<bool> LinuxLocalNotifications::requestPermission()
{
    if (!m_bus.isConnected())
        co_return false;
    const QDBusMessage owner = co_await m_bus.asyncCall(hasOwnerQuery(serviceName));
    if (owner.type() == QDBusMessage::ReplyMessage && owner.arguments().value(0).toBool())
        co_return true;
    const QDBusMessage activatable = co_await m_bus.asyncCall(activatableNamesQuery());
    co_return activatable.type()
        == QDBusMessage::ReplyMessage &&activatable.arguments().value(0).toStringList().contains(serviceName);
}

QCoro::Task<> LinuxLocalNotifications::schedule(int id, qint64 atMicros, QString title, QString body)
{
    if (atMicros <= nowMicros())
        throw LocalNotificationError("notification " + std::to_string(id) + " is not in the future");
    // An id that is already pending gets the new time and texts, so there is at most one
    // notification per id.
    m_pending[id] = Pending {atMicros, std::move(title), std::move(body)};
    rearm();
    co_return;
}

QCoro::Task<> LinuxLocalNotifications::cancel(int id)
{
    m_pending.erase(id);
    rearm();
    co_return;
}

void LinuxLocalNotifications::rearm()
{
    if (m_pending.empty()) {
        m_timer.stop();
        return;
    }
    const auto next = std::min_element(m_pending.begin(), m_pending.end(),
        [](const auto &a, const auto &b) { return a.second.atMicros < b.second.atMicros; });
    // An overdue entry gives a wait of 0. One due in 90 s is cut to 60 s: the timer fires,
    // deliverDue() finds nothing due, and rearm() waits for the remaining 30 s. A wait of 1500 µs
    // becomes (1500 + 999) / 1000 = 2 ms.
    const qint64 wait = std::clamp(next->second.atMicros - nowMicros(), qint64(0), longestWaitMicros);
    // Rounded up, so the timer never wakes before the notification is due.
    m_timer.start(std::chrono::milliseconds((wait + 999) / 1000));
}

void LinuxLocalNotifications::deliverDue()
{
    const qint64 now = nowMicros();
    std::optional<Pending> latest;
    for (auto it = m_pending.begin(); it != m_pending.end();) {
        if (it->second.atMicros <= now) {
            // The map runs in order of id, so with >= the higher id wins when two due times are
            // equal.
            if (!latest || it->second.atMicros >= latest->atMicros)
                latest = std::move(it->second);
            it = m_pending.erase(it);
        } else {
            ++it;
        }
    }
    if (latest)
        show(*latest);
    // The timer is single-shot: without this, entries that are not yet due would never be shown.
    rearm();
}

void LinuxLocalNotifications::show(const Pending &notification)
{
    QDBusMessage message
        = QDBusMessage::createMethodCall(serviceName, objectPath, serviceName, QStringLiteral("Notify"));
    const QVariantMap hints {{QStringLiteral("desktop-entry"), QStringLiteral("tallyn")}};
    // The receiver checks the D-Bus types, so the integers are given explicit widths: an unsigned
    // 0 replaces no earlier notification, and a signed -1 leaves the display time to the desktop.
    message.setArguments({QStringLiteral("Tallyn"), QVariant::fromValue(quint32(0)), QString(), notification.title,
        notification.body, QStringList(), hints, qint32(-1)});
    // Nobody waits for the answer: a notification that cannot be shown is
    // simply not seen, as when the desktop has notifications turned off.
    m_bus.asyncCall(message);
}

} // namespace tallyn
