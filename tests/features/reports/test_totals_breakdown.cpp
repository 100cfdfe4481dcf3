/*
 * Checks the figures, rows and captions of the reports' totals, by stretch of time and by
 * category, against small ledgers built in memory. Each such test passes a period and a list of
 * transactions to a static build function, then reads the finished values and display texts from
 * the result. Amounts go in as minor units, so 3000 is shown as ₹30.00. Spending is expenses less
 * refunds, while income and the "investments" category stay out of it. The class holds no fields,
 * so the tests share no state and can run in any order.
 */
#include "features/reports/totals_breakdown.h"
#include "support/analytics_fixture.h"

#include <QTest>

using namespace tallyn;
using namespace tallyn::test;

// Runs in Europe/Berlin: clocks go forward on 30 March 2025.
class TestTotalsBreakdown : public QObject {
    Q_OBJECT

private slots:
    void bucketLabels()
    {
        // The last argument adds the year to a day's label only where asked. Month and year labels
        // below carry their year although it is false.
        QCOMPARE(bucketLabel(local(2025, 3, 4, 0), BreakdownBucket::day, false), "Tue, 4 Mar");
        QCOMPARE(bucketLabel(local(2025, 3, 4, 0), BreakdownBucket::day, true), "Tue, 4 Mar 2025");
        QCOMPARE(bucketLabel(local(2025, 3, 1, 0), BreakdownBucket::month, false), "March 2025");
        QCOMPARE(bucketLabel(local(2025, 1, 1, 0), BreakdownBucket::year, false), "2025");
    }

    // Days are named with their year once the range leaves one calendar
    // year, however few days it holds.
    void daysCarryTheirYearAcrossYears_data()
    {
        // Each row's columns are read by name in the test of the same name without "_data";
        // "highest" is the caption expected for the day with the most spending.
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<QString>("highest");
        // A full year of 365 days needs no year in its labels, while the next row's 70 days do,
        // because they start in December 2024.
        QTest::newRow("one year") << QDate(2025, 1, 1) << QDate(2025, 12, 31) << "Sun, 2 Mar";
        QTest::newRow("new year's eve") << QDate(2024, 12, 28) << QDate(2025, 3, 7) << "Sun, 2 Mar 2025";
        QTest::newRow("years") << QDate(2020, 1, 1) << QDate(2025, 3, 7) << "Sun, 2 Mar 2025";
    }

    void daysCarryTheirYearAcrossYears()
    {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        // 2 March wins with 3000 against 1000 in all three rows, so only the form of its caption
        // can differ.
        const QList<Transaction> ledger {expense(3000, "food", at(2025, 3, 2)), expense(1000, "food", at(2025, 3, 4))};
        const TimeTotals totals
            = TimeTotals::build("INR", BreakdownBucket::day, PeriodRange::days(first, last), ledger);
        // QTEST fetches the "highest" column of the current row itself, so it needs no QFETCH.
        QTEST(totals.figures[2].caption, "highest");
        QCOMPARE(totals.withYear, first.year() != last.year());
    }

    // Of more days than the list keeps, the figures still cover every day:
    // the oldest spending counts in the total and the average, and may be
    // the highest day.
    void figuresCoverALongRangeWhole()
    {
        const QDate first(2008, 1, 1);
        const QDate last(2025, 3, 7);
        // The oldest day nets 50000 − 1000 = 49000 and still beats the 20000 of 2025. The
        // investment and the income lie inside the range to show that neither reaches the figures.
        const QList<Transaction> ledger {expense(50000, "food", at(2008, 1, 2)), refund(1000, "food", at(2008, 1, 2)),
            expense(20000, "travel", at(2025, 3, 4)), expense(7000, "investments", at(2012, 5, 5)),
            income(90000, "salary", at(2010, 6, 1))};
        const TimeTotals totals
            = TimeTotals::build("INR", BreakdownBucket::day, PeriodRange::days(first, last), ledger);
        // Proves that the bucket list was really cut short; otherwise the figures below would say
        // nothing about days outside the list.
        QVERIFY(totals.buckets.size() < first.daysTo(last) + 1);
        // 49000 + 20000 = 69000 minor units.
        QCOMPARE(totals.figures[0].value, "₹690.00");
        // 69,000 minor units over 6,276 days is 10.99…
        QCOMPARE(first.daysTo(last) + 1, 6276);
        // 10.99… minor units round to 11. Dividing by the number of kept buckets instead of all
        // 6,276 days would give a larger average.
        QCOMPARE(totals.figures[1].value, "₹0.11");
        QCOMPARE(totals.figures[2].value, "₹490");
        QCOMPARE(totals.figures[2].caption, "Wed, 2 Jan 2008");
    }

