/*
 * Checks the budget rules and the monthly figures the budgets page shows. The rule tests feed
 * plain values from data tables to functions for status, column count and amount errors, with no
 * store involved. The month tests write wallets, transactions and budgets through a
 * `StoreFixture`, load them, and compare the numbers and texts that `BudgetsMonth::build` derives.
 * Amounts are whole minor units throughout, so 120000 in INR reads as ₹1,200.00.
 */
#include "features/budgets/budget_rules.h"
#include "features/budgets/budgets_month.h"
#include "ledger/finance_store.h"
#include "support/store_fixture.h"

#include <QTest>

#include <limits>

using namespace tallyn;
using namespace tallyn::test;

namespace {

// The month on view and the current day go to `build` separately, so a test can open April or
// January while today stays in March.
const QDate march(2025, 3, 1);
const QDate today(2025, 3, 15);

// The wallet id is fixed to "w1", so a fixture using this helper needs a wallet with that id.
// Refunds are passed with a positive amount too; the type alone makes them count against spending.
Transaction spend(const char *id, const char *category, qint64 amount, const char *when,
    TransactionType type = TransactionType::expense, const char *currency = "INR")
{
    return Transaction(QString::fromLatin1(id), QStringLiteral("w1"), type, amount, QString::fromLatin1(currency),
        QString::fromLatin1(category), QStringLiteral("Shop"), at(when), QString(), std::nullopt,
        at("2025-01-01T00:00:00Z"));
}

// Returns a reference into `month.cards`, so the month must be a named object that outlives the
// result. A missing card ends the whole test run through `qFatal`, which does not return, so no
// fallback value is needed after the loop.
const CategoryBudgetCard &cardFor(const BudgetsMonth &month, const char *id)
{
    for (const CategoryBudgetCard &card : month.cards) {
        if (card.categoryId == QLatin1String(id))
            return card;
    }
    qFatal("no card %s", id);
}

} // namespace

// Qt Test runs the private slots, and a slot with a `_data` partner runs once for each row that
// partner adds.
class TestBudgetsMonth : public QObject {
    Q_OBJECT

private slots:
    // Each row gives one pair of amounts and the text expected under two rules. A category speaks
    // up from half its limit, the total only from 75%: 500 of 1000 is "50% used" for a category
    // and nothing for the total. The rows sit on and just below the thresholds, which are
    // inclusive. The last row divides before multiplying, so both amounts fit in 64 bits and their
    // ratio is exactly 90%.
    void statusAtItsThresholds_data()
    {
        QTest::addColumn<qint64>("spent");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QString>("total");
        QTest::newRow("nothing") << qint64(0) << qint64(1000) << ""
                                 << "";
        QTest::newRow("just under half") << qint64(499) << qint64(1000) << ""
                                         << "";
        QTest::newRow("half") << qint64(500) << qint64(1000) << "50% used"
                              << "";
        QTest::newRow("just under 75") << qint64(749) << qint64(1000) << "50% used"
                                       << "";
        QTest::newRow("75") << qint64(750) << qint64(1000) << "75% used"
                            << "75% used";
        QTest::newRow("90") << qint64(900) << qint64(1000) << "90% used"
                            << "90% used";
        QTest::newRow("just under the limit") << qint64(999) << qint64(1000) << "90% used"
                                              << "90% used";
        QTest::newRow("equal") << qint64(1000) << qint64(1000) << "Over budget"
                               << "Over budget";
        // A limit of zero means there is nothing to measure against, so the text stays empty
        // although 1000 is above 0.
        QTest::newRow("no limit") << qint64(1000) << qint64(0) << ""
                                  << "";
        // Spending drops below zero when refunds exceed expenses in the month.
        QTest::newRow("negative spending") << qint64(-500) << qint64(1000) << ""
                                           << "";
        // Products past 64 bits: 90 % of the cap must not overflow.
        QTest::newRow("at the cap") << std::numeric_limits<qint64>::max() / 10 * 9
                                    << std::numeric_limits<qint64>::max() / 10 * 10 << "90% used"
                                    << "90% used";
    }
    void statusAtItsThresholds()
    {
        QFETCH(qint64, spent);
        QFETCH(qint64, limit);
        QFETCH(QString, category);
        QFETCH(QString, total);
        // The third argument chooses the rule: true for a category, false for the total.
        QCOMPARE(budgetStatusText(budgetStatus(spent, limit, true)), category);
        QCOMPARE(budgetStatusText(budgetStatus(spent, limit, false)), total);
    }

