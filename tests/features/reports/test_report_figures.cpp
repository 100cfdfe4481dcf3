/*
 * Checks the calculations behind the report cards without a store or an event loop. Amounts are
 * whole hundredths of the currency. The tests build ledgers or bare totals by hand, pass them with
 * a fixed moment to the free functions or static build() methods, and compare the plain values
 * that come back. Nothing is shared between the tests, so each can be read and run alone. Most of
 * them fix an edge: a zero or negative base, a tie, a rounding half or a range with no days.
 */
#include "features/reports/report_cards.h"
#include "support/analytics_fixture.h"

#include <QTest>

using namespace tallyn;
using namespace tallyn::test;

// Runs in Europe/Berlin: clocks go forward on 30 March 2025.
class TestReportFigures : public QObject {
    Q_OBJECT

private slots:
    void changeBadge_data()
    {
        QTest::addColumn<qint64>("current");
        QTest::addColumn<qint64>("previous");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("tone");
        QTest::newRow("within half a percent") << qint64(1004) << qint64(1000) << "Same" << int(BadgeTone::same);
        // The limit itself still counts as the same: a change of 5 on 1000 is exactly 0.5 %.
        QTest::newRow("exactly half a percent") << qint64(1005) << qint64(1000) << "Same" << int(BadgeTone::same);
        QTest::newRow("just above") << qint64(1006) << qint64(1000) << "▲ 0.6%" << int(BadgeTone::up);
        QTest::newRow("one decimal below 10") << qint64(1090) << qint64(1000) << "▲ 9.0%" << int(BadgeTone::up);
        QTest::newRow("whole from 10") << qint64(1100) << qint64(1000) << "▲ 10%" << int(BadgeTone::up);
        QTest::newRow("far up") << qint64(3500) << qint64(1000) << "▲ 250%" << int(BadgeTone::up);
        // The arrow carries the direction, so the percentage is written without a minus sign.
        QTest::newRow("down") << qint64(500) << qint64(1000) << "▼ 50%" << int(BadgeTone::down);
        QTest::newRow("gone") << qint64(0) << qint64(1000) << "▼ 100%" << int(BadgeTone::down);
        QTest::newRow("halves away from zero") << qint64(1045) << qint64(1000) << "▲ 4.5%" << int(BadgeTone::up);
        // There is no base to divide by, so a first amount gets a word instead of a percentage.
        QTest::newRow("new") << qint64(200) << qint64(0) << "New" << int(BadgeTone::fresh);
        QTest::newRow("nothing") << qint64(0) << qint64(0) << "—" << int(BadgeTone::none);
        // A previous total below 0 is no base either: 0 against -300 reads like 0 against 0, not
        // like a rise.
        QTest::newRow("nothing but refunds before") << qint64(0) << qint64(-300) << "—" << int(BadgeTone::none);
    }

    void changeBadge()
    {
        QFETCH(qint64, current);
        QFETCH(qint64, previous);
        // The qualifier is needed: inside this class the plain name finds the test slot, not the
        // function under test.
        const ChangeBadge badge = tallyn::changeBadge(current, previous);
        QTEST(badge.text, "text");
        // QTEST compares with a column of the same type, and the tone column holds int, hence the
        // cast.
        QTEST(int(badge.tone), "tone");
    }

    void elapsedDays_data()
    {
        QTest::addColumn<int>("period");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<int>("days");
        const int custom = int(ReportPeriod::custom);
        QTest::newRow("this month on its 15th")
            << int(ReportPeriod::thisMonth) << QDate() << QDate() << local(2025, 3, 15, 18) << 15;
        // 30 March is 23 hours long; days are counted between dates.
        QTest::newRow("this month across the clock change")
            << int(ReportPeriod::thisMonth) << QDate() << QDate() << local(2025, 3, 31, 23, 30) << 31;
        QTest::newRow("last month") << int(ReportPeriod::previousMonth) << QDate() << QDate() << local(2025, 4, 2)
                                    << 31;
        // Days still to come are left out: from 10 to 19 March, both included, makes 10, although
        // the range runs to the end of April.
        QTest::newRow("a custom range ending in the future")
            << custom << QDate(2025, 3, 10) << QDate(2025, 4, 30) << local(2025, 3, 19) << 10;
        QTest::newRow("today") << int(ReportPeriod::today) << QDate() << QDate() << local(2025, 3, 30, 1) << 1;
        // No day of this range has passed on the 18th, yet the result is 1. It never falls to 0
        // here, which matters because the day count serves as a divisor for the daily average.
        QTest::newRow("a range that starts after tomorrow")
            << custom << QDate(2025, 3, 20) << QDate(2025, 3, 22) << local(2025, 3, 18) << 1;
    }