    // A bucket's days whatever daylight saving does inside it: March 2025
    // runs to the 31st though its end is 743 hours after its start.
    void bucketSelectionCoversTheBucketsDays()
    {
        // An empty ledger is enough, since buckets come from the period and not from its
        // transactions.
        const QList<BucketTotal> months
            = bucketTotals("INR", BreakdownBucket::month, PeriodRange::monthRange(2025, 3), {});
        // The selection names both its first and its last day, so the last must be the 31st and
        // not 1 April, where the next bucket starts.
        QCOMPARE(bucketSelection(months.first()), PeriodSelection::custom(QDate(2025, 3, 1), QDate(2025, 3, 31)));
        // 30 March has only 23 hours here, so taking 24 hours off the bucket's end would land on
        // the 29th.
        const QList<BucketTotal> days
            = bucketTotals("INR", BreakdownBucket::day, PeriodRange::days(QDate(2025, 3, 30), QDate(2025, 3, 30)), {});
        QCOMPARE(bucketSelection(days.first()), PeriodSelection::custom(QDate(2025, 3, 30), QDate(2025, 3, 30)));
    }

    void timeViewOfAnEmptyPeriod()
    {
        const TimeTotals totals = TimeTotals::build(
            "INR", BreakdownBucket::day, PeriodRange::days(QDate(2025, 3, 1), QDate(2025, 3, 7)), {});
        // Every day gets a bucket even without transactions, while rows lists only days that have
        // some.
        QCOMPARE(totals.buckets.size(), 7);
        QVERIFY(totals.rows.isEmpty());
        QCOMPARE(totals.figures[0].label, "Total spent");
        QCOMPARE(totals.figures[0].value, "₹0.00");
        QCOMPARE(totals.figures[1].label, "Average per day");
        QCOMPARE(totals.figures[1].value, "₹0.00");
        QCOMPARE(totals.figures[2].label, "Highest day");
        // With no spending there is no highest day, so a dash stands in place of a zero amount and
        // the caption stays empty.
        QCOMPARE(totals.figures[2].value, "—");
        QVERIFY(totals.figures[2].caption.isEmpty());
    }

    void timeViewFiguresAndRows()
    {
        // 4 March nets 1000 + 3000 − 1000 = 3000, a tie with 2 March. 6 March has only income and
        // an investment, so it spends nothing.
        const QList<Transaction> ledger {expense(3000, "food", at(2025, 3, 2)), expense(1000, "food", at(2025, 3, 4)),
            expense(3000, "travel", at(2025, 3, 4)), refund(1000, "food", at(2025, 3, 4)),
            income(50000, "salary", at(2025, 3, 6)), expense(20000, "investments", at(2025, 3, 6))};
        const TimeTotals totals = TimeTotals::build(
            "INR", BreakdownBucket::day, PeriodRange::days(QDate(2025, 3, 1), QDate(2025, 3, 7)), ledger);
        // 60.00 over 7 days is 8.571…
        QCOMPARE(totals.figures[0].value, "₹60.00");
        QCOMPARE(totals.figures[1].value, "₹8.57");
        QCOMPARE(totals.figures[1].label, "Average per day");
        // Two days spent 30.00: the earlier one is the highest.
        QCOMPARE(totals.figures[2].caption, "Sun, 2 Mar");
        // Days with any transaction, newest first: an income-only day is listed.
        QCOMPARE(totals.rows, (QList<qsizetype> {5, 3, 1}));
        // The largest net spending of a single day; the 50000 of income and the 20000 invested do
        // not raise it.
        QCOMPARE(totals.greatestNet, 3000);
        // Rows are indices into buckets, counted from the first day: index 5 is 6 March. Income
        // and investments are named only where the day has them.
        QCOMPARE(timeRowSubtitle(totals.buckets[5], "INR"), "2 transactions · +₹500 in · ₹200 invested");
        QCOMPARE(timeRowSubtitle(totals.buckets[3], "INR"), "3 transactions");
        QCOMPARE(timeRowSubtitle(totals.buckets[1], "INR"), "1 transaction");
    }

    void averageRoundsHalvesAwayFromZero()
    {
        // 3 minor units over 2 days are 1.5, which becomes 2; cutting off the fraction would show
        // ₹0.01.
        const QList<Transaction> ledger {expense(3, "food", at(2025, 3, 2))};
        const TimeTotals totals = TimeTotals::build(
            "INR", BreakdownBucket::day, PeriodRange::days(QDate(2025, 3, 1), QDate(2025, 3, 2)), ledger);
        QCOMPARE(totals.figures[1].value, "₹0.02");
    }

