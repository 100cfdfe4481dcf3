/*
 * Checks how the safe-to-spend figures become the texts of the home card. SafeToSpendView::of
 * takes the finished figures and a currency code and gives the status pill, the text lines, the
 * warning flag and the filled share of the bar. headsUpLine words a single category heads-up.
 * Amounts are in hundredths of a rupee, so 250000 reads ₹2,500.00. The figures are written out by
 * hand instead of computed from a ledger, which keeps these cases independent of the calculation.
 */
#include "features/home/safe_to_spend_texts.h"

#include <QTest>

using namespace tallyn;

// The test columns carry these structs as meta types. The macro belongs at global scope, which is
// why the names are qualified.
Q_DECLARE_METATYPE(tallyn::SafeToSpend)
Q_DECLARE_METATYPE(tallyn::CategoryHeadsUp)

namespace {

// Nothing here checks that the values fit together: the status, for one, is taken as given and not
// derived from the remaining amount.
SafeToSpend figures(qint64 perDay, qint64 remaining, int daysLeft, qint64 today, SpendBasis basis, SpendStatus status,
    qint64 limit, QList<CategoryHeadsUp> headsUps = {})
{
    SafeToSpend result;
    result.perDay = perDay;
    result.remaining = remaining;
    result.daysLeft = daysLeft;
    result.spentToday = today;
    result.basis = basis;
    result.status = status;
    result.limit = limit;
    result.headsUps = std::move(headsUps);
    return result;
}

} // namespace

class TestSafeToSpendTexts : public QObject {
    Q_OBJECT

private slots:
    // The fraction is the used part of the limit, (limit - remaining) / limit, and stops at 1. The
    // expected values are written as quotients to show that sum.
    void figuresCard_data()
    {
        QTest::addColumn<SafeToSpend>("figures");
        QTest::addColumn<QString>("pill");
        QTest::addColumn<QString>("amountLine");
        QTest::addColumn<QString>("leftLine");
        QTest::addColumn<QString>("today");
        QTest::addColumn<bool>("todayWarning");
        QTest::addColumn<QString>("basis");
        QTest::addColumn<double>("fraction");

        // 300,000 - 250,000 = 50,000 is used, a sixth of the bar.
        QTest::newRow("on track") << figures(10000, 250000, 25, 5000, SpendBasis::total, SpendStatus::good, 300000)
                                  << "On track"
                                  << "a day, for the 25 days left this month"
                                  << "₹2,500.00 left of ₹3,000.00"
                                  << "Today ₹50.00" << false << "Based on your total budget." << 50000.0 / 300000.0;
        // Once the limit is passed the wording changes: the amount line names the excess, ₹500.00,
        // and the other line gives the spending, 300,000 + 50,000. The bar would be at 1.17 and is
        // held at 1.
        QTest::newRow("limit passed, income basis")
            << figures(0, -50000, 10, 2000, SpendBasis::income, SpendStatus::over, 300000) << "Over for this month"
            << "₹500.00 past your usual monthly income. Nothing left to spend this month."
            << "₹3,500.00 spent of ₹3,000.00"
            << "Today ₹20.00" << false << "Based on your usual monthly income." << 1.0;
        // Nothing left is not yet over, so the usual wording stays, with ₹0.00 left and a full
        // bar.
        QTest::newRow("exactly used up") << figures(0, 0, 10, 0, SpendBasis::budgets, SpendStatus::tight, 300000)
                                         << "Running tight"
                                         << "a day, for the 10 days left this month"
                                         << "₹0.00 left of ₹3,000.00"
                                         << "Today ₹0.00" << false << "Based on your category budgets." << 1.0;
        // A single day takes the singular here, unlike in the heads-up lines.
        QTest::newRow("last day") << figures(20000, 20000, 1, 0, SpendBasis::total, SpendStatus::good, 300000)
                                  << "On track"
                                  << "a day, for the 1 day left this month"
                                  << "₹200.00 left of ₹3,000.00"
                                  << "Today ₹0.00" << false << "Based on your total budget." << 280000.0 / 300000.0;
        // One hundredth above the daily amount is enough for the warning.
        QTest::newRow("today above the daily amount")
            << figures(10000, 200000, 20, 10001, SpendBasis::total, SpendStatus::tight, 300000) << "Running tight"
            << "a day, for the 20 days left this month"
            << "₹2,000.00 left of ₹3,000.00"
            << "Today ₹100.01" << true << "Based on your total budget." << 100000.0 / 300000.0;
        // Refunds can outweigh the day's spending. The sign is the true minus character, placed
        // before the currency symbol, and a negative day gives no warning.
        QTest::newRow("negative today") << figures(10000, 200000, 20, -4000, SpendBasis::total, SpendStatus::good,
            300000) << "On track"
                                        << "a day, for the 20 days left this month"
                                        << "₹2,000.00 left of ₹3,000.00"
                                        << "Today −₹40.00" << false << "Based on your total budget."
                                        << 100000.0 / 300000.0;
    }

