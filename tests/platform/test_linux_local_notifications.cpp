/*
 * Runs LinuxLocalNotifications against a stub notification server and checks what reaches it over
 * D-Bus. The stub sits on its own bus connection and appends each Notify call to a list; the tests
 * schedule notifications, let the event loop run, and then read that list. The server is started
 * on demand and keeps its bus name from then on, so the test that needs the name to be free has to
 * stay ahead of those that start it. Times are in microseconds, taken from the real clock or from
 * a fixed one that moves only when told to.
 */
#include "platform/linux/linux_local_notifications.h"

#include "support/await_task.h"
#include "support/fixed_clock.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDateTime>
#include <QElapsedTimer>
#include <QTest>

using namespace tallyn;

namespace {

// What a call of Notify carried.
struct Shown {
    QString appName;
    uint replacesId;
    QString appIcon;
    QString summary;
    QString body;
    QStringList actions;
    QVariantMap hints;
    int expireTimeout;
};

// Milliseconds scaled up to the microseconds that schedule is given, so the last three digits are
// zero.
qint64 wallClockMicros()
{
    return QDateTime::currentMSecsSinceEpoch() * 1000;
}

} // namespace

// A notification server on its own connection to the test's private session
// bus, answering Notify like a desktop's would.
class StubNotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    QList<Shown> shown;

public slots:
    uint Notify(const QString &appName, uint replacesId, const QString &appIcon, const QString &summary,
        const QString &body, const QStringList &actions, const QVariantMap &hints, int expireTimeout)
    {
        shown.append({appName, replacesId, appIcon, summary, body, actions, hints, expireTimeout});
        // The list's length serves as the id: the first call gets 1, the second 2. It is never 0,
        // which in this protocol stands for "replaces nothing".
        return uint(shown.size());
    }
};

class TestLinuxLocalNotifications : public QObject {
    Q_OBJECT

private:
    // QDBusConnection has no default constructor, so this holds a placeholder until initTestCase
    // assigns the real connection.
    QDBusConnection m_serverBus {QString()};
    StubNotificationServer m_server;

    // Can be called by any test in any order: once the name is taken it does nothing. A failed
    // check in here returns from this helper only, not from the test that called it.
    void startServer()
    {
        if (m_serverBus.interface()->isServiceRegistered(LinuxLocalNotifications::serviceName))
            return;
        // The object goes on the bus before the name does, so whoever sees the name can already
        // call Notify.
        QVERIFY(m_serverBus.registerObject(
            LinuxLocalNotifications::objectPath, &m_server, QDBusConnection::ExportAllSlots));
        QVERIFY(m_serverBus.registerService(LinuxLocalNotifications::serviceName));
    }

private slots:
    void initTestCase()
    {
        // A private bus of this test (dbus-run-session), never the user's.
        QVERIFY2(qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"), "run under dbus-run-session");
        m_serverBus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("stub-server"));
        QVERIFY(m_serverBus.isConnected());
        QVERIFY(QDBusConnection::sessionBus().isConnected());
    }

    // Qt Test runs this before each test function. The server outlives them, so without it a test
    // would count the notifications of the one before.
    void init() { m_server.shown.clear(); }

    void permissionFollowsTheService()
    {
        LinuxLocalNotifications notifications;
        test::await(notifications.initialize());
        // Nothing owns the service name yet, so the answer is no. The same object must say yes
        // after startServer, which shows that the first answer is not kept.
        QVERIFY(!test::await(notifications.requestPermission()));
        startServer();
        QVERIFY(test::await(notifications.requestPermission()));
    }

