/*
 * Exercises how the store picks the budgets that apply to a month, judges a proposed limit, and
 * orders and edits goals. Each test fills a fixture with records and preferences first and calls
 * load() after that, because the expectations rest on the store having read them. Results are read
 * back through the store's queries, while the fixture's hook and commit counters tell whether a
 * call counted as a change. Deleted records stay behind as tombstones, so some tests also look
 * into the next push.
 */
#include "support/store_fixture.h"

#include <QTest>

using namespace tallyn;
using namespace tallyn::test;

namespace {

// Only the month of these dates matters: 10 March selects the budgets of "2025-03", 10 April those
// of "2025-04".
const QDate march(2025, 3, 10);
const QDate april(2025, 4, 10);

QString march2025()
{
    return QStringLiteral("2025-03");
}

QStringList namesOf(const QList<Goal> &goals)
{
    // Keeps the order of the goals, so comparing the names also checks the sorting.
    QStringList names;
    for (const Goal &goal : goals)
        names.append(goal.name());
    return names;
}

} // namespace

// Qt Test runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// it is named after. No state passes between tests, since each builds its own fixture.
class TestFinanceStoreBudgets : public QObject {
    Q_OBJECT

private slots:
    void aOneMonthBudgetWinsInItsMonth()
    {
        StoreFixture f;
        // The one-month budget is stored first: the order in the list must not matter.
        f.store({wallet("w1"), wallet("w2", "Card", "INR", 1)}, {},
            {budget("w1", "food", 8000, march2025()), budget("w1", "food", 5000), budget("w1", "travel", 3000),
                budget("w2", "shopping", 900, march2025()), budget("w1", "health", 700, march2025(), true),
                budget("w1", "total", 20000, QStringLiteral("2025-04"))});
        // Must be set before load(). The budget queries take no wallet and answer for the active
        // one, which is why w2's budget stays out of the results below.
        f.preferences.setText(QStringLiteral("tallyn.activeWallet"), QStringLiteral("w1"));
        FinanceStore &store = f.load();

        QCOMPARE(store.budgetForIn(QStringLiteral("food"), march)->monthlyLimitMinor(), 8000);
        QCOMPARE(store.monthOnlyBudget(QStringLiteral("food"), march)->monthlyLimitMinor(), 8000);
        QCOMPARE(store.budgetForIn(QStringLiteral("food"), april)->monthlyLimitMinor(), 5000);
        QCOMPARE(store.monthOnlyBudget(QStringLiteral("food"), april), std::nullopt);
        // Another wallet's budget and a tombstone never take effect.
        QCOMPARE(store.budgetForIn(QStringLiteral("shopping"), march), std::nullopt);
        QCOMPARE(store.budgetForIn(QStringLiteral("health"), march), std::nullopt);

        QCOMPARE(store.budgetsIn(march).size(), 2);
        QCOMPARE(store.budgetsIn(march)[0].categoryId(), QStringLiteral("food"));
        QCOMPARE(store.budgetsIn(march)[1].categoryId(), QStringLiteral("travel"));
        // 8000 for food plus 3000 for travel. In March the one-month 8000 replaces the repeating
        // 5000 and is not added to it.
        QCOMPARE(store.allocatedIn(march), 11000);
        QCOMPARE(store.totalBudgetIn(march), std::nullopt);
        QCOMPARE(store.totalBudgetIn(april)->monthlyLimitMinor(), 20000);
        QCOMPARE(store.monthOnlyBudget(QStringLiteral("total"), april)->monthlyLimitMinor(), 20000);
        // The total is stored like a category budget under the id "total", but the category lookup
        // does not return it, so it cannot be counted as a category.
        QCOMPARE(store.budgetForIn(QStringLiteral("total"), april), std::nullopt);
        // The current month comes from the clock: 15 March 2025.
        QCOMPARE(store.budgets().size(), 2);
        QCOMPARE(store.totalBudget(), std::nullopt);
    }

