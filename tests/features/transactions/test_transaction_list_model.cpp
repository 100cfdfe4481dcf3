/*
 * Drives the transactions page's controller against a real store and watches what its models tell
 * a view. A ContextRig supplies the program and its clock, and Page adds a rupee wallet, the
 * controller and shortcuts for filling the store. A test fills the store, opens the page, then
 * changes the store or the filters and compares the rows read through the model's roles. Signal
 * spies count insertions, removals and changes along the way, because a list that is right in the
 * end but was reset would still lose the view's place. The summary panel's figures and category
 * rows are checked in the same way.
 */
#include "features/transactions/transaction_row.h"
#include "features/transactions/transactions_list_controller.h"
#include "support/await_task.h"
#include "support/context_rig.h"
#include "transactions_fixture.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace tallyn;
using namespace tallyn::test;

// Runs in Europe/Berlin; the rig's clock stands at Friday 7 March 2025, noon.
namespace {

using Kind = TransactionListModel::Kind;

// Every row as the view reads it: "day Today", "tx Cafe −₹10.00" (with
// " first" for the first of its day and " receipt" with a receipt mark) and
// "total 1 transaction −₹10.00".
QStringList rowsOf(const TransactionListModel &model)
{
    QStringList rows;
    for (int i = 0; i < model.rowCount(); ++i) {
        const QModelIndex index = model.index(i);
        // The kind decides which other roles are read: a heading has a label, a transaction a
        // TransactionRow and the mark of its day, a total its detail and net.
        switch (Kind(model.data(index, TransactionListModel::KindRole).toInt())) {
        case Kind::Day:
            rows << QStringLiteral("day ") + model.data(index, TransactionListModel::LabelRole).toString();
            break;
        case Kind::Transaction: {
            const auto row = model.data(index, TransactionListModel::RowRole).value<TransactionRow>();
            rows << QStringLiteral("tx ") + row.payee + u' ' + row.amount
                    + (model.data(index, TransactionListModel::FirstOfDayRole).toBool() ? QStringLiteral(" first")
                                                                                        : QString())
                    + (row.hasReceipt ? QStringLiteral(" receipt") : QString());
            break;
        }
        case Kind::Total:
            rows << QStringLiteral("total ") + model.data(index, TransactionListModel::TotalDetailRole).toString()
                    + u' ' + model.data(index, TransactionListModel::TotalNetRole).toString();
            break;
        }
    }
    return rows;
}

// Ties one controller to the rig it is given by reference. The rig must outlive the page, so each
// test declares the rig first: locals are destroyed in reverse order, and the controller goes
// before the context it points to.
struct Page {
    explicit Page(ContextRig &rig) : rig(rig), controller(&rig.context())
    {
        // The wallet is added when the controller already exists, but before start(). Its
        // identifier is kept because add() puts the entries into it.
        wallet = store().addWallet(QStringLiteral("Cash"), QStringLiteral("INR")).id();
    }

    FinanceStore &store() { return *rig.program->store; }
    // Puts the entry into this page's wallet whatever wallet it named, and returns the record as
    // it was added, so that a test can edit, delete or restore it later.
    Transaction add(Entry e)
    {
        e.wallet = wallet;
        const Transaction t = entry(e);
        store().addTransaction(t);
        return t;
    }
    // Separate from the constructor, so that a test can first fill the store, attach spies or set
    // initial filters.
    void open() { controller.start(); }

    ContextRig &rig;
    TransactionsListController controller;
    QString wallet;
};

} // namespace

