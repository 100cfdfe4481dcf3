/*
 * Runs the daily reminders against a fake notification service, preferences held in memory and a
 * fixed clock, and checks what ends up stored, pending and logged. Reminders works through
 * LocalNotificationScheduler, which cancels and schedules numbered notifications on the fake; the
 * fake's log of text entries shows the order of those calls. Tests built on the fixture call init
 * before setEnabled, setTime or refresh, and hand these a callback that reads the fixture's list
 * of transaction times. Whether a call rescheduled or was skipped is told by counting how often
 * number 7100 was cancelled.
 */
#include "services/reminders/reminder_scheduler.h"
#include "services/reminders/reminders.h"

#include "support/await_task.h"
#include "support/fake_local_notifications.h"
#include "support/fixed_clock.h"
#include "support/memory_preferences.h"

#include <QSignalSpy>
#include <QTest>

using namespace tallyn;

namespace {

// Local time of the test's zone (Europe/Berlin).
QDateTime local(int y, int m, int d, int h, int mi, int s = 0)
{
    // Qt::LocalTime takes the zone of the process, so the UTC texts expected below hold only when
    // it runs in the zone named above.
    return QDateTime(QDate(y, m, d), QTime(h, mi, s), Qt::LocalTime);
}

qint64 microsOf(const QDateTime &dateTime)
{
    // The fake keeps times in microseconds, while QDateTime counts milliseconds.
    return dateTime.toMSecsSinceEpoch() * 1000;
}

// Gives nullopt unless the value under the key is exactly a T, so a comparison checks the kind as
// well as the value: the text "450" would not pass for the number 450.
template <typename T> std::optional<T> stored(const Preferences &preferences, const QString &key)
{
    const PreferenceValue value = preferences.value(key);
    if (const T *typed = std::get_if<T>(&value))
        return *typed;
    return std::nullopt;
}

} // namespace

// QTest runs each private slot as a test and feeds it the rows of the slot with the same name plus
// _data. Tests share no members; each builds the objects it needs, so they can run alone or in
// another order.
class TestReminders : public QObject {
    Q_OBJECT

private:
    // A reminders object over fake notifications, on 7 March 2025 at 20:59
    // local time, with an empty ledger.
    struct Fixture {
        // The order of these members matters: scheduler is built over notifications, and reminders
        // over scheduler and clock. Members are destroyed in reverse, so what is referred to
        // outlives what uses it.
        test::FixedClock clock {local(2025, 3, 7, 20, 59)};
        test::MemoryPreferences preferences;
        test::FakeLocalNotifications notifications;
        LocalNotificationScheduler scheduler {notifications};
        Reminders reminders {scheduler, clock};
        QList<Instant> occurrences;
        int ledgerReads = 0;