    // A width of exactly 900 or 1300 already gets the extra column.
    void columnsByWidth_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<int>("columns");
        QTest::newRow("899") << 899.0 << 1;
        QTest::newRow("900") << 900.0 << 2;
        QTest::newRow("1299") << 1299.0 << 2;
        QTest::newRow("1300") << 1300.0 << 3;
    }
    void columnsByWidth()
    {
        QFETCH(double, width);
        QFETCH(int, columns);
        QCOMPARE(budgetColumnsFor(width), columns);
    }

    void amountErrors_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("error");
        const QString positive = QStringLiteral("Enter a positive amount");
        // Blank text is accepted rather than reported as not positive, since leaving the field
        // empty is how a budget is removed.
        QTest::newRow("empty") << "  "
                               << "INR"
                               << "";
        QTest::newRow("plain") << " 2500.50 "
                               << "INR"
                               << "";
        QTest::newRow("commas ignored") << "2,500"
                                        << "INR"
                                        << "";
        QTest::newRow("zero") << "0"
                              << "INR" << positive;
        QTest::newRow("negative") << "-5"
                                  << "INR" << positive;
        QTest::newRow("letters") << "abc"
                                 << "INR" << positive;
        QTest::newRow("too many decimals") << "1.234"
                                           << "INR" << positive;
        // The decimals allowed depend on the currency: INR takes two, as in 2500.50, while JPY
        // takes none.
        QTest::newRow("yen decimals") << "1.5"
                                      << "JPY" << positive;
        // In minor units this would still fit in 64 bits, so the refusal comes from a size rule
        // and not from overflow.
        QTest::newRow("13 digits") << "1234567890123"
                                   << "INR" << positive;
        QTest::newRow("refused by the store") << "9999"
                                              << "INR"
                                              << "too much";
    }
    void amountErrors()
    {
        QFETCH(QString, text);
        QFETCH(QString, currency);
        QFETCH(QString, error);
        // Plays the part of the store's own check. It receives the parsed amount in minor units,
        // so the text "9999" in INR arrives as 999900, and its message must come back unchanged.
        const auto check = [](qint64 amount) -> std::optional<QString> {
            if (amount == 999900)
                return QStringLiteral("too much");
            return std::nullopt;
        };
        // An empty expected text stands for no error at all.
        QCOMPARE(budgetAmountError(text, currency, check).value_or(QString()), error);
    }

    // No budget at all: the invitation, no "so far" card, the no-limit lines.
    void withoutBudgets()
    {
        StoreFixture fixture;
        fixture.store({wallet("w1")}, {spend("t1", "groceries", 120000, "2025-03-10T10:00:00Z")});
        const BudgetsMonth month = BudgetsMonth::build(fixture.load(), march, today);
        QVERIFY(!month.total);
        QVERIFY(!month.showSoFar);
        QCOMPARE(month.monthName, QStringLiteral("March 2025"));
        QCOMPARE(month.monthShortName, QStringLiteral("Mar 2025"));
        QVERIFY(month.isThisMonth);
        // Categories get a card even with no spending and no limit, so the count changes when the
        // category list does.
        QCOMPARE(month.cards.size(), 28);
        QCOMPARE(cardFor(month, "groceries").detail, QStringLiteral("₹1,200.00 spent · no limit set"));
        QCOMPARE(cardFor(month, "food").detail, QStringLiteral("No limit set · tap to add one"));
        QVERIFY(std::none_of(month.cards.cbegin(), month.cards.cend(),
            [](const CategoryBudgetCard &card) { return card.categoryId == QLatin1String("investments"); }));
        QCOMPARE(month.totalHelper,
            QStringLiteral("Category budgets are optional. If you add them later they can never add up to more "
                           "than this. Leave empty to remove."));
    }

    // Category budgets without a total: B of the budgeted categories over A,
    // refunds netted and other months and currencies left out.
    void categoriesWithoutTotal()
    {
        StoreFixture fixture;
        fixture.store({wallet("w1")},
            {spend("t1", "groceries", 300000, "2025-03-10T10:00:00Z"),
                spend("t2", "groceries", 50000, "2025-03-11T10:00:00Z", TransactionType::refund),
                spend("t3", "groceries", 900000, "2025-02-27T10:00:00Z"),
                spend("t4", "groceries", 1000, "2025-03-12T10:00:00Z", TransactionType::expense, "USD"),
                spend("t5", "food", 40000, "2025-03-12T10:00:00Z"),
                spend("t6", "shopping", 70000, "2025-03-13T10:00:00Z")},
            {budget("w1", "groceries", 250000), budget("w1", "food", 50000, QStringLiteral("2025-03"))});
        const BudgetsMonth month = BudgetsMonth::build(fixture.load(), march, today);
        // Groceries net to 300000 - 50000 = 250000, then food adds 40000 and shopping 70000. The
        // February and USD rows would change this sum if they leaked in.
        QCOMPARE(month.spent, 360000);
        QCOMPARE(month.allocated, 300000);
        // Shopping has no limit, so its 70000 is left out: 250000 + 40000.
        QCOMPARE(month.budgeted, 290000);
        QVERIFY(month.showSoFar);
        QCOMPARE(month.soFarOfText, QStringLiteral("of ₹3K"));
        const CategoryBudgetCard &groceries = cardFor(month, "groceries");
        QCOMPARE(groceries.detail, QStringLiteral("₹2,500.00 of ₹2,500.00 · ₹0.00 left"));
        // Spending equal to the limit already counts as over, even though the detail line says
        // ₹0.00 left.
        QCOMPARE(groceries.status, BudgetStatus::over);
        QVERIFY(!groceries.monthOnly);
        const CategoryBudgetCard &food = cardFor(month, "food");
        QVERIFY(food.monthOnly);
        // 40000 of 50000 is 80%, past the 75% step and short of 90%.
        QCOMPARE(food.status, BudgetStatus::threeQuartersUsed);
        QCOMPARE(food.detail, QStringLiteral("₹400.00 of ₹500.00 · ₹100.00 left"));
        QCOMPARE(month.totalHelper,
            QStringLiteral(
                "At least ₹3,000.00, which your category budgets already add up to. Leave empty to remove."));
        // April has only the every-month budget.
        const BudgetsMonth april = BudgetsMonth::build(*fixture.ledger, QDate(2025, 4, 1), today);
        // The food limit carries the month 2025-03 and drops out, leaving the 250000 for
        // groceries.
        QCOMPARE(april.allocated, 250000);
        QVERIFY(!april.isThisMonth);
    }

    // Spending is always 1000.00 on 10 March, and a `categoryLimit` of 0 means no category budget
    // is stored. The `over` column concerns allocation, not spending, so it stays false in the row
    // where spending passes the total.
    void totalCardTexts_data()
    {
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<qint64>("categoryLimit");
        QTest::addColumn<QDate>("month");
        QTest::addColumn<QString>("remainder");
        QTest::addColumn<QString>("allocation");
        QTest::addColumn<bool>("over");
        QTest::newRow("left this month") << qint64(1000000) << qint64(0) << march << "₹9,000.00 left this month"
                                         << "No category budgets yet. They are optional." << false;
        // 50000 - 100000 is -50000, shown as a positive amount with "over" in place of "left".
        QTest::newRow("over the total") << qint64(50000) << qint64(0) << march << "₹500.00 over the total"
                                        << "No category budgets yet. They are optional." << false;
        QTest::newRow("allocated") << qint64(1000000) << qint64(400000) << march << "₹9,000.00 left this month"
                                   << "₹4,000.00 given to categories · ₹6,000.00 not allocated" << false;
        // Category budgets above the total can exist in stored data, so the card has to explain
        // them: 1200000 against 1000000.
        QTest::newRow("over-allocated")
            << qint64(1000000) << qint64(1200000) << march << "₹9,000.00 left this month"
            << "Category budgets add up to ₹12,000.00, more than the total. Lower some of them." << true;
        // January has no spending, so the full limit is left, and the text names the month because
        // it is not the current one.
        QTest::newRow("another month") << qint64(1000000) << qint64(0) << QDate(2025, 1, 1)
                                       << "₹10,000.00 left in January 2025"
                                       << "No category budgets yet. They are optional." << false;
    }
    void totalCardTexts()
    {
        QFETCH(qint64, limit);
        QFETCH(qint64, categoryLimit);
        QFETCH(QDate, month);
        QFETCH(QString, remainder);
        QFETCH(QString, allocation);
        QFETCH(bool, over);
        // The category id "total" marks the budget for the whole month; its presence fills `total`
        // and hides the "so far" card.
        QList<Budget> budgets {budget("w1", "total", limit)};
        if (categoryLimit > 0)
            budgets.append(budget("w1", "food", categoryLimit));
        StoreFixture fixture;
        fixture.store({wallet("w1")}, {spend("t1", "food", 100000, "2025-03-10T10:00:00Z")}, budgets);
        const BudgetsMonth figures = BudgetsMonth::build(fixture.load(), month, today);
        QVERIFY(figures.total);
        QVERIFY(!figures.showSoFar);
        // Covers only the two limits used in the table, so a row with another limit needs this
        // expression extended.
        QCOMPARE(figures.totalOfText, QStringLiteral("of ") + (limit == 50000 ? "₹500.00" : "₹10,000.00"));
        QCOMPARE(figures.totalRemainderText, remainder);
        QCOMPARE(figures.allocationText, allocation);
        QCOMPARE(figures.allocationOver, over);
    }

    // A wallet currency outside the table (by sync) crashes nothing and
    // makes the page read-only.
    void foreignCurrencyIsReadOnly()
    {
        StoreFixture fixture;
        fixture.store({wallet("w1", "Cash", "XYZ")},
            {spend("t1", "food", 1234, "2025-03-10T10:00:00Z", TransactionType::expense, "XYZ")},
            {budget("w1", "total", 5000, std::nullopt, false, "XYZ")});
        const BudgetsMonth month = BudgetsMonth::build(fixture.load(), march, today);
        QVERIFY(!month.editable);
        // With no known symbol, the code itself is the prefix and two decimals are used: 5000
        // becomes XYZ 50.00.
        QCOMPARE(month.totalOfText, QStringLiteral("of XYZ 50.00"));
        QCOMPARE(cardFor(month, "food").detail, QStringLiteral("XYZ 12.34 spent · no limit set"));
    }
};

// Runs on a `QCoreApplication`, so the tests need no display.
QTEST_GUILESS_MAIN(TestBudgetsMonth)

#include "test_budgets_month.moc"
