/*
 * Checks the numbers and texts that `DashboardFigures::build` works out for the home page. Each
 * test lists its transactions as short rows, `ledger` turns them into transactions sorted newest
 * first, and `inputsOver` wraps them with a fixed clock, the base currency INR and all tiles
 * shown; a test then changes the inputs it is about and builds. No store takes part, so the order
 * the store would give has to be kept by `ledger`. Amounts are in minor units, 45000 being ₹450.
 */
#include "features/home/dashboard_figures.h"

#include <QTest>

#include <algorithm>

using namespace tallyn;

namespace {

// Friday 7 March 2025, 12:00 local time (the tests run in UTC).
const QDateTime now(QDate(2025, 3, 7), QTime(12, 0));

// One transaction in a test's table. Category and currency come last with defaults, so a row names
// them only when they differ from food and INR.
struct Entry {
    const char *day; // yyyy-MM-dd
    TransactionType type;
    qint64 amount;
    const char *category = "food";
    const char *currency = "INR";
};

// The transactions, newest first as the store gives them.
QList<Transaction> ledger(const QList<Entry> &entries)
{
    QList<Transaction> list;
    int n = 0;
    for (const Entry &entry : entries) {
        // Nine o'clock lies before the fixed noon, so a row dated 7 March has already happened
        // when the figures are built.
        const QDateTime at(QDate::fromString(QString::fromLatin1(entry.day), Qt::ISODate), QTime(9, 0));
        // The ids are numbered as the rows are listed, before sorting, so "t1" is the first row
        // and not necessarily the newest.
        list.append(Transaction(QStringLiteral("t%1").arg(++n), QStringLiteral("w1"), entry.type, entry.amount,
            QString::fromLatin1(entry.currency), QString::fromLatin1(entry.category), QStringLiteral("Shop"),
            Instant::fromDateTime(at)));
    }
    // Rows of one day share the same time. The stable sort keeps them in the order listed, so the
    // result is the same on each run.
    std::stable_sort(list.begin(), list.end(),
        [](const Transaction &a, const Transaction &b) { return a.occurredAt() > b.occurredAt(); });
    return list;
}

// The selection is left at its default, which the hero test shows to be the current month.
// Budgets, names and the wallet's color are also left for the test to set.
DashboardInputs inputsOver(const QList<Transaction> &transactions)
{
    DashboardInputs inputs;
    inputs.now = now;
    inputs.currency = QStringLiteral("INR");
    inputs.transactions = transactions;
    inputs.shownTiles = {allGlanceTiles.begin(), allGlanceTiles.end()};
    return inputs;
}

// The tile asked for must be among the shown ones, as the search result is dereferenced at once.
// The reference points into `figures` and lasts only as long as that object.
const GlanceFigure &tile(const DashboardFigures &figures, GlanceTile which)
{
    return *std::find_if(
        figures.tiles.cbegin(), figures.tiles.cend(), [&](const GlanceFigure &f) { return f.tile == which; });
}

constexpr TransactionType expense = TransactionType::expense;
constexpr TransactionType income = TransactionType::income;
constexpr TransactionType refund = TransactionType::refund;

} // namespace

