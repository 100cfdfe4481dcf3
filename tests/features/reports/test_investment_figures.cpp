/*
 * Checks the figures of the investment strip as plain values: each test feeds a list of twelve
 * months, or a single amount, to free functions and compares the results. No store or controller
 * is involved, so the tests can run in any order.
 */
#include "features/reports/investment_figures.h"
#include "support/local_time.h"

#include <QTest>

using namespace tallyn;
using namespace tallyn::test;

namespace {

// Twelve months from April 2024 with the given amounts, the rest 0.
InvestmentMonths months(std::initializer_list<std::pair<int, qint64>> amounts)
{
    InvestmentMonths list;
    // Month numbers run on to 15, so local() has to carry them over: 4 + 11 stands for March 2025.
    for (int m = 0; m < 12; ++m)
        list.append({local(2024, 4 + m, 1, 0), 0});
    for (const auto &[index, amount] : amounts)
        list[index].second = amount;
    return list;
}

} // namespace

class TestInvestmentFigures : public QObject {
    Q_OBJECT

private slots:
    void monthlyAverage_data()
    {
        QTest::addColumn<InvestmentMonths>("months");
        QTest::addColumn<qint64>("average");
        QTest::newRow("months above 0 only") << months({{1, 1000}, {3, 3000}}) << qint64(2000);
        // A month whose refunds exceed what was put in counts neither in the
        // sum nor in the number of months.
        QTest::newRow("a negative month") << months({{1, 1000}, {2, -5000}, {3, 3000}}) << qint64(2000);
        // 2 and 1 average 1.5 over the two months, which rounds to 2.
        QTest::newRow("halves away from zero") << months({{0, 2}, {1, 1}}) << qint64(2);
        QTest::newRow("nothing") << months({}) << qint64(0);
    }

    void monthlyAverage()
    {
        QFETCH(InvestmentMonths, months);
        QTEST(monthlyInvestmentAverage(months), "average");
    }

    void captionsAndLabels()
    {
        QCOMPARE(totalPutInCaption(0, "INR"), "All time");
        QCOMPARE(totalPutInCaption(500000, "INR"), "₹5K taken out");
        const QStringList labels = investmentMonthLabels(months({}));
        // Every second month is named, but January gives way to March, because the last month is
        // named too.
        const QStringList expected {"Apr", "", "Jun", "", "Aug", "", "Oct", "", "Dec", "", "Feb", "Mar"};
        QCOMPARE(labels, expected);
        QCOMPARE(investmentMonthTooltip(local(2025, 3, 1, 0), 120000, "INR"), "Mar 2025\n₹1.2K");
        QCOMPARE(investmentPlaceCount(3), "3× · ");
    }

    void stripHeights()
    {
        // Heights are shares of the largest month: 1000 / 4000 is 0.25, while 100 / 4000 would be
        // 0.025 and is raised to 0.04.
        const QList<double> heights = investmentStripHeights(months({{0, 4000}, {1, 100}, {2, -300}, {11, 1000}}));
        QCOMPARE(heights[0], 1.0);
        QCOMPARE(heights[1], 0.04);
        QCOMPARE(heights[2], 0.04);
        QCOMPARE(heights[11], 0.25);
        QCOMPARE(investmentStripHeights(months({{3, -10}})), QList<double>(12, 0.04));
    }
};

QTEST_GUILESS_MAIN(TestInvestmentFigures)
#include "test_investment_figures.moc"
