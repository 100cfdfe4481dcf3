/*
 * Checks computeSafeToSpend, which works out how much can still be spent per day this month. It
 * takes the category budgets, the current time, an optional total budget and the ledger, and picks
 * a limit from a total budget, the category budgets or the usual income. From the limit and the
 * month's spending follow the remaining amount, the days left, the daily amount and the status.
 * Separately, it lists heads-ups for categories that are running high. Without any usable limit it
 * returns nothing, so most cases test the result before reading it.
 */
#include "features/home/safe_to_spend.h"
#include "support/analytics_fixture.h"

#include <QTest>

using namespace tallyn;
using namespace tallyn::test;

namespace {

// The same helper builds category budgets and the total budget; what makes one the total is the
// separate argument it is passed in. A limit of 0 stands for a budget without a limit.
Budget budget(const QString &category, qint64 limit, bool deleted = false)
{
    return Budget("w1", category, limit, "INR", std::nullopt, std::nullopt, deleted);
}

} // namespace

// Runs in Europe/Berlin: clocks go forward on 30 March 2025 and back on
// 26 October 2025.
class TestSafeToSpend : public QObject {
    Q_OBJECT

private slots:
    void nothingWithoutBudgetsOrIncome()
    {
        // The expense sets no limit, and the December income is too old: for April the look-back
        // covers January to March.
        const QList<Transaction> ledger {expense(100, "food", at(2025, 4, 2)), income(500, "salary", at(2024, 12, 1))};
        QVERIFY(!computeSafeToSpend({}, local(2025, 4, 10), std::nullopt, ledger));
        // Budgets that are deleted or have no limit do not count.
        const QList<Budget> invalid {budget("food", 0), budget("travel", 500, true)};
        QVERIFY(!computeSafeToSpend(invalid, local(2025, 4, 10), budget("total", 0), ledger));
    }