    void figuresCard()
    {
        QFETCH(SafeToSpend, figures);
        QFETCH(QString, pill);
        QFETCH(QString, amountLine);
        QFETCH(QString, leftLine);
        QFETCH(QString, today);
        QFETCH(bool, todayWarning);
        QFETCH(QString, basis);
        QFETCH(double, fraction);

        const SafeToSpendView view = SafeToSpendView::of(figures, QStringLiteral("INR"));
        QCOMPARE(view.pillText, pill);
        QCOMPARE(view.amountLine, amountLine);
        QCOMPARE(view.leftLine, leftLine);
        QCOMPARE(view.todayText, today);
        QCOMPARE(view.todayWarning, todayWarning);
        QCOMPARE(view.basisLine, basis);
        // For doubles QCOMPARE allows a tiny relative difference, so the rounding of the quotients
        // does not matter.
        QCOMPARE(view.barFraction, fraction);
    }

    // With no daily amount left, spending today stays muted whatever it is.
    void todayStaysMutedWithoutADailyAmount()
    {
        // ₹900.00 today is above a daily amount of 0, so a plain comparison would warn. The daily
        // amount has to be above 0 first.
        const SafeToSpendView view = SafeToSpendView::of(
            figures(0, -100, 5, 90000, SpendBasis::total, SpendStatus::over, 1000), QStringLiteral("INR"));
        QVERIFY(!view.todayWarning);
    }

    // The projection picks the wording: above the limit the line gives the excess, otherwise the
    // share used and the days left.
    void headsUps_data()
    {
        QTest::addColumn<CategoryHeadsUp>("headsUp");
        QTest::addColumn<int>("daysLeft");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("passing");
        // Halves round up: 845 of 1,000 is 84.5 %. The projection equals the limit, which does not
        // count as passing it.
        QTest::newRow("84.5 rounds to 85") << CategoryHeadsUp {"food", 845, 1000, 1000} << 12
                                           << "Food & dining is 85% used with 12 days left" << false;
        // The plural is fixed in this line, whatever the number of days.
        QTest::newRow("one day left still says days")
            << CategoryHeadsUp {"food", 800, 1000, 900} << 1 << "Food & dining is 80% used with 1 days left" << false;
        // The excess is 150,000 - 100,000 = 50,000, shown as ₹500.00. The days left do not appear
        // in this wording.
        QTest::newRow("on pace to pass") << CategoryHeadsUp {"groceries", 90000, 100000, 150000} << 10
                                         << "Groceries is on pace to pass its limit by ₹500.00" << true;
    }

    void headsUps()
    {
        QFETCH(CategoryHeadsUp, headsUp);
        QFETCH(int, daysLeft);
        QFETCH(QString, text);
        QFETCH(bool, passing);
        const HeadsUpLine line = headsUpLine(headsUp, QStringLiteral("INR"), daysLeft);
        QCOMPARE(line.text, text);
        QCOMPARE(line.passing, passing);
    }

    void onlyTheFirstTwoHeadsUpsShow()
    {
        // computeSafeToSpend puts the highest share first, so cutting the list after two keeps the
        // most used categories.
        const SafeToSpendView view = SafeToSpendView::of(
            figures(100, 1000, 10, 0, SpendBasis::budgets, SpendStatus::tight, 3000,
                {{"food", 900, 1000, 1800}, {"groceries", 500, 1000, 800}, {"travel", 100, 1000, 200}}),
            QStringLiteral("INR"));
        // A failed comparison leaves the method, so the two reads below cannot run past the end of
        // the list.
        QCOMPARE(view.headsUps.size(), qsizetype(2));
        QVERIFY(view.headsUps.at(0).text.startsWith(QStringLiteral("Food")));
        QVERIFY(view.headsUps.at(1).text.startsWith(QStringLiteral("Groceries")));
    }

    // A currency outside the table (arrived by sync) is shown as its code.
    void aForeignCodeCrashesNothing()
    {
        const SafeToSpendView view = SafeToSpendView::of(
            figures(1000, 5000, 5, 0, SpendBasis::total, SpendStatus::good, 10000), QStringLiteral("XYZ"));
        // Checks that the code appears and leaves the layout around it open.
        QVERIFY(view.leftLine.contains(QStringLiteral("XYZ")));
    }
};

QTEST_GUILESS_MAIN(TestSafeToSpendTexts)

#include "test_safe_to_spend_texts.moc"
