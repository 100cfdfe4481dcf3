/*
 * Checks the totals that LedgerSummary::build draws from a currency, a period and a list of
 * transactions, and the month-by-month figures of monthlyTrend. A typical test lays out a small
 * ledger, builds the summary once and compares its figures with sums worked out by hand. The tests
 * share only the April range and change nothing in it, so they can run in any order or alone. The
 * process has to run in the time zone named below, because the boundary checks mix UTC instants
 * with local dates.
 */
#include "analytics/ledger_summary.h"
#include "support/analytics_fixture.h"

#include <QTest>

using namespace tallyn;
using namespace tallyn::test;

// Runs in Asia/Kolkata (UTC+05:30).
class TestLedgerSummary : public QObject {
    Q_OBJECT

    static const PeriodRange &april()
    {
        // Built on the first call and shared after that. It runs from 1 April 00:00 up to, but not
        // including, 1 May 00:00 local time.
        static const PeriodRange range = PeriodRange::monthRange(2025, 4);
        return range;
    }

private slots:
    void countsByTheRules()
    {
        // Investments are kept apart from expenses, with their refunds taken off: 1000 - 300 =
        // 700. Income counts as income whatever its category, so 5000 + 400 = 5400.
        const QList<Transaction> ledger {
            expense(500, "food", at(2025, 4, 2)),
            refund(200, "food", at(2025, 4, 3)),
            refund(50, "books", at(2025, 4, 3)), // a refund alone: no category entry
            expense(700, "transport", at(2025, 4, 4)),
            expense(300, "groceries", at(2025, 4, 5)),
            expense(1000, "investments", at(2025, 4, 6)),
            refund(300, "investments", at(2025, 4, 7)),
            income(400, "investments", at(2025, 4, 8)),
            income(5000, "salary", at(2025, 4, 1)),
            expense(900, "no_such_category", at(2025, 4, 9)),
            make(TransactionType::expense, 999, "food", at(2025, 4, 9), {}, "USD"),
            make(TransactionType::expense, 999, "food", at(2025, 5, 1), {}, "USD"),
            expense(10'000, "food", at(2025, 3, 31)),
        };
        const LedgerSummary summary = LedgerSummary::build("INR", april(), ledger);
        QCOMPARE(summary.income(), 5400);
        QCOMPARE(summary.expenses(), 500 + 700 + 300 + 900);
        // 200 + 50. The investment refund of 300 is not in here, since it already lowered the
        // invested sum.
        QCOMPARE(summary.refunds(), 250);
        QCOMPARE(summary.invested(), 700);
        QCOMPARE(summary.netSpend(), 2400 - 250);
        // Refunds bring cash back and investments take it away, so both enter the cash flow: the
        // result is 2550.
        QCOMPARE(summary.netCashFlow(), 5400 + 250 - 2400 - 700);
        // The ten rupee records of April, refunds and investments included. The USD record of 9
        // April goes into the other count below; the USD one of 1 May and the rupee one of 31
        // March lie outside the range and count nowhere.
        QCOMPARE(summary.count(), 10);
        QCOMPARE(summary.otherCurrencyCount(), 1);
        // Largest first; transport and the unknown category stay as stored;
        // food (300) came before groceries (300) and keeps its place.
        const CategoryTotals expected {
            {"no_such_category", 900}, {"transport", 700}, {"food", 300}, {"groceries", 300}};
        // Food is net of its refund, 500 - 200 = 300, and investments get no entry.
        QCOMPARE(summary.byCategory(), expected);
    }

    void investmentsAloneAreNoSpending()
    {
        const QList<Transaction> ledger {expense(1000, "investments", at(2025, 4, 6))};
        const LedgerSummary summary = LedgerSummary::build("INR", april(), ledger);
        QCOMPARE(summary.invested(), 1000);
        QCOMPARE(summary.expenses(), 0);
        // Not spending, yet the money has left, so the cash flow still goes down by it.
        QCOMPARE(summary.netCashFlow(), -1000);
        QVERIFY(summary.byCategory().isEmpty());
    }

    void boundariesAreLocal()
    {
        // 18:45 UTC on 31 March is 00:15 on 1 April here.
        const Instant lateMarchUtc = Instant::fromDateTime(QDateTime(QDate(2025, 3, 31), QTime(18, 45), Qt::UTC));
        // Each amount is a different power of ten, so the total tells which records were counted:
        // 1 + 10 + 1000 = 1011. The 100 sits exactly on the end of the range and is left out,
        // while the 1000 one microsecond earlier is the last instant inside.
        const QList<Transaction> ledger {
            expense(1, "food", lateMarchUtc),
            expense(10, "food", at(2025, 4, 1, 0, 0)),
            expense(100, "food", at(2025, 5, 1, 0, 0)),
            expense(1000, "food", Instant::fromMicros(at(2025, 5, 1, 0, 0).micros() - 1)),
        };
        const LedgerSummary summary = LedgerSummary::build("INR", april(), ledger);
        QCOMPARE(summary.expenses(), 1011);
        QCOMPARE(summary.count(), 3);
    }

    void emptyLedger()
    {
        const LedgerSummary summary = LedgerSummary::build("INR", april(), {});
        QCOMPARE(summary.income() + summary.expenses() + summary.refunds() + summary.invested(), 0);
        QCOMPARE(summary.count() + summary.otherCurrencyCount(), 0);
        QVERIFY(summary.byCategory().isEmpty());
    }

    // Rows for the test of the same name below, which Qt Test runs once per row. Column names and
    // types must match its QFETCH lines.
    void otherCurrenciesNoteOnlyWhenSomeAreLeftOut_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("noun");
        QTest::addColumn<QString>("note");
        // QCOMPARE treats a null and an empty QString as equal, so either passes for "no note".
        QTest::newRow("none") << 0 << "transaction" << QString();
        QTest::newRow("one transaction")
            << 1 << "transaction"
            << "1 transaction(s) in other currencies are excluded until conversion is available.";
        QTest::newRow("three transactions")
            << 3 << "transaction"
            << "3 transaction(s) in other currencies are excluded until conversion is available.";
        QTest::newRow("goals") << 2 << "goal"
                               << "2 goal(s) in other currencies are excluded until conversion is available.";
        QTest::newRow("subscriptions")
            << 1 << "subscription"
            << "1 subscription(s) in other currencies are excluded until conversion is available.";
        QTest::newRow("no goals") << 0 << "goal" << QString();
    }