    void showsANotificationAtItsTime()
    {
        startServer();
        LinuxLocalNotifications notifications;
        test::await(notifications.initialize());

        QElapsedTimer elapsed;
        // Started before the clock is read, so any time lost between the two only adds to what is
        // measured.
        elapsed.start();
        const qint64 now = wallClockMicros();
        test::await(notifications.schedule(7100, now + 300'000, QStringLiteral("Anything to add today?"),
            QStringLiteral("Note today's spending in Tallyn while you still remember it.")));
        test::await(notifications.schedule(7101, now + 400'000, QStringLiteral("cancelled"), QString()));
        // 86'400'000'000 microseconds are 24 hours.
        test::await(notifications.schedule(7102, now + 86'400'000'000, QStringLiteral("tomorrow"), QString()));
        test::await(notifications.cancel(7101));

        QTRY_COMPARE_WITH_TIMEOUT(m_server.shown.size(), 1, 5000);
        QVERIFY2(elapsed.elapsed() >= 300, "shown before its time");
        const Shown &shown = m_server.shown.first();
        QCOMPARE(shown.appName, QStringLiteral("Tallyn"));
        QCOMPARE(shown.replacesId, 0u);
        QCOMPARE(shown.appIcon, QString());
        QCOMPARE(shown.summary, QStringLiteral("Anything to add today?"));
        QCOMPARE(shown.body, QStringLiteral("Note today's spending in Tallyn while you still remember it."));
        QVERIFY(shown.actions.isEmpty());
        QCOMPARE(shown.hints, (QVariantMap {{QStringLiteral("desktop-entry"), QStringLiteral("tallyn")}}));
        // With -1 the server decides how long the notification stays.
        QCOMPARE(shown.expireTimeout, -1);

        // The cancelled one never comes, and tomorrow's is not due.
        QTest::qWait(400);
        // The cancelled one was due 100 ms after the first, so the wait leaves about 300 ms to
        // spare.
        QCOMPARE(m_server.shown.size(), 1);
    }

    void refusesTimesNotInTheFuture()
    {
        // With the clock standing still, "now" is exactly now when schedule checks it. Both the
        // present microsecond and the one before are refused.
        const test::FixedClock clock(QDateTime(QDate(2025, 3, 7), QTime(20, 0), Qt::UTC));
        LinuxLocalNotifications notifications(QDBusConnection::sessionBus(), &clock);
        QVERIFY_THROWS_EXCEPTION(
            LocalNotificationError, test::await(notifications.schedule(7100, clock.nowMicros(), {}, {})));
        QVERIFY_THROWS_EXCEPTION(
            LocalNotificationError, test::await(notifications.schedule(7100, clock.nowMicros() - 1, {}, {})));
    }

    void followsTheWallClockAndShowsMissedOnesOnce()
    {
        startServer();
        test::FixedClock clock(QDateTime(QDate(2025, 3, 7), QTime(20, 0), Qt::UTC));
        LinuxLocalNotifications notifications(QDBusConnection::sessionBus(), &clock);
        const qint64 start = clock.nowMicros();
        test::await(notifications.schedule(7100, start + 200'000, QStringLiteral("first"), QString()));
        test::await(notifications.schedule(7101, start + 300'000, QStringLiteral("second"), QString()));
        test::await(notifications.schedule(7102, start + 3'600'000'000, QStringLiteral("in an hour"), QString()));

        // Time passes for the timer but not on the clock: nothing is due.
        QTest::qWait(700);
        // By elapsed time both short ones, at 200 and 300 ms, would have come within the 700 ms.
        QCOMPARE(m_server.shown.size(), 0);

        // The clock jumps half an hour (the computer slept): the two that
        // came due meanwhile show as one, the later of them.
        clock.set(start + 1'800'000'000);
        // The clock is now 1'800'000'000 microseconds on, past 200'000 and 300'000 but short of
        // the hour at 3'600'000'000. The test makes no call on the object in between, so it has to
        // notice the jump by itself.
        QTRY_COMPARE_WITH_TIMEOUT(m_server.shown.size(), 1, 5000);
        QCOMPARE(m_server.shown.first().summary, QStringLiteral("second"));
        QTest::qWait(400);
        QCOMPARE(m_server.shown.size(), 1);
    }

    void withoutASessionBus()
    {
        const QDBusConnection none = QDBusConnection::connectToBus(
            QStringLiteral("unix:path=/nonexistent/tallyn-no-bus"), QStringLiteral("no-bus"));
        LinuxLocalNotifications notifications(none);
        // Without a bus, initialize throws, while asking for permission just answers no.
        QVERIFY_THROWS_EXCEPTION(LocalNotificationError, test::await(notifications.initialize()));
        QVERIFY(!test::await(notifications.requestPermission()));
    }
};

QTEST_GUILESS_MAIN(TestLinuxLocalNotifications)
#include "test_linux_local_notifications.moc"