        // The callback looks at occurrences when it is called, not when it is made, and counts the
        // call. It captures this, so the fixture must outlive every task that was given one.
        TransactionTimes ledger()
        {
            return [this] {
                ++ledgerReads;
                return occurrences;
            };
        }
        // Leaves one round done. At 20:59 the default time of 21:00 is still ahead, so today's
        // reminder is among the 14 pending.
        void turnOn()
        {
            test::await(reminders.init(&preferences));
            QVERIFY(test::await(reminders.setEnabled(true, ledger())));
        }
        // The local times that are scheduled, by number.
        QList<QDateTime> scheduledTimes() const
        {
            QList<QDateTime> times;
            int expectedId = LocalNotificationScheduler::firstId;
            // Numbers must run on from firstId without a gap. With 7100, 7101 and 7103 pending the
            // result is an empty list, so a size check fails instead of passing on the times
            // alone.
            for (const auto &[id, scheduled] : notifications.pending()) {
                if (id != expectedId++)
                    return {};
                times.append(Instant::fromMicros(scheduled.atMicros).toLocal());
            }
            return times;
        }
        // A round cancels each number once, whether or not it schedules anything afterwards, so
        // one number is enough to count rounds. Clearing the fake's log starts this count again
        // from zero.
        qsizetype rounds() const { return notifications.log().count(QStringLiteral("cancel 7100")); }
    };

private slots:
    void initReadsTheStoredSettings_data()
    {
        QTest::addColumn<PreferenceValue>("enabled");
        QTest::addColumn<PreferenceValue>("minutes");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QTime>("time");

        // An empty PreferenceValue means that the key is not written at all, which leaves
        // reminders off at 21:00.
        QTest::newRow("nothing stored") << PreferenceValue() << PreferenceValue() << false << QTime(21, 0);
        QTest::newRow("on at 7:30") << PreferenceValue(true) << PreferenceValue(qint64(450)) << true << QTime(7, 30);
        // The time is stored as minutes since midnight and taken within a day of 1440: 1439 is 23
        // * 60 + 59, 1440 becomes 0, and -1 becomes 1439.
        QTest::newRow("last minute of the day")
            << PreferenceValue(false) << PreferenceValue(qint64(1439)) << false << QTime(23, 59);
        QTest::newRow("a whole day wraps to midnight")
            << PreferenceValue() << PreferenceValue(qint64(1440)) << false << QTime(0, 0);
        QTest::newRow("negative minutes wrap back")
            << PreferenceValue() << PreferenceValue(qint64(-1)) << false << QTime(23, 59);
        // Text is not converted, even where it reads like a fitting value; both settings keep
        // their defaults.
        QTest::newRow("values of another kind") << PreferenceValue(QStringLiteral("true"))
                                                << PreferenceValue(QStringLiteral("450")) << false << QTime(21, 0);
    }

    void initReadsTheStoredSettings()
    {
        QFETCH(PreferenceValue, enabled);
        QFETCH(PreferenceValue, minutes);
        QFETCH(bool, on);
        QFETCH(QTime, time);

        Fixture f;
        // Picks the setter by the kind of value held. An empty value matches no branch and stores
        // nothing.
        const auto put = [&](const QString &key, const PreferenceValue &value) {
            if (const bool *flag = std::get_if<bool>(&value))
                f.preferences.setBool(key, *flag);
            else if (const qint64 *number = std::get_if<qint64>(&value))
                f.preferences.setInteger(key, *number);
            else if (const QString *text = std::get_if<QString>(&value))
                f.preferences.setText(key, *text);
        };
        put(Reminders::enabledKey, enabled);
        put(Reminders::timeKey, minutes);

        QSignalSpy changed(&f.reminders, &Reminders::changed);
        test::await(f.reminders.init(&f.preferences));
        // One signal comes from init in each row, also when the settings equal the defaults.
        QCOMPARE(changed.count(), 1);
        QCOMPARE(f.reminders.enabled(), on);
        QCOMPARE(f.reminders.time(), time);
    }

    void turningOnSchedulesTheNext14Days()
    {
        Fixture f;
        f.turnOn();
        QCOMPARE(stored<bool>(f.preferences, Reminders::enabledKey), std::optional<bool>(true));

        const QList<QDateTime> times = f.scheduledTimes();
        // Today counts as the first of the 14 days, so the last one is 20 March and not the 21st.
        QCOMPARE(times.size(), 14);
        QCOMPARE(times.first(), local(2025, 3, 7, 21, 0));
        QCOMPARE(times.last(), local(2025, 3, 20, 21, 0));
        for (const auto &[id, scheduled] : f.notifications.pending()) {
            QCOMPARE(scheduled.title, QStringLiteral("Anything to add today?"));
            QCOMPARE(scheduled.body, QStringLiteral("Note today's spending in Tallyn while you still remember it."));
        }

        // Permission first, then every number of the reminders cancelled in
        // order, then the new ones.
        const QStringList log = f.notifications.log();
        QCOMPARE(log.mid(0, 2), (QStringList {QStringLiteral("initialize"), QStringLiteral("permission")}));
        QStringList cancels;
        for (int id = 7100; id <= 7130; ++id)
            cancels.append(QStringLiteral("cancel %1").arg(id));
        QCOMPARE(log.mid(2, 31), cancels);
        // Entry 33 follows the 2 opening entries and the 31 cancels. The log writes UTC, and 21:00
        // in Berlin is 20:00 there before summer time starts.
        QCOMPARE(log.at(33), QStringLiteral("schedule 7100 2025-03-07T20:00:00.000Z"));
        QCOMPARE(log.size(), 2 + 31 + 14);
    }

