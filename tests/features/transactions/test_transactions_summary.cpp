/*
 * Checks the figures computed for a shown list of transactions and the texts a panel makes from
 * them. Each test builds its entries with the fixture and passes them through summaryOf; some then
 * hand the result to summaryPanelTexts to check the formatted strings and category rows. Amounts
 * are whole minor units until they are formatted, so 40000 becomes ₹400.00. Currency and date are
 * the same in every test.
 */
#include "features/transactions/summary_panel_texts.h"
#include "features/transactions/transactions_summary.h"
#include "transactions_fixture.h"

#include <QColor>
#include <QTest>

using namespace tallyn;
using namespace tallyn::test;

// Runs in Asia/Kolkata (UTC+05:30): days are local days.
namespace {

const QString rupees = QStringLiteral("INR");

// The date is fixed rather than read from the clock, so the expected results hold on whatever day
// the tests run.
TransactionsSummary summaryOf(const QList<Transaction> &shown)
{
    return summarizeShown(shown, rupees, local(2025, 3, 7));
}

// Keeps the order of the rows, so comparing the result checks the ranking of the categories as
// well as their names.
QStringList categoryLabels(const SummaryPanelTexts &texts)
{
    QStringList labels;
    for (const QVariant &category : texts.categories)
        labels << category.toMap().value(QStringLiteral("label")).toString();
    return labels;
}

} // namespace

class TestTransactionsSummary : public QObject {
    Q_OBJECT

private slots:
    void nothingShown()
    {
        const TransactionsSummary summary = summaryOf({});
        QCOMPARE(summary.count, 0);
        QCOMPARE(summary.days, 0);
        QVERIFY(!summary.pace);
        QVERIFY(!summary.biggestExpense);
        QVERIFY(summaryPanelTexts(summary, rupees).empty);
    }

    void figuresOfAMixedList()
    {
        const Transaction dinner = entry({.amount = 50000, .when = at(2025, 3, 6, 20), .payee = "Dinner"});
        // Spent is the expense less the refund: 50000 - 10000 = 40000. The investment is kept out
        // of spent but still lowers what is left over: 200000 - 40000 - 30000 = 130000.
        const QList<Transaction> shown {
            entry({.type = TransactionType::income, .amount = 200000, .category = "salary", .when = at(2025, 3, 7, 9)}),
            entry({.amount = 30000, .category = "investments", .when = at(2025, 3, 7, 8)}),
            dinner,
            entry({.type = TransactionType::refund, .amount = 10000, .when = at(2025, 3, 6, 10)}),
        };
        const TransactionsSummary summary = summaryOf(shown);
        QCOMPARE(summary.spent, 40000);
        QCOMPARE(summary.income, 200000);
        QCOMPARE(summary.invested, 30000);
        QCOMPARE(summary.leftOver, 130000);
        QCOMPARE(summary.count, 4);
        // Four entries fall on two distinct local days, March 6 and 7, and the pace divides by
        // those days: 40000 / 2 = 20000.
        QCOMPARE(summary.days, 2);
        QCOMPARE(summary.pace.value_or(-1), 20000);
        QVERIFY(summary.biggestExpense == dinner);

        const SummaryPanelTexts texts = summaryPanelTexts(summary, rupees);
        QVERIFY(!texts.empty);
        QCOMPARE(texts.spent, QStringLiteral("\u20B9400.00"));
        QCOMPARE(texts.income, QStringLiteral("\u20B92,000.00"));
        QCOMPARE(texts.invested, QStringLiteral("\u20B9300.00"));
        QCOMPARE(texts.leftOver, QStringLiteral("\u20B91,300.00"));
        QVERIFY(!texts.leftOverNegative);
        QCOMPARE(texts.countLine, QStringLiteral("4 transactions on 2 days \u00B7 about \u20B9200.00 spent a day"));
        // Salary and investments get no row. The dinner and the refund both fall under the
        // fixture's default category, food, which nets to 40000 and, as the largest row, has the
        // fraction 1.
        QCOMPARE(categoryLabels(texts), QStringList({"Food & dining"}));
        const QVariantMap food = texts.categories.first().toMap();
        QCOMPARE(food.value(QStringLiteral("amount")).toString(), QStringLiteral("\u20B9400.00"));
        QCOMPARE(food.value(QStringLiteral("fraction")).toDouble(), 1.0);
        QCOMPARE(food.value(QStringLiteral("color")).value<QColor>(), QColor(0xF5, 0x9E, 0x0B));
        QCOMPARE(texts.moreLine, QString());
        // U+2068 and U+2069 isolate the payee's text direction, so a right-to-left name cannot
        // reorder the amount and date after it.
        QCOMPARE(texts.biggestLine, QStringLiteral("\u2068Dinner\u2069 \u00B7 \u20B9500.00 \u00B7 Mar 6"));
    }