// Each slot stands alone and builds its own ledger, so they can be run or reordered singly.
class TestDashboardFigures : public QObject {
    Q_OBJECT

private slots:
    void tilesSumTheirPeriods()
    {
        const QList<Transaction> transactions = ledger({
            {"2025-03-07", expense, 10000},
            {"2025-03-06", expense, 2500},
            {"2025-03-06", refund, 4000},
            {"2025-03-03", expense, 1000},
            {"2025-02-20", expense, 7000},
            {"2025-02-20", income, 900000, "salary"},
            {"2024-12-31", expense, 5000},
        });
        const DashboardFigures figures = DashboardFigures::build(inputsOver(transactions));
        // One figure for each entry of `allGlanceTiles`, which `inputsOver` shows in full.
        QCOMPARE(figures.tiles.size(), qsizetype(5));
        QCOMPARE(tile(figures, GlanceTile::today).amount, qint64(10000));
        QCOMPARE(tile(figures, GlanceTile::today).caption, QStringLiteral("1 transaction"));
        // Refunds above spending give a negative amount.
        QCOMPARE(tile(figures, GlanceTile::yesterday).amount, qint64(-1500));
        QCOMPARE(tile(figures, GlanceTile::yesterday).caption, QStringLiteral("2 transactions"));
        // 9500 in all. The February rows fall outside the month, and the refund of the 6th is
        // taken off here as well.
        QCOMPARE(tile(figures, GlanceTile::month).amount, qint64(10000 + 2500 - 4000 + 1000));
        // Income counts toward the count, not the amount.
        QCOMPARE(tile(figures, GlanceTile::year).amount, qint64(10000 + 2500 - 4000 + 1000 + 7000));
        // Six of the seven rows: the salary is counted though it adds nothing to the amount, and
        // the payment of 31 December belongs to the year before.
        QCOMPARE(tile(figures, GlanceTile::year).caption, QStringLiteral("6 transactions"));
        QCOMPARE(
            tile(figures, GlanceTile::yesterday).period, PeriodSelection::custom(QDate(2025, 3, 6), QDate(2025, 3, 6)));
    }

    void anEmptyPeriodGivesZero()
    {
        const QList<Transaction> transactions = ledger({{"2025-01-10", expense, 500}});
        DashboardInputs inputs = inputsOver(transactions);
        inputs.shownTiles = {GlanceTile::today};
        const DashboardFigures figures = DashboardFigures::build(inputs);
        QCOMPARE(figures.tiles.size(), qsizetype(1));
        QCOMPARE(figures.tiles.at(0).amount, qint64(0));
        QCOMPARE(figures.tiles.at(0).caption, QStringLiteral("0 transactions"));
        // This tells whether the ledger holds anything at all, so the January payment makes it
        // true although today and the current month are empty.
        QVERIFY(figures.hasTransactions);
        QVERIFY(figures.whereItWent.isEmpty());
    }

    void heroOfThePeriod()
    {
        const QList<Transaction> transactions = ledger({
            {"2025-03-05", income, 500000, "salary"},
            {"2025-03-04", expense, 120000},
            {"2025-03-04", refund, 20000},
            {"2025-03-03", expense, 100000, "investments"},
            {"2025-02-10", expense, 30000},
        });
        const DashboardFigures figures = DashboardFigures::build(inputsOver(transactions));
        const HeroFigures &hero = figures.hero;
        QCOMPARE(hero.title, QStringLiteral("Net cash flow · This month"));
        // Spending is 120000 less the refund of 20000. The payment in the investment category is
        // kept out of it and shown as `invested`.
        QCOMPARE(hero.income, qint64(500000));
        QCOMPARE(hero.spent, qint64(100000));
        QCOMPARE(hero.invested, qint64(100000));
        // The net does take investments off: 500000 - 100000 - 100000 = 300000. The last sparkline
        // point below leaves them in and is therefore 400000.
        QCOMPARE(hero.net, qint64(500000 + 20000 - 120000 - 100000));
        QCOMPARE(hero.statusLine, QStringLiteral("Saving · 4 transactions"));
        // Six months, the current last; investments play no part.
        QCOMPARE(hero.sparkline, (QList<double> {0, 0, 0, 0, -30000, 400000}));
        QCOMPARE(figures.trend.labels, (QStringList {"Oct", "Nov", "Dec", "Jan", "Feb", "Mar"}));
        QCOMPARE(figures.trend.spendings.last(), 100000.0);
        QCOMPARE(figures.whereItWent, (CategoryTotals {{QStringLiteral("food"), 100000}}));
    }

