/*
 * Checks how report periods and hand-picked dates become a PeriodRange, a stretch of local time
 * with an inclusive start and an exclusive end. Fixed periods are worked out from a given "now",
 * so no test depends on the real clock; custom ones carry their own dates in a PeriodSelection.
 * Many dates sit on clock changes, year ends or leap days, where adding a fixed number of hours or
 * days would go wrong. The expected values hold only in the time zone named below.
 */
#include "analytics/period_range.h"
#include "base/argument_error.h"
#include "support/local_time.h"

#include <QTest>

using namespace tallyn;
using test::local;

// Runs in Europe/Berlin: clocks go forward on 30 March 2025 and back on
// 26 October 2025.
class TestPeriodRange : public QObject {
    Q_OBJECT

private slots:
    // The last column is the first day after the period, since the end of a range is exclusive.
    void fixedPeriodsAreWholeLocalPeriods_data()
    {
        QTest::addColumn<ReportPeriod>("period");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("afterLast");
        QTest::newRow("all time") << ReportPeriod::allTime << local(2025, 6, 1) << QDate(1970, 1, 1)
                                  << QDate(2125, 1, 1);
        // Midnight plus 24 hours would be 01:00 on 31 March here, so the end has to come from the
        // calendar date.
        QTest::newRow("today, a 23-hour day")
            << ReportPeriod::today << local(2025, 3, 30, 23, 59) << QDate(2025, 3, 30) << QDate(2025, 3, 31);
        QTest::newRow("today, last day of the year")
            << ReportPeriod::today << local(2024, 12, 31, 0, 0) << QDate(2024, 12, 31) << QDate(2025, 1, 1);
        QTest::newRow("week on a Monday")
            << ReportPeriod::thisWeek << local(2025, 3, 3, 0, 0) << QDate(2025, 3, 3) << QDate(2025, 3, 10);
        // Weeks begin on Monday, so a Sunday belongs to the week that started six days before, not
        // to a new one.
        QTest::newRow("week on a Sunday")
            << ReportPeriod::thisWeek << local(2025, 3, 9, 23, 59) << QDate(2025, 3, 3) << QDate(2025, 3, 10);
        QTest::newRow("week across a year")
            << ReportPeriod::thisWeek << local(2025, 1, 1) << QDate(2024, 12, 30) << QDate(2025, 1, 6);
        // This week has only 167 hours, yet it still has to end at local midnight.
        QTest::newRow("week across the clock change")
            << ReportPeriod::thisWeek << local(2025, 3, 30) << QDate(2025, 3, 24) << QDate(2025, 3, 31);
        QTest::newRow("month on the 3rd")
            << ReportPeriod::thisMonth << local(2025, 2, 3) << QDate(2025, 2, 1) << QDate(2025, 3, 1);
        QTest::newRow("last month in January")
            << ReportPeriod::previousMonth << local(2025, 1, 15) << QDate(2024, 12, 1) << QDate(2025, 1, 1);
        // The current month counts as one of the three: December, January and the whole of
        // February.
        QTest::newRow("last 3 months in February")
            << ReportPeriod::last3Months << local(2025, 2, 10) << QDate(2024, 12, 1) << QDate(2025, 3, 1);
        QTest::newRow("this year") << ReportPeriod::thisYear << local(2025, 12, 31, 23, 0) << QDate(2025, 1, 1)
                                   << QDate(2026, 1, 1);
    }
    void fixedPeriodsAreWholeLocalPeriods()
    {
        QFETCH(ReportPeriod, period);
        QFETCH(QDateTime, now);
        QFETCH(QDate, first);
        QFETCH(QDate, afterLast);
        const PeriodRange range = PeriodRange::forPeriod(period, now);
        QCOMPARE(range.start(), QDateTime(first, QTime(0, 0), Qt::LocalTime));
        QCOMPARE(range.end(), QDateTime(afterLast, QTime(0, 0), Qt::LocalTime));
        // A selection of the same period gives the same range; "now" given in
        // UTC is read in local time.
        QCOMPARE(PeriodSelection(period).range(now.toUTC()), range);
    }

    void customPeriodHasNoRangeOfItsOwn()
    {
        // If nothing is thrown, QFAIL records the failure and leaves the test. An exception of
        // another type is not caught here and fails the test as well.
        try {
            PeriodRange::forPeriod(ReportPeriod::custom, local(2025, 3, 1));
            QFAIL("no error");
        } catch (const ArgumentError &error) {
            QCOMPARE(error.message(), QStringLiteral("A custom range has its own dates: use PeriodSelection."));
        }
    }