    void totalBudget()
    {
        // The 10th of a 30-day month, 12,000 spent.
        const QList<Transaction> ledger {
            expense(9000, "housing", at(2025, 4, 1, 0, 0)),
            expense(3500, "food", at(2025, 4, 10, 8, 0)),
            refund(500, "food", at(2025, 4, 10, 9, 0)),
            expense(4000, "investments", at(2025, 4, 10)),
            income(90'000, "salary", at(2025, 4, 1)),
            expense(9999, "food", at(2025, 3, 31, 23, 59)),
            make(TransactionType::expense, 9999, "food", at(2025, 4, 5), {}, "INR", {}, true),
        };
        // Spending is 9,000 + 3,500 - 500 = 12,000. The investment, the income, the expense of 31
        // March and the entry built with the last flag set are left out. The income of 90,000 does
        // not become the limit either, since a total budget is given.
        const auto result = computeSafeToSpend({}, local(2025, 4, 10, 18, 0), budget("total", 30'000), ledger);
        QVERIFY(result);
        QCOMPARE(result->basis, SpendBasis::total);
        QCOMPARE(result->limit, 30'000);
        QCOMPARE(result->remaining, 18'000);
        // Today is included: 30 - 10 + 1 = 21.
        QCOMPARE(result->daysLeft, 21);
        // 18,000 / 21 is about 857.14.
        QCOMPARE(result->perDay, 857);
        // The refund of the same day lowers the figure: 3,500 - 500. The investment made that day
        // does not raise it.
        QCOMPARE(result->spentToday, 3000);
        // Projected 36,000 is above the 30,000.
        QCOMPARE(result->status, SpendStatus::tight);
        QVERIFY(result->headsUps.isEmpty());
    }

    void overAndTheLastDay()
    {
        const QList<Transaction> ledger {expense(31'000, "food", at(2025, 3, 2))};
        const auto over = computeSafeToSpend({}, local(2025, 3, 31, 23, 0), budget("total", 30'000), ledger);
        QCOMPARE(over->status, SpendStatus::over);
        // The remaining amount goes below zero to show by how much the limit is passed, while the
        // daily amount stops at 0.
        QCOMPARE(over->remaining, -1000);
        QCOMPARE(over->perDay, 0);
        // March has a clock change and still 31 days: the last day leaves 1.
        QCOMPARE(over->daysLeft, 1);

        // On the last day the whole rest of 40,000 - 31,000 is the daily amount. No days are left
        // to add to the projection, so it stays under the limit.
        const auto lastDay = computeSafeToSpend({}, local(2025, 3, 31, 23, 0), budget("total", 40'000), ledger);
        QCOMPARE(lastDay->perDay, 9000);
        QCOMPARE(lastDay->remaining, 9000);
        QCOMPARE(lastDay->status, SpendStatus::good);
    }

    void categoryBudgets()
    {
        const QList<Budget> budgets {budget("food", 5000), budget("travel", 2000), budget("books", 0)};
        const QList<Transaction> ledger {
            expense(3600, "food", at(2025, 10, 3)), expense(500, "travel", at(2025, 10, 3)),
            expense(7000, "shopping", at(2025, 10, 3)), // not budgeted
            expense(100, "books", at(2025, 10, 3)), // its budget has no limit
        };
        // Only the two budgets with a limit count: 5,000 + 2,000 as the limit and 3,600 + 500 as
        // the spending. The clocks went back two days earlier, yet the 28th to the 31st are still
        // 4 days, and 2,900 / 4 = 725.
        const auto result = computeSafeToSpend(budgets, local(2025, 10, 28), std::nullopt, ledger);
        QVERIFY(result);
        QCOMPARE(result->basis, SpendBasis::budgets);
        QCOMPARE(result->limit, 7000);
        QCOMPARE(result->remaining, 7000 - 4100);
        QCOMPARE(result->daysLeft, 4);
        QCOMPARE(result->perDay, 725);
        QCOMPARE(result->status, SpendStatus::good);
        // Food: 72 % used with 4 days left.
        QCOMPARE(result->headsUps.size(), 1);
        QCOMPARE(result->headsUps[0].categoryId, "food");
        QCOMPARE(result->headsUps[0].spent, 3600);
        QCOMPARE(result->headsUps[0].limit, 5000);
        // 3,600 over 28 days, carried on to 31, is 3,985.7 and rounds to 3,986.
        QCOMPARE(result->headsUps[0].projected, 3986);
    }

    // A heads-up comes about in two ways: a high share is used with more than 3 days left, or from
    // the 5th on the projection passes the budget. The projection is spent × 31 / day.
    void headsUps_data()
    {
        QTest::addColumn<int>("day");
        QTest::addColumn<qint64>("spent");
        QTest::addColumn<bool>("headsUp");
        QTest::addColumn<qint64>("projected");
        // A budget of 5,000 in a 31-day month.
        QTest::newRow("72 % with 4 days left") << 28 << qint64(3600) << true << qint64(3986);
        // Neither way applies here: too few days are left for the share, and 3,600 × 31 / 29 is
        // about 3,848, under the budget.
        QTest::newRow("72 % with 3 days left") << 29 << qint64(3600) << false << qint64(0);
        // 40 % is used, so this one rests on the projection: 2,000 × 31 / 5 = 12,400.
        QTest::newRow("projected over on the 5th") << 5 << qint64(2000) << true << qint64(12'400);
        // The projection would be 15,500, far over the budget, but one early purchase says little
        // about a whole month.
        QTest::newRow("projection ignored before the 5th") << 4 << qint64(2000) << false << qint64(0);
        // A budget that is fully used gets no heads-up, although both the share and the projection
        // are high.
        QTest::newRow("at the budget") << 20 << qint64(5000) << false << qint64(0);
        QTest::newRow("70 % exactly") << 10 << qint64(3500) << true << qint64(10'850);
    }
    void headsUps()
    {
        QFETCH(int, day);
        QFETCH(qint64, spent);
        QFETCH(bool, headsUp);
        QFETCH(qint64, projected);
        const QList<Transaction> ledger {expense(spent, "food", at(2025, 3, 1, 0, 30))};
        const QList<Budget> budgets {budget("food", 5000)};
        // The total budget shows that heads-ups still come from the category budgets when the
        // limit has another source.
        const auto result = computeSafeToSpend(budgets, local(2025, 3, day, 12, 0), budget("total", 100'000), ledger);
        QVERIFY(result);
        QCOMPARE(result->headsUps.size(), headsUp ? 1 : 0);
        if (headsUp)
            QCOMPARE(result->headsUps[0].projected, projected);
    }

    // On the 3rd the projection does not count yet, so these heads-ups rest on the share used.
    // Sorting by amount would put food first; the equal shares of food and books need a sort that
    // keeps the given order.
    void headsUpsByShareUsed()
    {
        const QList<Budget> budgets {budget("food", 10'000), budget("travel", 1000), budget("books", 4000)};
        const QList<Transaction> ledger {
            expense(7500, "food", at(2025, 3, 2)),
            expense(800, "travel", at(2025, 3, 2)),
            expense(3000, "books", at(2025, 3, 2)),
        };
        const auto result = computeSafeToSpend(budgets, local(2025, 3, 3), std::nullopt, ledger);
        QStringList order;
        for (const CategoryHeadsUp &headsUp : result->headsUps)
            order << headsUp.categoryId;
        // 80 %, then 75 % twice in the budgets' order.
        QCOMPARE(order, QStringList({"travel", "food", "books"}));
    }

    // The limit is the larger of the usual income and this month's income, so a month that starts
    // without income does not begin at zero.
    void usualIncome_data()
    {
        QTest::addColumn<qint64>("thisMonth");
        QTest::addColumn<qint64>("limit");
        QTest::newRow("no income yet") << qint64(0) << qint64(60'000);
        QTest::newRow("less than usual") << qint64(20'000) << qint64(60'000);
        QTest::newRow("more than usual") << qint64(80'000) << qint64(80'000);
    }
    void usualIncome()
    {
        QFETCH(qint64, thisMonth);
        QFETCH(qint64, limit);
        // Income only in the month before last.
        QList<Transaction> ledger {income(60'000, "salary", at(2025, 2, 28)), expense(1000, "food", at(2025, 4, 2))};
        // The zero row adds no entry at all, so it tests a month without income rather than an
        // income of 0.
        if (thisMonth > 0)
            ledger.append(income(thisMonth, "freelance", at(2025, 4, 3)));
        const auto result = computeSafeToSpend({}, local(2025, 4, 10), std::nullopt, ledger);
        QVERIFY(result);
        QCOMPARE(result->basis, SpendBasis::income);
        QCOMPARE(result->limit, limit);
        QCOMPARE(result->remaining, limit - 1000);
        QVERIFY(result->headsUps.isEmpty());
    }

    // January, with its last minute, and March, with its first, are inside the look-back and
    // December is outside. February has no income and is not counted, so the sum is divided by 2
    // and not by 3.
    void usualIncomeAveragesMonthsWithIncome()
    {
        const QList<Transaction> ledger {
            income(10'001, "salary", at(2025, 1, 31, 23, 59)),
            income(10'000, "investments", at(2025, 3, 1, 0, 0)), // any category counts as income
            income(50'000, "salary", at(2024, 12, 31)), // four months back
        };
        const auto result = computeSafeToSpend({}, local(2025, 4, 1, 0, 0), std::nullopt, ledger);
        QVERIFY(result);
        // (10,001 + 10,000) ÷ 2 = 10,000.5, rounded away from zero.
        QCOMPARE(result->limit, 10'001);
        QCOMPARE(result->daysLeft, 30);
        // 10,001 / 30 is about 333.4.
        QCOMPARE(result->perDay, 333);
    }

    // One amount at the 64-bit limit and an ordinary one: the sums are exact
    // and a figure past the money cap shows as the cap, never wrapped.
    void figuresPastTheMoneyCapShowTheCap()
    {
        // Both incomes fall in March so that they are added together, a sum that no longer fits 64
        // bits.
        const QList<Transaction> incomes {
            income(int64Limit, "salary", at(2025, 3, 1)),
            income(500, "salary", at(2025, 3, 2)),
            expense(1000, "food", at(2025, 4, 2)),
        };
        const auto usual = computeSafeToSpend({}, local(2025, 4, 10), std::nullopt, incomes);
        QVERIFY(usual);
        QCOMPARE(usual->limit, rupeeCap);
        QCOMPARE(usual->remaining, rupeeCap);
        // The division by the 21 days left has to use the exact amount. Dividing an already capped
        // one would give a 21st of the cap.
        QCOMPARE(usual->perDay, rupeeCap);
        QCOMPARE(usual->status, SpendStatus::good);

        // Here it is the sum of the budget limits that no longer fits 64 bits.
        const QList<Budget> budgets {budget("food", int64Limit), budget("travel", 500)};
        const QList<Transaction> food {expense(1000, "food", at(2025, 4, 2))};
        const auto summed = computeSafeToSpend(budgets, local(2025, 4, 10), std::nullopt, food);
        QVERIFY(summed);
        QCOMPARE(summed->basis, SpendBasis::budgets);
        QCOMPARE(summed->limit, rupeeCap);
        QCOMPARE(summed->remaining, rupeeCap);
        QCOMPARE(summed->status, SpendStatus::good);

        const QList<Transaction> spending {
            expense(int64Limit, "food", at(2025, 4, 10, 8, 0)),
            expense(500, "food", at(2025, 4, 10, 9, 0)),
        };
        const auto over = computeSafeToSpend({}, local(2025, 4, 10, 18, 0), budget("total", 30'000), spending);
        QVERIFY(over);
        QCOMPARE(over->spentToday, rupeeCap);
        // The cap holds below zero as well, with the sign kept.
        QCOMPARE(over->remaining, -rupeeCap);
        QCOMPARE(over->perDay, 0);
        QCOMPARE(over->status, SpendStatus::over);
    }

    // Investments are left out together with their refunds; counting the refund of 200 alone would
    // make today 300. Today is 600 - 100 = 500, and the 50 from the evening before counts for the
    // month but not for today.
    void investmentsAndRefunds()
    {
        const QList<Transaction> ledger {
            expense(1000, "investments", at(2025, 4, 10, 8, 0)),
            refund(200, "investments", at(2025, 4, 10, 8, 0)),
            expense(600, "food", at(2025, 4, 10, 9, 0)),
            refund(100, "food", at(2025, 4, 10, 10, 0)),
            expense(50, "food", at(2025, 4, 9, 23, 59)),
        };
        const auto result = computeSafeToSpend({}, local(2025, 4, 10, 18, 0), budget("total", 10'000), ledger);
        QCOMPARE(result->spentToday, 500);
        QCOMPARE(result->remaining, 10'000 - 550);
    }
};

QTEST_GUILESS_MAIN(TestSafeToSpend)
#include "test_safe_to_spend.moc"
