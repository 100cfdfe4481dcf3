/*
 * Checks two calculations on local calendar days: which reminder times lie ahead of a given
 * moment, and whether a list of instants has an entry on a given day. Both get the current time or
 * day as an argument, so the results don't depend on the clock. They do depend on the zone: the
 * summer time gap and the UTC row hold only if the process runs on Berlin time. The _data slots
 * supply the rows that the slots of the same name fetch.
 */
#include "services/reminders/reminder_times.h"

#include "base/calendar.h"

#include <QTest>

using namespace tallyn;

namespace {

// Local time of the test's zone (Europe/Berlin).
QDateTime local(int y, int m, int d, int h, int mi, int s = 0, int ms = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, mi, s, ms), Qt::LocalTime);
}

Instant at(const QDateTime &dateTime)
{
    return Instant::fromDateTime(dateTime);
}

} // namespace

class TestReminderTimes : public QObject {
    Q_OBJECT

private slots:
    // The window is 14 calendar days counting today, so from 7 March it ends on 20 March. When
    // today's reminder is past or not needed, the list loses its first entry and the end stays
    // put: 8 to 20 March is 13.
    void upcoming_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<bool>("loggedToday");
        QTest::addColumn<QDateTime>("first");
        QTest::addColumn<QDateTime>("last");
        QTest::addColumn<int>("count");

        QTest::newRow("a minute before, nothing logged") << local(2025, 3, 7, 20, 59) << 21 << 0 << false
                                                         << local(2025, 3, 7, 21, 0) << local(2025, 3, 20, 21, 0) << 14;
        QTest::newRow("a millisecond before") << local(2025, 3, 7, 20, 59, 59, 999) << 21 << 0 << false
                                              << local(2025, 3, 7, 21, 0) << local(2025, 3, 20, 21, 0) << 14;
        // A reminder due at this very moment counts as past, while one a millisecond ahead, in the
        // row above, is still included.
        QTest::newRow("exactly at the time") << local(2025, 3, 7, 21, 0) << 21 << 0 << false << local(2025, 3, 8, 21, 0)
                                             << local(2025, 3, 20, 21, 0) << 13;
        QTest::newRow("logged today, time still ahead") << local(2025, 3, 7, 9, 0) << 21 << 0 << true
                                                        << local(2025, 3, 8, 21, 0) << local(2025, 3, 20, 21, 0) << 13;
        QTest::newRow("over the end of a month and a year")
            << local(2025, 12, 25, 6, 0) << 7 << 45 << false << local(2025, 12, 25, 7, 45) << local(2026, 1, 7, 7, 45)
            << 14;
        // Daylight saving starts on 30 March 2025 in Berlin: the reminders
        // stay at 21:00 local, so two of them are 23 hours apart.
        QTest::newRow("over the change to summer time") << local(2025, 3, 25, 22, 0) << 21 << 0 << false
                                                        << local(2025, 3, 26, 21, 0) << local(2025, 4, 7, 21, 0) << 13;
        // Now is exactly 00:00, so today's reminder is already past and the list starts on the
        // 21st.
        QTest::newRow("midnight reminder")
            << local(2025, 2, 20, 0, 0) << 0 << 0 << false << local(2025, 2, 21, 0, 0) << local(2025, 3, 5, 0, 0) << 13;
    }

    void upcoming()
    {
        QFETCH(QDateTime, now);
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(bool, loggedToday);
        QFETCH(QDateTime, first);
        QFETCH(QDateTime, last);
        QFETCH(int, count);

        const QList<QDateTime> times = upcomingReminders(hour, minute, loggedToday, now);
        // The size comes first because a mismatch ends the test here, before first() and last()
        // could be called on an empty list.
        QCOMPARE(times.size(), count);
        QCOMPARE(times.first(), first);
        QCOMPARE(times.last(), last);
        for (qsizetype i = 0; i < times.size(); ++i) {
            QCOMPARE(times[i].date(), first.date().addDays(i));
            // Stepping by 24 hours instead of by date would fail here: 29 March 21:00 plus 24
            // hours is 30 March 22:00 in Berlin.
            QCOMPARE(times[i].time(), QTime(hour, minute));
        }
    }

    void upcomingAcrossTheSummerTimeGap()
    {
        // 02:30 does not exist on 30 March 2025 in Berlin; that day's
        // reminder moves past the gap and the others keep their time.
        const QList<QDateTime> times = upcomingReminders(2, 30, false, local(2025, 3, 28, 12, 0));
        QCOMPARE(times.size(), 13);
        QCOMPARE(times[0], local(2025, 3, 29, 2, 30));
        // The expected value comes from calendar::makeLocal, so both must resolve the missing time
        // alike. The next two checks pin the result itself: same date, and not before 03:00, where
        // the clock resumes.
        QCOMPARE(times[1], calendar::makeLocal(2025, 3, 30, 2, 30));
        QCOMPARE(times[1].date(), QDate(2025, 3, 30));
        QVERIFY(times[1].time() >= QTime(3, 0));
        // The shift must not carry over into the following day.
        QCOMPARE(times[2], local(2025, 3, 31, 2, 30));
    }

    // The day asked about is 7 March 2025 in each row. It runs from 00:00 up to, but not
    // including, 00:00 on the 8th.
    void loggedOnADay_data()
    {
        QTest::addColumn<QList<Instant>>("newestFirst");
        QTest::addColumn<bool>("logged");

        QTest::newRow("empty ledger") << QList<Instant> {} << false;
        QTest::newRow("one today") << QList<Instant> {at(local(2025, 3, 7, 12, 0))} << true;
        QTest::newRow("at local midnight") << QList<Instant> {at(local(2025, 3, 7, 0, 0))} << true;
        QTest::newRow("last moment of the day") << QList<Instant> {at(local(2025, 3, 7, 23, 59, 59, 999))} << true;
        QTest::newRow("only yesterday") << QList<Instant> {at(local(2025, 3, 6, 23, 59, 59, 999))} << false;
        QTest::newRow("only tomorrow") << QList<Instant> {at(local(2025, 3, 8, 0, 0))} << false;
        // Entries newer than the day must be skipped: looking at the first one alone, or stopping
        // there, would miss the entry on the 7th.
        QTest::newRow("tomorrow, then today")
            << QList<Instant> {at(local(2025, 3, 9, 8, 0)), at(local(2025, 3, 8, 0, 0)), at(local(2025, 3, 7, 1, 0))}
            << true;
        // The entries jump from the 8th to the 6th, so an older entry must not pass for one on the
        // day itself.
        QTest::newRow("tomorrow, then yesterday")
            << QList<Instant> {at(local(2025, 3, 8, 8, 0)), at(local(2025, 3, 6, 22, 0))} << false;
        // 23:30 UTC on the 6th is already the 7th in Berlin.
        QTest::newRow("local day, not UTC day")
            << QList<Instant> {Instant::fromDateTime(QDateTime(QDate(2025, 3, 6), QTime(23, 30), Qt::UTC))} << true;
    }

    void loggedOnADay()
    {
        QFETCH(QList<Instant>, newestFirst);
        QFETCH(bool, logged);
        QCOMPARE(loggedOn(newestFirst, QDate(2025, 3, 7)), logged);
    }
};

// A QCoreApplication is enough here, so the test runs without a display.
QTEST_GUILESS_MAIN(TestReminderTimes)
#include "test_reminder_times.moc"