    void setBudgetReplacesInPlaceAndDeletesWithZero()
    {
        StoreFixture f;
        f.store({wallet("w1")}, {}, {budget("w1", "food", 4000), budget("w1", "travel", 3000)});
        FinanceStore &store = f.load();

        // Zero means removal, and there is no groceries budget to remove: no tombstone is made,
        // nothing is written and the hook stays quiet.
        store.setBudget(budget("w1", "groceries", 0));
        QCOMPARE(f.commitsSinceLastAsked(), 0);
        QCOMPARE(f.hookCalls, 0);

        store.setBudget(budget("w1", "food", 0));
        QCOMPARE(f.commitsSinceLastAsked(), 1);
        QCOMPARE(f.hookCalls, 1);
        QCOMPARE(store.budgetsIn(march).size(), 1);
        const JsonArray pushed = store.buildPush().body()[u"budgets"].toArray();
        QCOMPARE(pushed.size(), size_t(1));
        QCOMPARE(pushed[0].toObject()[u"id"], JsonValue(QStringLiteral("w1:food")));
        QCOMPARE(pushed[0].toObject()[u"deleted"], JsonValue(true));
        // The tombstone keeps the limit the budget had, 4000, not the zero that asked for the
        // removal.
        QCOMPARE(pushed[0].toObject()[u"monthlyLimitMinor"], JsonValue(qint64(4000)));

        // Set again over the tombstone: still one record per derived id, in its place.
        store.setBudget(budget("w1", "food", 6000, std::nullopt, true, "INR", std::nullopt));
        // The record passed in was marked deleted and had no update time. The store takes neither
        // from it: the saved budget is live and carries a fresh stamp.
        const QList<Budget> effective = store.budgetsIn(march);
        QCOMPARE(effective.size(), 2);
        QCOMPARE(effective[0].categoryId(), QStringLiteral("food"));
        QCOMPARE(effective[0].monthlyLimitMinor(), 6000);
        QVERIFY(!effective[0].deleted());
        QVERIFY(effective[0].updatedAt() > at("2025-03-15T00:00:00Z"));
        QCOMPARE(store.buildPush().body()[u"budgets"].toArray().size(), size_t(1));
    }

    void budgetProblem_data()
    {
        QTest::addColumn<QString>("travel");
        QTest::addColumn<QString>("category");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<QString>("problem");
        // A null string stands for "no problem"; the test turns an empty optional into the same
        // value before comparing.
        const QString none;
        QTest::newRow("fits") << "3000"
                              << "food" << qint64(3000) << none;
        QTest::newRow("removal is never a problem") << "3000"
                                                    << "food" << qint64(0) << none;
        // The category's own old limit does not count against it: 10000 less travel's 3000 leaves
        // 7000 for food, whose present 4000 is being replaced. So 7001 is one too many.
        QTest::newRow("past the total") << "3000"
                                        << "food" << qint64(7001)
                                        << "That would take the category budgets past your total budget of ₹100.00. "
                                           "You can give this category up to ₹70.00.";
        // Food's 4000 and March's travel 3000 make 7000, so a total of 6999 is too low and 7000,
        // in the next row, just fits.
        QTest::newRow("total below the categories") << "3000"
                                                    << "total" << qint64(6999)
                                                    << "Your category budgets already add up to ₹70.00. Lower some of "
                                                       "them first, or choose at least that much.";
        QTest::newRow("total exactly the categories") << "3000"
                                                      << "total" << qint64(7000) << none;
        // 4000 and 6000 use up the whole 10000. With no room left the message names no amount to
        // choose.
        QTest::newRow("total already given away")
            << "6000"
            << "groceries" << qint64(1) << "Your total budget of ₹100.00 is already fully given to other categories.";
    }
    void budgetProblem()
    {
        QFETCH(QString, travel);
        QFETCH(QString, category);
        QFETCH(qint64, limit);
        QFETCH(QString, problem);
        StoreFixture f;
        f.store({wallet("w1")}, {},
            {budget("w1", "total", 10000), budget("w1", "food", 4000),
                budget("w1", "travel", travel.toLongLong(), march2025())});
        FinanceStore &store = f.load();
        QCOMPARE(store.budgetProblem(category, limit, march).value_or(QString()), problem);
    }