    // More refunds than expenses in the investment category: a negative V.
    void negativeInvestment()
    {
        const QList<Transaction> transactions = ledger({
            {"2025-03-03", expense, 10000, "investments"},
            {"2025-03-04", refund, 30000, "investments"},
        });
        const DashboardFigures figures = DashboardFigures::build(inputsOver(transactions));
        // 10000 paid less 30000 refunded. The result is not raised to zero, and the category stays
        // out of `whereItWent`.
        QCOMPARE(figures.hero.invested, qint64(-20000));
        QVERIFY(figures.whereItWent.isEmpty());
    }

    void theChosenPeriodLeavesBudgetsOnThisMonth()
    {
        const QList<Transaction> transactions = ledger({
            {"2025-03-04", expense, 45000, "food"},
            {"2025-03-04", expense, 10000, "travel"},
            {"2025-02-04", expense, 99000, "food"},
        });
        DashboardInputs inputs = inputsOver(transactions);
        // The hero follows this choice and shows February's 99000, while the budget lines go on
        // measuring March. Were they to follow it too, food would stand at 99000 of 50000.
        inputs.selection = PeriodSelection(ReportPeriod::previousMonth);
        inputs.totalBudget = Budget(QStringLiteral("w1"), QStringLiteral("total"), 100000, QStringLiteral("INR"));
        inputs.budgets = {Budget(QStringLiteral("w1"), QStringLiteral("food"), 50000, QStringLiteral("INR")),
            Budget(QStringLiteral("w1"), QStringLiteral("health"), 20000, QStringLiteral("INR"))};
        const DashboardFigures figures = DashboardFigures::build(inputs);
        QCOMPARE(figures.hero.spent, qint64(99000));
        // The total comes first, ahead of the category budgets. It covers travel, which has no
        // line of its own: 45000 + 10000 = 55000 of 100000, or 0.55. A budget without spending,
        // here health, still gets its line.
        QCOMPARE(figures.budgets,
            (QList<BudgetLine> {{"total", "Total budget", true, "₹550 / ₹1K", 0.55},
                {"food", "Food & dining", false, "₹450 / ₹500", 0.9},
                {"health", "Healthcare", false, "₹0 / ₹200", 0.0}}));
    }

    void overspendingFillsPastOne()
    {
        const QList<Transaction> transactions = ledger({{"2025-03-04", expense, 60000, "food"}});
        DashboardInputs inputs = inputsOver(transactions);
        inputs.budgets = {Budget(QStringLiteral("w1"), QStringLiteral("food"), 50000, QStringLiteral("INR"))};
        const DashboardFigures figures = DashboardFigures::build(inputs);
        // 60000 / 50000 = 1.2, so the fraction is not held at 1 and the page can tell overspending
        // from a budget just used up. `QCOMPARE` allows for rounding between two doubles.
        QCOMPARE(figures.budgets.at(0).fraction, 1.2);
    }

    // Safe to spend adds the base currency only and names the month's others.
    void otherCurrenciesAreLeftOutOfSafeToSpend()
    {
        const QList<Transaction> transactions = ledger({
            {"2025-03-04", expense, 100000, "food"},
            {"2025-03-05", expense, 900000, "food", "USD"},
            {"2025-03-06", expense, 900000, "food", "XYZ"},
            {"2025-02-05", expense, 900000, "food", "USD"},
        });
        DashboardInputs inputs = inputsOver(transactions);
        inputs.totalBudget = Budget(QStringLiteral("w1"), QStringLiteral("total"), 310000, QStringLiteral("INR"));
        const DashboardFigures figures = DashboardFigures::build(inputs);
        QVERIFY(figures.safeToSpend.has_value());
        // 310000 - 100000 = 210000. Had the 900000 in USD or XYZ been added as if it were INR, the
        // limit would be far exceeded.
        QCOMPARE(figures.safeToSpend->leftLine, QStringLiteral("₹2,100.00 left of ₹3,100.00"));
        // The two are the March payments in USD and XYZ; the one in USD from February is outside
        // the month and not counted.
        QCOMPARE(figures.safeToSpendNote,
            QStringLiteral("2 transaction(s) in other currencies are excluded until conversion is available."));
    }