class TestTransactionListModel : public QObject {
    Q_OBJECT

private slots:
    void rowsAndTheirTexts()
    {
        ContextRig rig;
        Page page(rig);
        page.add({.amount = 45000, .when = at(2025, 3, 7, 9), .payee = "Dosa Point"});
        page.add({.type = TransactionType::refund, .amount = 20000, .when = at(2025, 3, 7, 8), .payee = "Shop"});
        page.add({.type = TransactionType::income,
            .amount = 100000,
            .category = "salary",
            .when = at(2025, 3, 6, 23, 30),
            .payee = "Acme"});
        page.add({.amount = 50000, .when = at(2025, 3, 1), .payee = "Grocer"});
        page.open();
        // 450.00 spent less 200.00 refunded gives the first day's net of minus 250.00. The salary
        // of 6 March is told as "in" and leaves that day's net at zero.
        QCOMPARE(rowsOf(*page.controller.model()),
            QStringList({"day Today", "tx Dosa Point \u2212\u20B9450.00 first", "tx Shop +\u20B9200.00",
                "total 2 transactions \u2212\u20B9250.00", "day Yesterday", "tx Acme +\u20B91,000.00 first",
                "total 1 transaction \u00B7 +\u20B91,000.00 in \u20B90.00", "day Saturday, March 1, 2025",
                "tx Grocer \u2212\u20B9500.00 first", "total 1 transaction \u2212\u20B9500.00"}));
        // Row 3 is the total of today and row 6 that of yesterday. Only the first has a net below
        // zero, so only it is marked as spending.
        const QModelIndex total = page.controller.model()->index(3);
        QVERIFY(page.controller.model()->data(total, TransactionListModel::TotalSpendingRole).toBool());
        QVERIFY(!page.controller.model()
                     ->data(page.controller.model()->index(6), TransactionListModel::TotalSpendingRole)
                     .toBool());
        QVERIFY(!page.controller.filtersOn());
        // Without a filter the line above the list stays empty; the day totals say enough.
        QCOMPARE(page.controller.totalsLine(), QString());
    }

    // Store changes reach the view as rows inserted, removed and changed,
    // never as a reset; Undo puts a row back where it was.
    void storeChangesAreRowDiffs()
    {
        ContextRig rig;
        Page page(rig);
        const Transaction lunch = page.add({.amount = 30000, .when = at(2025, 3, 7, 11), .payee = "Lunch"});
        page.add({.amount = 10000, .when = at(2025, 3, 7, 9), .payee = "Tea"});
        page.add({.amount = 50000, .when = at(2025, 3, 5), .payee = "Books"});
        TransactionListModel &model = *page.controller.model();
        // The tester follows each signal of the model and fails the test when rows and signals do
        // not agree, such as a count that changes outside an insertion.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(&model, &QAbstractItemModel::modelAboutToBeReset);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        // The spies are attached before the page opens, so the first fill is counted too. Its
        // seven rows, four for today and three for 5 March, arrive as one insertion.
        page.open();
        const QStringList opened = rowsOf(model);
        QCOMPARE(opened.size(), 7);
        QCOMPARE(inserted.size(), 1);

        // A new first row of today: one row in, the old first loses its mark,
        // the day's total changes.
        inserted.clear();
        changed.clear();
        page.add({.amount = 5000, .when = at(2025, 3, 7, 11, 30), .payee = "Snack"});
        QCOMPARE(inserted.size(), 1);
        // Arguments 1 and 2 of rowsInserted are the first and last row. Both are 1: the snack goes
        // right below the heading, and the heading itself stays.
        QCOMPARE(inserted.first().at(1).toInt(), 1);
        QCOMPARE(inserted.first().at(2).toInt(), 1);
        QCOMPARE(rowsOf(model).mid(0, 5),
            QStringList({"day Today", "tx Snack \u2212\u20B950.00 first", "tx Lunch \u2212\u20B9300.00",
                "tx Tea \u2212\u20B9100.00", "total 3 transactions \u2212\u20B9450.00"}));
        // The two changes are Lunch, which is no longer the first of its day, and the total, which
        // goes from 400.00 to 450.00. Tea is not touched.
        QCOMPARE(changed.size(), 2);

        // An edit changes its row and its day's total in place.
        changed.clear();
        // Only the amount changes and the time stays, so Lunch keeps row 2, below the heading and
        // the snack.
        page.store().updateTransaction(lunch.copyWith(lunch.occurredAt(), {.amountMinor = 35000}));
        QCOMPARE(changed.size(), 2);
        QCOMPARE(changed.first().at(0).value<QModelIndex>().row(), 2);
        QCOMPARE(rowsOf(model).at(2), QStringLiteral("tx Lunch \u2212\u20B9350.00"));

        // Delete and Undo: the row goes and comes back to the same place.
        const QStringList beforeDelete = rowsOf(model);
        removed.clear();
        inserted.clear();
        page.store().deleteTransaction(lunch.id());
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed.first().at(1).toInt(), 2);
        QCOMPARE(rowsOf(model).size(), beforeDelete.size() - 1);
        // The lunch passed in still carries the first amount of 300.00, while the rows noted
        // before the deletion show 350.00. The comparison therefore expects the record back as it
        // was last stored.
        page.store().restoreTransaction(lunch);
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(inserted.first().at(1).toInt(), 2);
        QCOMPARE(rowsOf(model), beforeDelete);