    void containsIsHalfOpenInLocalTime()
    {
        // The last date is included, so the same date twice means one whole day.
        const PeriodRange range = PeriodRange::days(QDate(2025, 3, 30), QDate(2025, 3, 30));
        QVERIFY(range.contains(test::at(2025, 3, 30, 0, 0)));
        QVERIFY(range.contains(Instant::fromMicros(test::at(2025, 3, 31, 0, 0).micros() - 1)));
        QVERIFY(!range.contains(test::at(2025, 3, 31, 0, 0)));
        QVERIFY(!range.contains(Instant::fromMicros(test::at(2025, 3, 30, 0, 0).micros() - 1)));
        // 22:30 UTC on 29 March is 23:30 in Berlin: the day before.
        QVERIFY(!range.contains(Instant::fromDateTime(QDateTime(QDate(2025, 3, 29), QTime(22, 30), Qt::UTC))));
        // Berlin is still at UTC+1 that night, so this is 00:30 on 30 March and inside the day,
        // although its UTC date is the 29th.
        QVERIFY(range.contains(Instant::fromDateTime(QDateTime(QDate(2025, 3, 29), QTime(23, 30), Qt::UTC))));
    }

    void monthsAndDaysRollOver()
    {
        // Month numbers outside 1 to 12 carry into the neighbouring year: 13 is the next January
        // and 0 the previous December.
        QCOMPARE(PeriodRange::monthRange(2025, 13), PeriodRange::monthRange(2026, 1));
        QCOMPARE(PeriodRange::monthRange(2025, 0).start(), local(2024, 12, 1, 0, 0));
        QCOMPARE(PeriodRange::monthRange(2025, 12).end(), local(2026, 1, 1, 0, 0));
        QCOMPARE(PeriodRange::days(QDate(2024, 2, 28), QDate(2024, 2, 29)).end(), local(2024, 3, 1, 0, 0));
    }

    void customSelections()
    {
        const PeriodSelection day = PeriodSelection::custom(QDate(2025, 10, 26), QDate(2025, 10, 26));
        // A custom selection has its own dates, so a "now" years away changes nothing.
        const PeriodRange range = day.range(local(2030, 1, 1));
        QCOMPARE(range.start(), local(2025, 10, 26, 0, 0));
        QCOMPARE(range.end(), local(2025, 10, 27, 0, 0));
        // The clocks go back that night, which makes the day an hour longer than 24 hours.
        QCOMPARE(range.start().secsTo(range.end()), 25 * 3600);

        // A first date after the last one raises no error. The range is simply empty: neither a
        // day between the two dates nor the start day itself is inside.
        const PeriodRange backwards
            = PeriodSelection::custom(QDate(2025, 3, 10), QDate(2025, 3, 5)).range(local(2025, 3, 1));
        QVERIFY(!backwards.contains(test::at(2025, 3, 7)));
        QVERIFY(!backwards.contains(test::at(2025, 3, 10)));
    }

    void selectionsCompareByValue()
    {
        const PeriodSelection month(ReportPeriod::thisMonth);
        QCOMPARE(month, PeriodSelection(ReportPeriod::thisMonth));
        // Equal selections must have equal hashes to work as keys in a QHash or QSet. Unequal ones
        // may collide, so no test asks for different hashes.
        QCOMPARE(qHash(month), qHash(PeriodSelection(ReportPeriod::thisMonth)));
        QVERIFY(month != PeriodSelection(ReportPeriod::previousMonth));
        QVERIFY(!month.isAllTime());
        QVERIFY(PeriodSelection(ReportPeriod::allTime).isAllTime());

        const auto custom = PeriodSelection::custom(QDate(2025, 3, 1), QDate(2025, 3, 5));
        QCOMPARE(custom.period(), ReportPeriod::custom);
        QCOMPARE(custom, PeriodSelection::custom(QDate(2025, 3, 1), QDate(2025, 3, 5)));
        QCOMPARE(qHash(custom), qHash(PeriodSelection::custom(QDate(2025, 3, 1), QDate(2025, 3, 5))));
        // Both are custom and start on the same day, so the last date alone must tell them apart.
        QVERIFY(custom != PeriodSelection::custom(QDate(2025, 3, 1), QDate(2025, 3, 6)));
    }

    void labels()
    {
        const QList<ReportPeriod> periods {ReportPeriod::allTime, ReportPeriod::today, ReportPeriod::thisWeek,
            ReportPeriod::thisMonth, ReportPeriod::previousMonth, ReportPeriod::last3Months, ReportPeriod::thisYear,
            ReportPeriod::custom};
        QStringList labels;
        for (const ReportPeriod period : periods)
            labels << reportPeriodLabel(period);
        // Compared as one list, so each label must stand at the same position as its period above.
        QCOMPARE(labels,
            QStringList({"All time", "Today", "This week", "This month", "Last month", "Last 3 months", "This year",
                "Custom range"}));
    }
};

QTEST_GUILESS_MAIN(TestPeriodRange)
#include "test_period_range.moc"