    void otherCurrenciesNoteOnlyWhenSomeAreLeftOut()
    {
        QFETCH(int, count);
        QFETCH(QString, noun);
        QFETCH(QString, note);
        QCOMPARE(otherCurrenciesNote(count, noun), note);
    }

    // One amount at the 64-bit limit and an ordinary one: the sums are exact
    // and a figure past the money cap shows as the cap, never wrapped.
    void figuresPastTheMoneyCapShowTheCap()
    {
        const QList<Transaction> ledger {
            income(int64Limit, "salary", at(2025, 4, 1)),
            income(500, "salary", at(2025, 4, 2)),
            expense(int64Limit, "food", at(2025, 4, 3)),
            expense(700, "food", at(2025, 4, 4)),
            expense(int64Limit, "investments", at(2025, 4, 5)),
            expense(900, "investments", at(2025, 4, 6)),
        };
        const LedgerSummary summary = LedgerSummary::build("INR", april(), ledger);
        QCOMPARE(summary.income(), rupeeCap);
        QCOMPARE(summary.expenses(), rupeeCap);
        QCOMPARE(summary.invested(), rupeeCap);
        QCOMPARE(summary.netSpend(), rupeeCap);
        QCOMPARE(summary.byCategory(), CategoryTotals({{"food", rupeeCap}}));
        // With L for the limit, the exact value is (L + 500) - (L + 700) - (L + 900) = -L - 1100,
        // so the cap has to hold on the negative side too.
        QCOMPARE(summary.netCashFlow(), -rupeeCap);

        const QList<MonthTotal> trend = monthlyTrend("INR", local(2025, 4, 15), ledger, 1);
        QCOMPARE(trend.first().income, rupeeCap);
        QCOMPARE(trend.first().spent, rupeeCap);
    }

    void differencesOfHugeSumsAreExact()
    {
        const QList<Transaction> ledger {
            income(int64Limit, "salary", at(2025, 4, 1)),
            income(500, "salary", at(2025, 4, 2)),
            expense(int64Limit, "food", at(2025, 4, 3)),
        };
        // Income is the limit plus 500 and expenses are the limit. Capping each sum before
        // subtracting would give 0 instead of 500.
        QCOMPARE(LedgerSummary::build("INR", april(), ledger).netCashFlow(), 500);
    }

    // Yen have no minor units: their cap is 999,999,999,999.
    void theCapIsTheCurrencys()
    {
        const QList<Transaction> ledger {
            make(TransactionType::income, int64Limit, "salary", at(2025, 4, 1), {}, "JPY"),
            make(TransactionType::income, 500, "salary", at(2025, 4, 2), {}, "JPY"),
        };
        QCOMPARE(LedgerSummary::build("JPY", april(), ledger).income(), 999'999'999'999);
    }

    void monthlyTrendRunsBackAcrossTheYear()
    {
        const QList<Transaction> ledger {
            income(100, "salary", at(2024, 9, 1, 0, 0)), expense(40, "food", at(2024, 9, 30, 23, 59)),
            expense(70, "food", at(2024, 12, 31)), refund(90, "food", at(2025, 1, 10)), // a month of net refunds
            expense(500, "investments", at(2025, 2, 1)), income(300, "investments", at(2025, 2, 14)),
            expense(1, "food", at(2024, 8, 31)), // before the six months
        };
        // Without a month count the trend covers six months, oldest first, ending with the month
        // of the given day.
        const QList<MonthTotal> trend = monthlyTrend("INR", local(2025, 2, 15), ledger);
        // Checked before the loop: a failed QCOMPARE leaves the test, so the indexing below stays
        // in range.
        QCOMPARE(trend.size(), 6);
        const QList<int> months {9, 10, 11, 12, 1, 2};
        const QList<qint64> income {100, 0, 0, 0, 0, 300};
        // Spent is expenses less refunds and may go below zero, as in January. The 500 invested in
        // February is not spending, and months without records still appear, with zeros.
        const QList<qint64> spent {40, 0, 0, 70, -90, 0};
        for (int i = 0; i < 6; ++i) {
            QCOMPARE(trend[i].month, local(i < 4 ? 2024 : 2025, months[i], 1, 0, 0));
            QCOMPARE(trend[i].income, income[i]);
            QCOMPARE(trend[i].spent, spent[i]);
        }
        QCOMPARE(monthlyTrend("INR", local(2025, 2, 15), ledger, 1).size(), 1);
        QVERIFY(monthlyTrend("INR", local(2025, 2, 15), ledger, 0).isEmpty());
    }
};

// The Q_OBJECT class is defined in a .cpp file, so the moc output has to be included below it;
// otherwise its meta-object code would be missing at link time.
QTEST_GUILESS_MAIN(TestLedgerSummary)
#include "test_ledger_summary.moc"