    void withoutALimitThereIsNoSafeToSpend()
    {
        const QList<Transaction> transactions = ledger({{"2025-03-04", expense, 100000}});
        const DashboardFigures figures = DashboardFigures::build(inputsOver(transactions));
        // Spending alone is not enough: without a total budget there is nothing to subtract from,
        // so the value is absent rather than zero and the note stays empty.
        QVERIFY(!figures.safeToSpend.has_value());
        QCOMPARE(figures.safeToSpendNote, QString());
    }

    void greetingWalletAndPalette_data()
    {
        QTest::addColumn<qint64>("color");
        QTest::addColumn<quint32>("solid");
        QTest::addColumn<quint32>("dark");
        QTest::newRow("0") << qint64(0) << quint32(0x1D4ED8) << quint32(0x0B1B3F);
        // The color wraps around a palette of eight, 9 giving 9 - 8 = 1. For -1 the remainder in
        // C++ is -1, no usable index, so it has to be brought up to 7.
        QTest::newRow("9 gives entry 1") << qint64(9) << quint32(0x0F766E) << quint32(0x134E4A);
        QTest::newRow("-1 gives entry 7") << qint64(-1) << quint32(0x475569) << quint32(0x1E293B);
    }

    void greetingWalletAndPalette()
    {
        QFETCH(qint64, color);
        QFETCH(quint32, solid);
        QFETCH(quint32, dark);
        DashboardInputs inputs = inputsOver({});
        inputs.walletColor = color;
        inputs.walletName = QStringLiteral("Personal");
        // The space in front checks that the greeting finds the first name and not an empty word
        // before it.
        inputs.displayName = QStringLiteral(" Asha Rao");
        const DashboardFigures figures = DashboardFigures::build(inputs);
        QCOMPARE(figures.hero.solid, solid);
        QCOMPARE(figures.hero.dark, dark);
        // Noon itself already counts as afternoon.
        QCOMPARE(figures.greeting, QStringLiteral("Good afternoon, Asha"));
        // The wallet's name is wrapped in U+2068 and U+2069, so a name written right to left does
        // not disturb the word after it.
        QCOMPARE(figures.subtitle, QStringLiteral("\u2068Personal\u2069 dashboard"));
        QVERIFY(!figures.hasTransactions);
    }

    void recentAreTheFiveNewest()
    {
        // The amounts double as labels for the days. The rows are listed oldest first and `ledger`
        // turns them round, so the five kept are 6 down to 2 and the payment of 1 drops out.
        const QList<Transaction> transactions = ledger({
            {"2025-03-01", expense, 1},
            {"2025-03-02", expense, 2},
            {"2025-03-03", expense, 3},
            {"2025-03-04", expense, 4},
            {"2025-03-05", expense, 5},
            {"2025-03-06", expense, 6},
        });
        const DashboardFigures figures = DashboardFigures::build(inputsOver(transactions));
        QCOMPARE(figures.recent.size(), qsizetype(5));
        QCOMPARE(figures.recent.first().amountMinor(), qint64(6));
        QCOMPARE(figures.recent.last().amountMinor(), qint64(2));
        const QList<Transaction> three
            = ledger({{"2025-03-01", expense, 1}, {"2025-03-02", expense, 2}, {"2025-03-03", expense, 3}});
        // Fewer than five transactions give a shorter list, with no filling up.
        QCOMPARE(DashboardFigures::build(inputsOver(three)).recent.size(), qsizetype(3));
    }
};

// Runs the slots with a `QCoreApplication`, so no display is needed.
QTEST_GUILESS_MAIN(TestDashboardFigures)

#include "test_dashboard_figures.moc"