        // The last of a day takes its heading and total along.
        removed.clear();
        // The oldest record comes last in the store's list, which here is Books, alone on its day.
        const Transaction books = page.store().transactions().last();
        page.store().deleteTransaction(books.id());
        QCOMPARE(removed.size(), 1);
        // One removal covers heading, transaction and total together. Three separate ones would
        // let the view show a heading with nothing below it for a moment.
        QCOMPARE(removed.first().at(2).toInt() - removed.first().at(1).toInt() + 1, 3);

        // Another wallet: everything goes and the other wallet's rows come.
        page.store().addWallet(QStringLiteral("Travel"), QStringLiteral("USD"));
        // Adding a wallet also makes it the one the page shows, so the list is empty without a
        // further call.
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(page.controller.emptyText(), TransactionsListController::noTransactionsText);
        QCOMPARE(resets.size(), 0);
    }

    void filtersAndTheirTexts()
    {
        ContextRig rig;
        Page page(rig);
        page.add({.amount = 50000, .when = at(2025, 3, 6), .payee = "Dinner"});
        page.add({.type = TransactionType::refund, .amount = 20000, .when = at(2025, 3, 5), .payee = "Dinner refund"});
        page.add({.amount = 100000, .category = "investments", .when = at(2025, 3, 4), .payee = "Fund"});
        page.add({.amount = 70000, .category = "transport", .when = at(2025, 2, 20), .payee = "Train"});
        page.open();
        TransactionsListController &c = page.controller;
        QSignalSpy resets(c.model(), &QAbstractItemModel::modelAboutToBeReset);

        // The train of 20 February drops out. Of the rest, 500.00 less the refund of 200.00 is
        // spent and the fund's 1,000.00 counts as saved.
        c.setPeriod(PeriodValue(PeriodSelection(ReportPeriod::thisMonth)));
        QVERIFY(c.filtersOn());
        QCOMPARE(c.periodTitle(), QStringLiteral("This month"));
        QCOMPARE(
            c.totalsLine(), QStringLiteral("3 transactions \u00B7 Spent \u20B9300.00 \u00B7 Saved \u20B91,000.00"));

        // The filters add up: the period stays, and within it only Dinner and its refund are food.
        // One category lends the chip its own name and icon; a second turns both into the general
        // ones.
        c.toggleCategory(QStringLiteral("food"));
        QCOMPARE(c.categoryLabel(), QStringLiteral("Food & dining"));
        QCOMPARE(c.categoryIcon(), QStringLiteral("restaurant"));
        QCOMPARE(c.totalsLine(), QStringLiteral("2 transactions \u00B7 Spent \u20B9300.00"));
        c.toggleCategory(QStringLiteral("transport"));
        QCOMPARE(c.categoryLabel(), QStringLiteral("2 categories"));
        QCOMPARE(c.categoryIcon(), QStringLiteral("category_outlined"));
        QCOMPARE(c.categoryIds(), QStringList({"food", "transport"}));
        QCOMPARE(c.scope(), QStringLiteral("This month \u00B7 2 categories"));

        c.setType(QStringLiteral("refund"));
        c.setQuery(QStringLiteral("zzz"));
        // With a filter on, an empty list gets the "no match" text and the offer to clear the
        // filters, not the text of a wallet without transactions. The totals line is empty as
        // well, although filters are on.
        QVERIFY(c.nothingShown());
        QCOMPARE(c.model()->rowCount(), 0);
        QCOMPARE(c.emptyText(), TransactionsListController::noMatchText);
        QVERIFY(c.offerClearFilters());
        QCOMPARE(c.totalsLine(), QString());

        c.clearFilters();
        QVERIFY(!c.filtersOn());
        QCOMPARE(c.type(), QStringLiteral("all"));
        // Four entries on four different days: each card has a heading, one transaction and a
        // total.
        QCOMPARE(c.model()->rowCount(), 4 * 3);
        // A page 999 wide gets no summary panel and one 1000 wide does, so the limit itself
        // already counts as wide enough.
        QCOMPARE(c.summaryPanelWidth(999), 0.0);
        QCOMPARE(c.summaryPanelWidth(1000), 340.0);
        QCOMPARE(c.summaryPanelWidth(1500), 420.0);
        QCOMPARE(resets.size(), 0);

        const SummaryPanelTexts summary = c.summary();
        // Spent is 500.00 less 200.00 plus 700.00 for the train, 1,000.00 in all, divided by the
        // days that have transactions. The fund's day is among the four although nothing was spent
        // on it.
        QCOMPARE(summary.countLine, QStringLiteral("4 transactions on 4 days \u00B7 about \u20B9250.00 spent a day"));
    }

    // A filter change that scatters its changes over hundreds of places is
    // told without a reset: the rows at the top keep their places (their
    // persistent indexes follow them) and the rows further down are the same
    // as row by row, both ways.
    void scatteredFilterChangeKeepsTheTopRows()
    {
        ContextRig rig;
        Page page(rig);
        QList<Transaction> added;
        // The times go down minute by minute from 23:59 to 14:00, so all 600 entries share one day
        // and P0 is the newest. Food and transport alternate, so filtering by one of them takes
        // out every other row, 300 separate places.
        for (int i = 0; i < 600; ++i) {
            added << entry({.category = i % 2 ? QStringLiteral("transport") : QStringLiteral("food"),
                .when = at(2025, 3, 6, 23 - i / 60, 59 - i % 60),
                .payee = QStringLiteral("P%1").arg(i),
                .wallet = page.wallet});
        }
        page.store().addTransactions(added);
        page.open();
        TransactionsListController &c = page.controller;
        QAbstractItemModelTester tester(c.model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(c.model(), &QAbstractItemModel::modelAboutToBeReset);
        QSignalSpy removed(c.model(), &QAbstractItemModel::rowsRemoved);
        const QStringList everything = rowsOf(*c.model());
        // A persistent index follows its row only if the model tells its moves properly. Rows 1
        // and 3 are P0 and P2, with P1, which the filter removes, between them.
        const QPersistentModelIndex heading(c.model()->index(0));
        const QPersistentModelIndex first(c.model()->index(1));
        const QPersistentModelIndex third(c.model()->index(3));

        c.toggleCategory(QStringLiteral("food"));
        QCOMPARE(resets.size(), 0);
        QCOMPARE(heading.row(), 0);
        QCOMPARE(first.row(), 1);
        QCOMPARE(third.row(), 2);
        const QStringList foodOnly = rowsOf(*c.model());
        QCOMPARE(foodOnly.size(), 1 + 300 + 1);
        // The blank after "P1" keeps P10 and its like from matching.
        QVERIFY(foodOnly.filter(QStringLiteral("tx P1 ")).isEmpty());
        QCOMPARE(foodOnly.at(1), QStringLiteral("tx P0 \u2212\u20B910.00 first"));
        QCOMPARE(foodOnly.at(2), QStringLiteral("tx P2 \u2212\u20B910.00"));
        // Row n of the filtered list is P(2n - 2), so row 300 is P598, the last even entry. The
        // checks at rows 1, 2 and 300 cover both the top and the far end.
        QCOMPARE(foodOnly.at(300), QStringLiteral("tx P598 \u2212\u20B910.00"));
        QCOMPARE(foodOnly.last(), QStringLiteral("total 300 transactions \u2212\u20B93,000.00"));

        c.clearCategories();
        QCOMPARE(resets.size(), 0);
        QCOMPARE(first.row(), 1);
        QCOMPARE(third.row(), 3);
        QCOMPARE(rowsOf(*c.model()), everything);

        // A store change after it is told row by row as ever.
        c.toggleCategory(QStringLiteral("food"));
        // The filter changes removed rows too, so the spy is emptied before the single deletion is
        // counted.
        removed.clear();
        page.store().deleteTransaction(added.first().id());
        QCOMPARE(resets.size(), 0);
        QCOMPARE(removed.size(), 1);
        // P0 was the first of the day, so its removal passes the mark on to P2.
        QCOMPARE(rowsOf(*c.model()).at(1), QStringLiteral("tx P2 \u2212\u20B910.00 first"));
    }

    // While the panel shows the summary, a keystroke tells it only what
    // changed: an equal summary is not told again, and the categories keep
    // their rows while their figures change.
    void shownSummaryIsToldOnlyWhenItChanges()
    {
        ContextRig rig;
        Page page(rig);
        page.add({.amount = 50000, .when = at(2025, 3, 6, 20), .payee = "Dinner"});
        page.add({.amount = 30000, .when = at(2025, 3, 6, 13), .payee = "Lunch"});
        page.add({.amount = 20000, .category = "transport", .when = at(2025, 3, 5), .payee = "Train"});
        page.add({.amount = 10000, .category = "shopping", .when = at(2025, 3, 4), .payee = "Books"});
        page.open();
        TransactionsListController &c = page.controller;
        // From here on the controller keeps the summary and its category rows up to date; the
        // spies below are attached after this first fill, so they count later changes only.
        c.setSummaryShown(true);
        SummaryCategoriesModel &categories = *c.summaryCategories();
        QAbstractItemModelTester tester(&categories, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Reads the model anew at each call. The tester, the spies and this reader all hold on to
        // the same model, so the controller must keep it and change its rows.
        const auto rows = [&] {
            QStringList shown;
            for (int i = 0; i < categories.rowCount(); ++i) {
                const QModelIndex index = categories.index(i);
                shown << categories.data(index, SummaryCategoriesModel::CategoryIdRole).toString() + u' '
                        + categories.data(index, SummaryCategoriesModel::AmountRole).toString();
            }
            return shown;
        };
        QCOMPARE(rows(), QStringList({"food ₹800.00", "transport ₹200.00", "shopping ₹100.00"}));
        QSignalSpy summaryChanges(&c, &TransactionsListController::summaryChanged);
        QSignalSpy resets(&categories, &QAbstractItemModel::modelAboutToBeReset);
        QSignalSpy inserted(&categories, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&categories, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(&categories, &QAbstractItemModel::dataChanged);

        // "n" still shows everything (the categories' labels match), so the
        // summary is as it was.
        c.setQuery(QStringLiteral("n"));
        QCOMPARE(c.scope(), QStringLiteral("All time · \"n\""));
        QCOMPARE(summaryChanges.size(), 0);
        QCOMPARE(changed.size(), 0);

        // "nn" leaves only the dinner: the food row changes in place and the
        // rows below it go.
        c.setQuery(QStringLiteral("nn"));
        QCOMPARE(rows(), QStringList({"food ₹500.00"}));
        QCOMPARE(summaryChanges.size(), 1);
        // Food goes from 800.00 to 500.00 in its row, and the two categories below it leave in one
        // removal.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().at(0).value<QModelIndex>().row(), 0);
        QCOMPARE(removed.size(), 1);
        QCOMPARE(c.summary().countLine, QStringLiteral("1 transaction on 1 day · about ₹500.00 spent a day"));

        // "tr" and "tra" show the train alone.
        c.setQuery(QStringLiteral("tr"));
        QCOMPARE(rows(), QStringList({"transport ₹200.00"}));
        QCOMPARE(summaryChanges.size(), 2);
        // The only row turns from food into transport by a change in place. It cannot have been
        // replaced by a new row, as the spy for insertions counts just one at the end, and that
        // one belongs to the cleared query.
        QCOMPARE(changed.size(), 2);
        c.setQuery(QStringLiteral("tra"));
        // The same train is shown as for "tr", so neither the summary nor the categories have
        // anything to tell.
        QCOMPARE(summaryChanges.size(), 2);
        QCOMPARE(changed.size(), 2);

        c.setQuery(QString());
        QCOMPARE(rows(), QStringList({"food ₹800.00", "transport ₹200.00", "shopping ₹100.00"}));
        // Two rows come back below the first in a single insertion.
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(resets.size(), 0);
        // With the query gone the shown transactions are those of the store, so a summary worked
        // out directly from the store must equal the one reached through all the steps.
        QCOMPARE(c.summary(),
            summaryPanelTexts(summarizeShown(page.store().transactions(), QStringLiteral("INR"), local(2025, 3, 7, 12)),
                QStringLiteral("INR")));
    }

    // The panel's figures, summed from the list's own entries, stay those
    // of the shown transactions through store changes: a new currency, a
    // category the table does not know, an edit and a removal.
    void shownSummaryFollowsTheStore()
    {
        ContextRig rig;
        Page page(rig);
        page.add({.amount = 50000, .when = at(2025, 3, 6, 20), .payee = "Dinner"});
        const Transaction train
            = page.add({.amount = 20000, .category = "transport", .when = at(2025, 3, 5), .payee = "Train"});
        page.open();
        TransactionsListController &c = page.controller;
        c.setSummaryShown(true);
        // Works the summary out afresh from the store, without the controller's filters. It can
        // stand for the panel only while the page shows everything in the wallet.
        const auto expected = [&] {
            return summaryPanelTexts(
                summarizeShown(page.store().transactions(), QStringLiteral("INR"), local(2025, 3, 7, 12)),
                QStringLiteral("INR"));
        };
        QCOMPARE(c.summary(), expected());

        // The hotel opens a currency that the wallet does not sum, the kiln has an unknown
        // category, and the train's new amount makes it the largest rupee expense.
        page.add({.amount = 90000, .when = at(2025, 3, 7, 9), .payee = "Hotel", .currency = "USD"});
        page.add({.amount = 70000, .category = "pottery", .when = at(2025, 3, 4), .payee = "Kiln"});
        page.store().updateTransaction(train.copyWith(train.occurredAt(), {.amountMinor = 80000}));
        QCOMPARE(c.summary(), expected());
        // The train leads with 800.00, as the hotel's 900.00 are dollars. U+2068 and U+2069
        // isolate the payee's text direction, so a name written from right to left cannot reorder
        // the amount and date after it.
        QCOMPARE(c.summary().biggestLine, QStringLiteral("\u2068Train\u2069 \u00B7 \u20B9800.00 \u00B7 Mar 5"));
        // 500.00, 800.00 and 700.00 rupees over four days make 500.00 a day. The hotel adds its
        // day and its count, but no amount.
        QCOMPARE(
            c.summary().countLine, QStringLiteral("4 transactions on 4 days \u00B7 about \u20B9500.00 spent a day"));

        page.store().deleteTransaction(train.id());
        // The letter "i" matches all three that are left: Dinner and Kiln by payee, Hotel by its
        // category's label. So expected(), which knows no query, still describes what is shown,
        // while the filter makes the totals line appear.
        c.setQuery(QStringLiteral("i"));
        QCOMPARE(c.summary(), expected());
        QCOMPARE(c.summary().spent, QStringLiteral("\u20B91,200.00"));
        QCOMPARE(c.totalsLine(), QStringLiteral("3 transactions \u00B7 Spent \u20B91,200.00"));
    }

    // The initial category and period are taken at first use; "Clear filters"
    // goes back to all time, and later changes of the initial values do not
    // count.
    void initialFiltersAreReadOnce()
    {
        ContextRig rig;
        Page page(rig);
        page.add({.amount = 50000, .when = at(2025, 3, 6), .payee = "Dinner"});
        page.add({.amount = 80000, .category = "investments", .when = at(2025, 3, 6, 10), .payee = "Fund"});
        page.add({.amount = 90000, .category = "investments", .when = at(2025, 1, 6), .payee = "Old fund"});
        TransactionsListController &c = page.controller;
        // The order is the one QML uses: classBegin() before the properties are set,
        // componentComplete() after. The page is opened in between, and the initial values must
        // count from that first use.
        c.classBegin();
        c.setProperty("initialCategoryId", QStringLiteral("investments"));
        c.setProperty("initialPeriod",
            QVariant::fromValue(PeriodValue(PeriodSelection::custom(QDate(2025, 3, 6), QDate(2025, 3, 6)))));
        page.open();
        c.componentComplete();
        // The category keeps Dinner out and the one-day period keeps the old fund out. Money
        // invested is not spending, so the day's net is zero.
        QCOMPARE(rowsOf(*c.model()),
            QStringList({"day Yesterday", "tx Fund \u2212\u20B9800.00 first",
                "total 1 transaction \u00B7 \u20B9800.00 invested \u20B90.00"}));
        QCOMPARE(c.periodTitle(), QStringLiteral("6 Mar 2025"));
        // If the initial category were read again, the cleared list would show Dinner alone. It
        // has to show everything instead.
        c.setProperty("initialCategoryId", QStringLiteral("food"));
        c.clearFilters();
        // Three transactions, and a heading and a total for each of two days.
        QCOMPARE(c.model()->rowCount(), 3 + 2 * 2);
        QCOMPARE(c.periodTitle(), QStringLiteral("All time"));
    }

    // A hidden page does not follow the store; shown again, it catches up
    // with a diff.
    void hiddenPageCatchesUpWhenShown()
    {
        ContextRig rig;
        Page page(rig);
        page.add({.when = at(2025, 3, 6), .payee = "Old"});
        page.open();
        QSignalSpy inserted(page.controller.model(), &QAbstractItemModel::rowsInserted);
        page.controller.setActive(false);
        page.add({.when = at(2025, 3, 7), .payee = "New"});
        // While the page is inactive the model must stay as it was: no insertion, and still the
        // heading, transaction and total of the old entry.
        QCOMPARE(inserted.size(), 0);
        QCOMPARE(page.controller.model()->rowCount(), 3);
        page.controller.setActive(true);
        // The new entry opens a day of its own at the top, so its heading, transaction and total
        // arrive together in one insertion.
        QCOMPARE(inserted.size(), 1);
        QCOMPARE(page.controller.model()->rowCount(), 6);
    }

    void receiptMarksFollowTheReceipts()
    {
        ContextRig rig;
        Page page(rig);
        const Transaction t = page.add({.when = at(2025, 3, 6), .payee = "Shop"});
        page.open();
        QSignalSpy changed(page.controller.model(), &QAbstractItemModel::dataChanged);
        // Saving runs as a task, so the test waits for its result before it looks at the row. No
        // transaction is changed here; the mark has to come from the receipts alone.
        QVERIFY(await(rig.receipts.save(t.id(), QByteArray("jpeg"))));
        QVERIFY(!changed.isEmpty());
        QCOMPARE(rowsOf(*page.controller.model()).at(1), QStringLiteral("tx Shop \u2212\u20B910.00 first receipt"));
    }
};

// Unlike the guiless main, this one creates the application object that fits the Qt modules linked
// in, up to a GUI application.
QTEST_MAIN(TestTransactionListModel)

#include "test_transaction_list_model.moc"