    void categoryViewFigures()
    {
        // Food nets 6000 + 2000 − 1000 = 7000 and travel 3000. The income is filed under "food" on
        // purpose, to show that its type keeps it out and not its category.
        const QList<Transaction> ledger {expense(6000, "food", at(2025, 3, 2)), expense(2000, "food", at(2025, 3, 3)),
            refund(1000, "food", at(2025, 3, 4)), expense(3000, "travel", at(2025, 3, 5)),
            income(9000, "food", at(2025, 3, 6)), expense(7000, "investments", at(2025, 3, 6)),
            refund(2000, "investments", at(2025, 3, 7))};
        const CategoryTotalsView view = CategoryTotalsView::build("INR", PeriodRange::monthRange(2025, 3), ledger);
        QCOMPARE(view.entries.size(), 2);
        QCOMPARE(view.entries[0], (std::pair<QString, qint64>("food", 7000)));
        // Expenses and refunds are counted, income is not.
        QCOMPARE(view.counts.value("food"), 3);
        QCOMPARE(view.counts.value("travel"), 1);
        // Refunds lower the invested sum too: 7000 − 2000. It is kept apart from the entries,
        // which hold just food and travel.
        QCOMPARE(view.invested, 5000);
        QCOMPARE(view.figures[0].value, "₹100.00");
        QCOMPARE(view.figures[1].value, "2");
        QCOMPARE(view.figures[2].label, "Biggest");
        QCOMPARE(view.figures[2].caption, "Food & dining");
        // 7000 of 10000 is 70%, and 7000 over 3 transactions is 2333 minor units, shown as ₹23
        // without the decimals.
        QCOMPARE(categoryRowSubtitle(7000, 3, view.entriesSum, "INR"), "70% · 3 transactions · avg ₹23");
    }

    void categoryViewWithoutSpending()
    {
        const CategoryTotalsView view = CategoryTotalsView::build("INR", PeriodRange::monthRange(2025, 3), {});
        QCOMPARE(view.figures[1].value, "0");
        QCOMPARE(view.figures[2].value, "—");
        QVERIFY(view.figures[2].caption.isEmpty());
    }

    // A category's share is of the positive entries, so it never passes
    // 100 % when another category is net negative; below a tenth it keeps
    // a decimal.
    void categoryShare_data()
    {
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<qint64>("sum");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("subtitle");
        QTest::newRow("4.5%") << qint64(45) << qint64(1000) << 1 << "4.5% · 1 transaction";
        QTest::newRow("38%") << qint64(380) << qint64(1000) << 1 << "38% · 1 transaction";
        // Exactly a tenth already drops the decimal. The average, 100 over 2, appears only from
        // two transactions on.
        QTest::newRow("10%") << qint64(100) << qint64(1000) << 2 << "10% · 2 transactions · avg ₹0.5";
        QTest::newRow("all") << qint64(1000) << qint64(1000) << 1 << "100% · 1 transaction";
    }

    void categoryShare()
    {
        QFETCH(qint64, amount);
        QFETCH(qint64, sum);
        QFETCH(int, count);
        QTEST(categoryRowSubtitle(amount, count, sum, "INR"), "subtitle");
    }

    void negativeCategoryDoesNotPushSharesPast100()
    {
        // Food 80.00 and travel net −30.00: spending is 50.00, food's share 100 %.
        const QList<Transaction> ledger {expense(8000, "food", at(2025, 3, 2)), expense(1000, "travel", at(2025, 3, 3)),
            refund(4000, "travel", at(2025, 3, 4))};
        // Travel nets 1000 − 4000 = −3000 and gets no entry. Measured against the spending of
        // 5000, food's 8000 would come to 160%.
        const CategoryTotalsView view = CategoryTotalsView::build("INR", PeriodRange::monthRange(2025, 3), ledger);
        QCOMPARE(view.entries.size(), 1);
        QVERIFY(categoryRowSubtitle(8000, 1, view.entriesSum, "INR").startsWith("100% · "));
    }

    void texts()
    {
        QCOMPARE(showAllText(11, false), "Show all 11");
        QCOMPARE(showAllText(11, true), "Show less");
        QCOMPARE(totalsFootnote(PeriodSelection(ReportPeriod::thisMonth)),
            "Period: This month · tap a row to see its transactions");
        QCOMPARE(totalsViewLabel(TotalsView::category), "Category");
        // The same 31 days suggest the day view whether given as days or as a month; three whole
        // months move on to the month view.
        QCOMPARE(suggestedView(PeriodRange::days(QDate(2025, 1, 1), QDate(2025, 1, 31))), TotalsView::day);
        QCOMPARE(suggestedView(PeriodRange::monthRange(2025, 1)), TotalsView::day);
        QCOMPARE(suggestedView(PeriodRange::days(QDate(2025, 1, 1), QDate(2025, 3, 31))), TotalsView::month);
    }
};

QTEST_GUILESS_MAIN(TestTotalsBreakdown)
#include "test_totals_breakdown.moc"