    void refusedPermissionChangesNothing_data()
    {
        QTest::addColumn<std::optional<bool>>("answer");
        // False is an answer of no; the empty optional makes the request itself fail. Both must
        // end the same way for the caller.
        QTest::newRow("refused") << std::optional<bool>(false);
        QTest::newRow("failed") << std::optional<bool>();
    }

    void refusedPermissionChangesNothing()
    {
        QFETCH(std::optional<bool>, answer);
        Fixture f;
        test::await(f.reminders.init(&f.preferences));
        f.notifications.setPermission(answer);
        // Only the failing request is logged. QTest fails the test if an expected message does not
        // arrive, so it is announced for that row alone.
        if (!answer)
            QTest::ignoreMessage(QtDebugMsg, "Reminders: permission request failed: permission service gone");

        QSignalSpy changed(&f.reminders, &Reminders::changed);
        QVERIFY(!test::await(f.reminders.setEnabled(true, f.ledger())));
        QVERIFY(!f.reminders.enabled());
        QCOMPARE(changed.count(), 0);
        QVERIFY(!f.preferences.contains(Reminders::enabledKey));
        // No round means that not even a cancel was sent: the permission is settled before
        // anything is stored, signalled or cancelled.
        QCOMPARE(f.rounds(), 0);
    }

    void aRecordTodaySkipsToday()
    {
        Fixture f;
        f.turnOn();
        QCOMPARE(f.scheduledTimes().size(), 14);

        // Something dated tomorrow does not count; one of today behind it does.
        f.occurrences = {Instant::fromDateTime(local(2025, 3, 8, 9, 0))};
        test::await(f.reminders.refresh(f.ledger()));
        // Still the one round from turnOn: a record of 8 March leaves today's state as it was, so
        // refresh has nothing to do.
        QCOMPARE(f.rounds(), 1);
        f.occurrences.append(Instant::fromDateTime(local(2025, 3, 7, 8, 15)));
        test::await(f.reminders.refresh(f.ledger()));
        QCOMPARE(f.rounds(), 2);
        QList<QDateTime> times = f.scheduledTimes();
        // Today's reminder is dropped without adding a day at the end, so 8 to 20 March remain.
        QCOMPARE(times.size(), 13);
        QCOMPARE(times.first(), local(2025, 3, 8, 21, 0));

        // Deleting it again brings today's back while its time is ahead.
        f.occurrences.removeLast();
        test::await(f.reminders.refresh(f.ledger()));
        times = f.scheduledTimes();
        QCOMPARE(times.size(), 14);
        QCOMPARE(times.first(), local(2025, 3, 7, 21, 0));
    }

    // Hours, minutes, months and days are written without leading zeros, so 7:05 becomes 7:5. The
    // exact texts also pin the order of the parts and the bars between them.
    void signatureNamesTheState()
    {
        QCOMPARE(Reminders::signature(true, QTime(21, 0), QDate(2025, 3, 7), false),
            QStringLiteral("true|21:0|2025-3-7|false"));
        QCOMPARE(Reminders::signature(false, QTime(7, 5), QDate(2025, 12, 31), true),
            QStringLiteral("false|7:5|2025-12-31|true"));
    }