    void elapsedDays()
    {
        QFETCH(int, period);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(QDateTime, now);
        // Only a custom period takes the two dates; the other rows leave them invalid, and they
        // are not passed on.
        const PeriodSelection selection = ReportPeriod(period) == ReportPeriod::custom
            ? PeriodSelection::custom(first, last)
            : PeriodSelection(ReportPeriod(period));
        QTEST(tallyn::elapsedDays(selection.range(now), now), "days");
    }

    void elapsedDaysOfOneMidnight()
    {
        const QDateTime midnight = local(2025, 3, 10, 0);
        // A range whose start equals its end covers no time at all and still counts as one day.
        QCOMPARE(tallyn::elapsedDays(PeriodRange(midnight, midnight), local(2025, 3, 20)), 1);
    }

    void spentCaption_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("transactions");
        QTest::addColumn<QString>("caption");
        // An average over a single day would only repeat the total, so the caption gives the
        // number of transactions.
        QTest::newRow("one day, one transaction") << 1 << 1 << "1 transactions";
        QTest::newRow("one day, four") << 1 << 4 << "4 transactions";
        // 1,000.00 over 3 days is 333.33, over 8 days 125.00: compact forms.
        QTest::newRow("three days") << 3 << 2 << "≈ ₹333 a day";
        QTest::newRow("eight days") << 8 << 2 << "≈ ₹125 a day";
    }

    void spentCaption()
    {
        QFETCH(int, days);
        QFETCH(int, transactions);
        QList<Transaction> ledger;
        // Only the first expense has an amount, so the total stays at 1,000.00 however many
        // transactions a row asks for.
        for (int i = 0; i < transactions; ++i)
            ledger.append(expense(i == 0 ? 100000 : 0, "food", at(2025, 3, 3)));
        const LedgerSummary summary = LedgerSummary::build("INR", PeriodRange::monthRange(2025, 3), ledger);
        QTEST(periodKpis(summary, "INR", days).spentCaption, "caption");
    }

    void leftOverIsIncomePlusRefundsLessSpentAndInvested()
    {
        const QList<Transaction> ledger {income(50000, "salary", at(2025, 3, 1)),
            expense(30000, "food", at(2025, 3, 2)), refund(5000, "food", at(2025, 3, 3)),
            expense(40000, "investments", at(2025, 3, 4))};
        const LedgerSummary summary = LedgerSummary::build("INR", PeriodRange::monthRange(2025, 3), ledger);
        // The investment is an expense in the ledger but is kept out of spending: spent is 30000 -
        // 5000 = 25000. What is left over is 50000 - 25000 - 40000 = -15000, so it may go below 0.
        const PeriodKpiFigures figures = periodKpis(summary, "INR", 10);
        QCOMPARE(figures.spent, 25000);
        QCOMPARE(figures.income, 50000);
        QCOMPARE(figures.invested, 40000);
        QCOMPARE(figures.leftOver, -15000);
    }

    void weekdayNamesTheFirstTopDay()
    {
        // Position 0 is Monday. Tuesday and Friday tie at 500, and the earlier one is named.
        const WeekdayFigures figures = WeekdayFigures::build({100, 500, 200, 300, 500, 0, 0});
        QCOMPARE(figures.topDay, 1);
        QCOMPARE(weekdayName(figures.topDay), "Tuesday");
        QCOMPARE(figures.max, 500);
        QCOMPARE(figures.weekendPercent, 0);
    }

    void weekdayWithoutSpendingHasNoTopDay()
    {
        // With no day above 0 there is no top day, shown by -1, and the largest amount stays at 0
        // rather than turning negative.
        const WeekdayFigures figures = WeekdayFigures::build({0, -200, 0, 0, -50, 0, 0});
        QCOMPARE(figures.topDay, -1);
        QCOMPARE(figures.max, 0);
        QCOMPARE(figures.weekendPercent, 0);
    }

    // Refunds can take a day below 0: the weekend's share counts such days
    // as 0, as the bars do, so it stays within 0 … 100 %.
    void weekendShareCountsNegativeDaysAsZero_data()
    {
        QTest::addColumn<QList<qint64>>("amounts");
        QTest::addColumn<int>("percent");
        QTest::newRow("a quarter") << QList<qint64> {100, 100, 100, 100, 200, 100, 100} << 25;
        // With Monday taken as 0 the weekend has 100 of 200. Adding the -300 would make the total
        // -100 and the share meaningless.
        QTest::newRow("refunds on a weekday") << QList<qint64> {-300, 0, 0, 0, 100, 100, 0} << 50;
        QTest::newRow("refunds on Sunday") << QList<qint64> {100, 0, 0, 0, 0, 300, -500} << 75;
        // 1 of 8 is 12.5 %, rounded up to 13.
        QTest::newRow("halves away from zero") << QList<qint64> {7, 0, 0, 0, 0, 1, 0} << 13;
    }

    void weekendShareCountsNegativeDaysAsZero()
    {
        QFETCH(QList<qint64>, amounts);
        std::array<qint64, 7> days {};
        // The array has exactly seven places, so a row must not list more than seven amounts;
        // places not listed stay 0.
        std::copy(amounts.begin(), amounts.end(), days.begin());
        QTEST(WeekdayFigures::build(days).weekendPercent, "percent");
    }

    void yearLine()
    {
        QList<MonthTotal> months;
        // Income is 0 except for 80000 in the fourth month; spending rises by 1000 a month, with
        // refunds pushing the sixth to -2000.
        for (int m = 0; m < 12; ++m)
            months.append({local(2024, 4 + m, 1, 0), m == 3 ? 80000 : 0, m == 5 ? -2000 : m * 1000});
        const YearLineFigures line = YearLineFigures::build(months);
        // The axis fits the larger of both lines plus 15 %: 80000 of income outweighs the highest
        // spending, 11000.
        QCOMPARE(line.maxY, 80000 * 1.15);
        // Refunds above spending are drawn at 0.
        QCOMPARE(line.spends[5], 0);
        QCOMPARE(line.spends[4], 4000);
        QCOMPARE(line.incomes[3], 80000);
        // Every second month is named from the first on. Unlike the labels of the investment
        // strip, the last month stays blank.
        const QStringList expected {"Apr", "", "Jun", "", "Aug", "", "Oct", "", "Dec", "", "Feb", ""};
        QCOMPARE(line.labels, expected);
    }

    void yearLineWithoutFiguresRunsToOne()
    {
        QList<MonthTotal> months;
        for (int m = 0; m < 12; ++m)
            months.append({local(2024, 4 + m, 1, 0), 0, -100});
        // An axis that ended at 0 would have no height, so it runs to 1 when no month is above 0.
        QCOMPARE(YearLineFigures::build(months).maxY, 1.0);
    }

    void comparisonAgainstThePeriodBefore()
    {
        const QList<Transaction> ledger {expense(12000, "food", at(2025, 3, 3)), expense(5000, "food", at(2025, 2, 10)),
            expense(3000, "travel", at(2025, 2, 20)), expense(900, "pets", at(2025, 3, 5))};
        // On 15 March the month so far is set against all of February: 12000 + 900 = 12900 against
        // 5000 + 3000 = 8000.
        const Comparison comparison
            = Comparison::build(PeriodSelection(ReportPeriod::thisMonth), local(2025, 3, 15), "INR", ledger);
        QCOMPARE(comparison.heading, "This month vs 1 – 28 Feb 2025");
        QCOMPARE(comparison.current, 12900);
        QCOMPARE(comparison.previous, 8000);
        // The scale is the largest amount of one category in either period, here food in March,
        // and not a period's total.
        QCOMPARE(comparison.scale, 12000);
        // By current spending, then by spending before.
        QCOMPARE(comparison.changes.size(), 3);
        // Pets come before travel because 900 now outranks 0 now, although travel had 3000 before.
        QCOMPARE(comparison.changes[1].categoryId, "pets");
        QCOMPARE(comparison.changes[2].categoryId, "travel");

        // A custom range is set against as many days directly before it: seven days from the 10th
        // against the seven from the 3rd.
        const Comparison custom = Comparison::build(
            PeriodSelection::custom(QDate(2025, 3, 10), QDate(2025, 3, 16)), local(2025, 3, 20), "INR", ledger);
        QCOMPARE(custom.heading, "10 – 16 Mar 2025 vs 3 – 9 Mar 2025");
    }

    void lastMonthsRunFromTheYearBefore()
    {
        // The current month is one of the twelve, and the end is the excluded first midnight of
        // the next month. For December that keeps the start in the same year and moves the end
        // into the next.
        const PeriodRange december = lastMonthsRange(local(2025, 12, 20), 12);
        QCOMPARE(december.start(), local(2025, 1, 1, 0));
        QCOMPARE(december.end(), local(2026, 1, 1, 0));
        const PeriodRange march = lastMonthsRange(local(2025, 3, 1), 12);
        QCOMPARE(march.start(), local(2024, 4, 1, 0));
        QCOMPARE(march.end(), local(2025, 4, 1, 0));
    }
};

QTEST_GUILESS_MAIN(TestReportFigures)
#include "test_report_figures.moc"