    void incomesOnly()
    {
        const TransactionsSummary summary
            = summaryOf({entry({.type = TransactionType::income, .amount = 5000, .category = "salary"})});
        QCOMPARE(summary.spent, 0);
        // There is one day to divide by here, so the pace is absent because nothing was spent. The
        // count line then leaves out its part about spending a day.
        QVERIFY(!summary.pace);
        QVERIFY(summary.topCategories.isEmpty());
        QVERIFY(!summary.biggestExpense);
        const SummaryPanelTexts texts = summaryPanelTexts(summary, rupees);
        QCOMPARE(texts.spent, QStringLiteral("\u20B90.00"));
        QCOMPARE(texts.countLine, QStringLiteral("1 transaction on 1 day"));
        QCOMPARE(texts.biggestLine, QString());
    }

    void spendingBeyondIncomeLeavesLessThanNothing()
    {
        const SummaryPanelTexts texts
            = summaryPanelTexts(summaryOf({entry({.amount = 90000}),
                                    entry({.type = TransactionType::income, .amount = 10000, .category = "salary"})}),
                rupees);
        // 10000 - 90000 = -80000. The sign is U+2212, not a hyphen, and stands before the currency
        // symbol.
        QCOMPARE(texts.leftOver, QStringLiteral("\u2212\u20B9800.00"));
        QVERIFY(texts.leftOverNegative);
    }

    void sixCategoriesAndTheRestCounted()
    {
        QList<Transaction> shown;
        const char *categories[]
            = {"food", "groceries", "transport", "travel", "housing", "utilities", "bills", "shopping", "books"};
        qint64 amount = 9000;
        // The amount drops before it is used, so the categories get 8500, 8000 and so on down to
        // 4500. The sixth has 6000, and its fraction is measured against the largest category,
        // 8500, not against the total.
        for (const char *category : categories)
            shown << entry({.amount = amount -= 500, .category = category});
        const SummaryPanelTexts texts = summaryPanelTexts(summaryOf(shown), rupees);
        QCOMPARE(categoryLabels(texts),
            QStringList({"Food & dining", "Groceries", "Transport", "Travel & stays", "Rent & housing", "Utilities"}));
        QCOMPARE(texts.moreLine, QStringLiteral("and 3 more categories"));
        QCOMPARE(texts.categories.last().toMap().value(QStringLiteral("fraction")).toDouble(), 6000.0 / 8500.0);
    }

    // The most recent of two equal largest expenses; investments and other
    // currencies never count.
    void biggestExpense()
    {
        const Transaction recent = entry({.amount = 70000, .when = at(2025, 3, 7, 10), .payee = "Recent"});
        // Besides the investment and the yen entry, the refund of 99999 must lose as well,
        // although it is larger than 70000. The entries run from newest to oldest.
        const QList<Transaction> shown {
            entry({.amount = 900000, .category = "investments", .when = at(2025, 3, 7, 11)}),
            entry({.amount = 8000000, .when = at(2025, 3, 7, 10, 30), .currency = "JPY"}),
            recent,
            entry({.amount = 70000, .when = at(2025, 3, 6), .payee = "Older"}),
            entry({.type = TransactionType::refund, .amount = 99999, .when = at(2025, 3, 5)}),
        };
        QVERIFY(summaryOf(shown).biggestExpense == recent);
    }

    // A pace rounds to the nearest minor unit, halves away from zero.
    void paceRounds()
    {
        // (1001 + 1000) / 2 = 1000.5, which rounds up to 1001; plain integer division would give
        // 1000.
        const TransactionsSummary summary = summaryOf(
            {entry({.amount = 1001, .when = at(2025, 3, 7)}), entry({.amount = 1000, .when = at(2025, 3, 6)})});
        QCOMPARE(summary.days, 2);
        QCOMPARE(summary.pace.value_or(-1), 1001);
    }
};

QTEST_GUILESS_MAIN(TestTransactionsSummary)

#include "test_transactions_summary.moc"