    void refreshesOnlyWhenTheStateChanged()
    {
        Fixture f;
        f.turnOn();
        QCOMPARE(f.rounds(), 1);

        // Neither call finds a difference from the state that turnOn scheduled, so both skip the
        // round.
        test::await(f.reminders.refresh(f.ledger()));
        test::await(f.reminders.refresh(f.ledger()));
        QCOMPARE(f.rounds(), 1);

        // The second argument forces a round although nothing has changed.
        test::await(f.reminders.refresh(f.ledger(), true));
        QCOMPARE(f.rounds(), 2);

        // Past 21:00 the day is the same, so nothing moves; after midnight
        // the window of 14 days moves on.
        f.clock.set(local(2025, 3, 7, 22, 0));
        test::await(f.reminders.refresh(f.ledger()));
        QCOMPARE(f.rounds(), 2);
        f.clock.set(local(2025, 3, 8, 0, 1));
        test::await(f.reminders.refresh(f.ledger()));
        QCOMPARE(f.rounds(), 3);
        const QList<QDateTime> times = f.scheduledTimes();
        QCOMPARE(times.first(), local(2025, 3, 8, 21, 0));
        QCOMPARE(times.last(), local(2025, 3, 21, 21, 0));
    }

    void offCancelsEveryReminderNumber()
    {
        Fixture f;
        f.turnOn();
        // A leftover of an earlier run under a number that today's 14 do not use.
        test::await(f.notifications.schedule(7125, microsOf(local(2025, 4, 1, 21, 0)), QStringLiteral("old"), {}));
        // Cleared after the leftover is placed, so that the log compared below holds only what
        // turning off does.
        f.notifications.clearLog();
        const int readsBefore = f.ledgerReads;

        QVERIFY(test::await(f.reminders.setEnabled(false, f.ledger())));
        QVERIFY(!f.reminders.enabled());
        QCOMPARE(stored<bool>(f.preferences, Reminders::enabledKey), std::optional<bool>(false));
        // The leftover 7125 is gone too, because cancelling covers all 31 numbers from 7100 to
        // 7130 and not just the 14 in use.
        QVERIFY(f.notifications.pending().empty());
        QStringList cancels;
        for (int id = 7100; id <= 7130; ++id)
            cancels.append(QStringLiteral("cancel %1").arg(id));
        // Turning off asks nothing and does not read the ledger.
        QCOMPARE(f.notifications.log(), cancels);
        QCOMPARE(f.ledgerReads, readsBefore);
    }

    // 7:30 is stored as 7 * 60 + 30 = 450. At 20:59 that time has passed for today, so the first
    // reminder is tomorrow's and 13 remain in the window.
    void aNewTimeIsStoredAndScheduled()
    {
        Fixture f;
        f.turnOn();
        QSignalSpy changed(&f.reminders, &Reminders::changed);
        test::await(f.reminders.setTime(QTime(7, 30), f.ledger()));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(stored<qint64>(f.preferences, Reminders::timeKey), std::optional<qint64>(450));
        const QList<QDateTime> times = f.scheduledTimes();
        QCOMPARE(times.size(), 13);
        QCOMPARE(times.first(), local(2025, 3, 8, 7, 30));
    }

    // A null store is accepted by init, and turning on still succeeds and schedules. 22:15 is
    // ahead of the clock, so today is included.
    void withoutPreferencesChangesStayInMemory()
    {
        Fixture f;
        test::await(f.reminders.init(nullptr));
        QVERIFY(test::await(f.reminders.setEnabled(true, f.ledger())));
        test::await(f.reminders.setTime(QTime(22, 15), f.ledger()));
        QVERIFY(f.reminders.enabled());
        QCOMPARE(f.scheduledTimes().first(), local(2025, 3, 7, 22, 15));
        QVERIFY(f.preferences.log().isEmpty());
    }

    // The argument 3 lets three reminders through and refuses the fourth, which ends that round.
    // Turning on still reports true, since the setting holds even though scheduling fell short.
    void aFailedScheduleIsLoggedAndTriedAgain()
    {
        Fixture f;
        test::await(f.reminders.init(&f.preferences));
        f.notifications.failScheduleAt(3);
        QTest::ignoreMessage(QtDebugMsg, "Reminders: could not schedule: time refused");
        QVERIFY(test::await(f.reminders.setEnabled(true, f.ledger())));
        QCOMPARE(f.notifications.pending().size(), std::size_t(3));

        // The state is unchanged, but the failed one was forgotten.
        test::await(f.reminders.refresh(f.ledger()));
        // This second round succeeds and fills all 14. The refresh after it is skipped again,
        // which keeps the count at 2.
        QCOMPARE(f.scheduledTimes().size(), 14);
        test::await(f.reminders.refresh(f.ledger()));
        QCOMPARE(f.rounds(), 2);
    }