    // A category limit is measured only against a total; with none set, even 999999 passes.
    void withoutATotalNoCategoryLimitIsAProblem()
    {
        StoreFixture f;
        f.store({wallet("w1")}, {}, {budget("w1", "food", 4000)});
        FinanceStore &store = f.load();
        QCOMPARE(store.budgetProblem(QStringLiteral("travel"), 999999, march), std::nullopt);
    }

    void goalsSortUnfinishedThenByDateThenByName()
    {
        StoreFixture f;
        f.store({wallet("w1"), wallet("w2", "Card", "INR", 1)}, {}, {},
            {goal("g1", "w1", "Done early", 100, 100, QDate(2025, 1, 1)), goal("g2", "w1", "car", 100, 0),
                goal("g3", "w1", "Bike", 100, 50), goal("g4", "w1", "House", 100, 10, QDate(2030, 1, 1)),
                goal("g5", "w1", "Trip", 100, 10, QDate(2026, 1, 1)), goal("g6", "w1", "Done", 100, 150),
                goal("g7", "w2", "Elsewhere", 100, 0), goal("g8", "w1", "Gone", 100, 0, std::nullopt, true)});
        f.preferences.setText(QStringLiteral("tallyn.activeWallet"), QStringLiteral("w1"));
        FinanceStore &store = f.load();
        // Dated goals come before undated ones in both groups: Trip (2026) and House (2030)
        // precede Bike and car, and among the finished "Done early" precedes "Done", although by
        // name alone it would follow.
        QCOMPARE(namesOf(store.goals()), QStringList({"Trip", "House", "Bike", "car", "Done early", "Done"}));
        // Lookup by id reaches into wallets that are not active, but does not find tombstones.
        QCOMPARE(store.goalById(QStringLiteral("g7"))->name(), QStringLiteral("Elsewhere"));
        QCOMPARE(store.goalById(QStringLiteral("g8")), std::nullopt);
    }

    void saveDeleteAndAddToGoals()
    {
        StoreFixture f;
        f.store({wallet("w1")}, {}, {}, {goal("g1", "w1", "Bike", 1000, 300)});
        FinanceStore &store = f.load();

        store.addToGoal(QStringLiteral("g1"), 0);
        store.addToGoal(QStringLiteral("unknown"), 100);
        store.deleteGoal(QStringLiteral("unknown"));
        QCOMPARE(f.commitsSinceLastAsked(), 0);
        QCOMPARE(f.hookCalls, 0);

        // Taking 500 from a saved 300 stops at 0. There is no such stop at the top: 2500 is
        // accepted for a target of 1000.
        store.addToGoal(QStringLiteral("g1"), -500);
        QCOMPARE(store.goalById(QStringLiteral("g1"))->savedMinor(), 0);
        store.addToGoal(QStringLiteral("g1"), 2500);
        QCOMPARE(store.goalById(QStringLiteral("g1"))->savedMinor(), 2500);
        QCOMPARE(f.hookCalls, 2);

        // Undo of a deletion saves the goal as it was: same id, same place.
        const Goal before = *store.goalById(QStringLiteral("g1"));
        store.deleteGoal(QStringLiteral("g1"));
        QVERIFY(store.goals().isEmpty());
        store.addToGoal(QStringLiteral("g1"), 100);
        store.deleteGoal(QStringLiteral("g1"));
        // The two calls just above met a tombstone and did nothing, so only the first deletion was
        // added to the two earlier changes.
        QCOMPARE(f.hookCalls, 3);
        store.saveGoal(before);
        QCOMPARE(store.goals().size(), 1);
        QCOMPARE(store.goals().first().savedMinor(), 2500);
        // The restored goal took over its tombstone; a second record under the same id would make
        // this 2.
        QCOMPARE(store.buildPush().body()[u"goals"].toArray().size(), size_t(1));

        store.saveGoal(goal("g2", "w1", "New"));
        // Bike has passed its target, so the unfinished new goal comes first.
        QCOMPARE(namesOf(store.goals()), QStringList({"New", "Bike"}));
        QVERIFY(store.goalById(QStringLiteral("g2"))->updatedAt() > before.updatedAt());
    }
};

// Runs the tests under QCoreApplication, with no display needed. The .moc include has to follow
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestFinanceStoreBudgets)
#include "test_finance_store_budgets.moc"
