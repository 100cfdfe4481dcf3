/*
 * Checks four date helpers against fixed results, with most inputs lying just outside the normal
 * range. Data-driven slots take their rows from the function of the same name ending in _data,
 * while the daylight-saving slots compute directly on the two clock-change days. The expected hour
 * counts hold in a zone with those changes, so the process must already run in it when the slots
 * start.
 */
#include "base/calendar.h"

#include <QTest>

using namespace tallyn;

// Runs in Europe/Berlin: clocks go forward on 30 March 2025 at 02:00 and back
// on 26 October 2025 at 03:00.
class TestCalendar : public QObject {
    Q_OBJECT

private slots:
    void datesRollOver_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("plain") << 2025 << 3 << 15 << QDate(2025, 3, 15);
        QTest::newRow("month 13") << 2025 << 13 << 1 << QDate(2026, 1, 1);
        QTest::newRow("month 0") << 2025 << 0 << 1 << QDate(2024, 12, 1);
        // Counting back from month 1 of 2025, month 0 is December 2024, month -12 is December 2023
        // and month -13 is November 2023.
        QTest::newRow("month -13") << 2025 << -13 << 1 << QDate(2023, 11, 1);
        QTest::newRow("day 0") << 2025 << 3 << 0 << QDate(2025, 2, 28);
        QTest::newRow("day 0 in a leap year") << 2024 << 3 << 0 << QDate(2024, 2, 29);
        // February 2025 has 28 days, so day 31 runs three days over, into 3 March.
        QTest::newRow("day 31 of February") << 2025 << 2 << 31 << QDate(2025, 3, 3);
        QTest::newRow("day -1") << 2025 << 1 << -1 << QDate(2024, 12, 30);
        // The month is resolved before the day: month 14 is February 2026, and its day 0 is the
        // last day of January.
        QTest::newRow("month 14 day 0") << 2025 << 14 << 0 << QDate(2026, 1, 31);
    }
    void datesRollOver()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(QDate, expected);
        QCOMPARE(calendar::makeDate(year, month, day), expected);
    }

    void daysAreLocalAcrossDaylightSaving()
    {
        const QDateTime spring = calendar::startOfDay(QDate(2025, 3, 30));
        const QDateTime next = calendar::startOfDay(QDate(2025, 3, 31));
        // The hour from 02:00 to 03:00 is missing on this day, so adding a fixed 24 hours would
        // overshoot the next midnight.
        QCOMPARE(spring.secsTo(next), 23 * 3600);
        const QDateTime autumn = calendar::startOfDay(QDate(2025, 10, 26));
        QCOMPARE(autumn.secsTo(calendar::startOfDay(QDate(2025, 10, 27))), 25 * 3600);
        QCOMPARE(spring.time(), QTime(0, 0));
    }

    void localTimesRollOverAndSkipGaps()
    {
        QCOMPARE(calendar::makeLocal(2025, 3, 31, 25, 0), QDateTime(QDate(2025, 4, 1), QTime(1, 0), Qt::LocalTime));
        QCOMPARE(calendar::makeLocal(2025, 1, 1, -1, 0), QDateTime(QDate(2024, 12, 31), QTime(23, 0), Qt::LocalTime));
        // 02:30 does not exist on this day. The result must stay valid and on the same date, at
        // 03:00 or later; the exact time is left open.
        const QDateTime inGap = calendar::makeLocal(2025, 3, 30, 2, 30);
        QVERIFY(inGap.isValid());
        QCOMPARE(inGap.date(), QDate(2025, 3, 30));
        QVERIFY(inGap.time() >= QTime(3, 0));
    }

    void weeksStartOnMonday_data()
    {
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QDate>("monday");
        QTest::newRow("monday") << QDate(2025, 3, 3) << QDate(2025, 3, 3);
        QTest::newRow("sunday") << QDate(2025, 3, 9) << QDate(2025, 3, 3);
        QTest::newRow("across a year") << QDate(2025, 1, 1) << QDate(2024, 12, 30);
    }
    void weeksStartOnMonday()
    {
        QFETCH(QDate, date);
        QFETCH(QDate, monday);
        QCOMPARE(calendar::startOfWeek(date), monday);
    }
};

QTEST_GUILESS_MAIN(TestCalendar)
#include "test_calendar.moc"