    // Both calls are started before either is awaited, with the fake holding its answers. The
    // later call decides the outcome, yet the overtaken one still returns true.
    void offRightAfterOnLeavesNothing()
    {
        Fixture f;
        test::await(f.reminders.init(&f.preferences));
        f.notifications.hold();
        auto on = f.reminders.setEnabled(true, f.ledger());
        auto off = f.reminders.setEnabled(false, f.ledger());
        QVERIFY(f.notifications.isHolding());
        f.notifications.release();
        QVERIFY(test::await(std::move(on)));
        QVERIFY(test::await(std::move(off)));
        QVERIFY(!f.reminders.enabled());
        QVERIFY(f.notifications.pending().empty());
    }

    void overlappingRefreshesEndWithTheLatest()
    {
        Fixture f;
        f.turnOn();
        f.notifications.clearLog();
        f.notifications.hold();
        auto first = f.reminders.setTime(QTime(8, 0), f.ledger());
        auto second = f.reminders.setTime(QTime(9, 15), f.ledger());
        auto third = f.reminders.setTime(QTime(22, 45), f.ledger());
        f.notifications.release();
        test::await(std::move(third));
        // Each call has returned once its state or a later one is in place.
        test::await(std::move(first));
        test::await(std::move(second));

        const QList<QDateTime> times = f.scheduledTimes();
        QCOMPARE(times.size(), 14);
        QCOMPARE(times.first(), local(2025, 3, 7, 22, 45));
        // The one still running finished, the one in between was passed
        // over, and the latest ran after it.
        QCOMPARE(f.rounds(), 2);
        // At 9:15 the passed-over time would have begun on 8 March, since it is over for today,
        // and 9:15 in Berlin is 8:15 UTC. That entry would be the trace of a round that should not
        // have run.
        QVERIFY(!f.notifications.log().contains(QStringLiteral("schedule 7100 2025-03-08T08:15:00.000Z")));
    }

    void schedulerCapsAt31AndInitialisesOnce()
    {
        test::FakeLocalNotifications notifications;
        LocalNotificationScheduler scheduler(notifications);
        QList<QDateTime> times;
        // Offers 40 days for 31 numbers. addDays keeps the local hour, so entries after the change
        // to summer time on 30 March are still at 21:00.
        for (int d = 0; d < 40; ++d)
            times.append(local(2025, 3, 8, 21, 0).addDays(d));

        notifications.setInitializeFails(true);
        // A failed initialize leaves replace as an exception, before anything is scheduled.
        QVERIFY_THROWS_EXCEPTION(LocalNotificationError, test::await(scheduler.replace(times, {}, {})));
        QVERIFY(notifications.pending().empty());

        notifications.setInitializeFails(false);
        test::await(scheduler.replace(times, QStringLiteral("t"), QStringLiteral("b")));
        test::await(scheduler.replace(times, QStringLiteral("t"), QStringLiteral("b")));
        // Two entries for three calls: the failed attempt is repeated by the next replace, and the
        // one after that relies on its success.
        QCOMPARE(notifications.log().count(QStringLiteral("initialize")), 2);
        QCOMPARE(notifications.pending().size(), std::size_t(31));
        // The first 31 times are kept and the rest dropped: 7100 + 30 is 7130, and 8 March plus 30
        // days is 7 April.
        QCOMPARE(notifications.pending().rbegin()->first, 7130);
        QCOMPARE(notifications.pending().rbegin()->second.atMicros, microsOf(local(2025, 4, 7, 21, 0)));
    }
};

// Runs the tests with an event loop but without a GUI. The moc include below is needed because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestReminders)
#include "test_reminders.moc"
