/*
 * Checks the reports page from the store up to the values its cards show. A test puts transactions
 * into the store of a fresh run context, starts a controller, which reads them into a snapshot,
 * and hands that snapshot to a card model whose texts, rows and colours it then compares.
 * Transactions added before the controller starts are in its first read; later ones arrive only
 * after a turn of the event loop. Models do not follow the controller by themselves here: each
 * test passes the snapshot and other inputs on. The clock is fixed, so "this month" is March 2025
 * unless a test moves it.
 */
#include "features/reports/report_card_models.h"
#include "features/reports/reports_controller.h"
#include "features/reports/reports_util.h"
#include "features/reports/spending_calendar_model.h"
#include "features/reports/spending_explorer_model.h"
#include "features/reports/totals_breakdown_model.h"
#include "support/context_rig.h"
#include "support/local_time.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QVariantMap>

using namespace tallyn;
using namespace tallyn::test;

namespace {

// A run context at Saturday 15 March 2025, noon, whose store holds one
// rupee wallet.
struct Reports {
    // The rig is a member and thus complete before this body runs, so the store can be used here.
    // The wallet has to exist before entry() is called, as that asks the store for the active
    // wallet.
    Reports() : rig(local(2025, 3, 15)) { store().addWallet(QStringLiteral("Cash"), QStringLiteral("INR")); }

    FinanceStore &store() { return *rig.program->store; }

    // Makes a transaction without storing it. The serial number gives each one in a test its own
    // identifier, so equal amounts on the same day remain separate entries.
    Transaction entry(TransactionType type, qint64 amount, const char *category, Instant when,
        const char *currency = "INR", const char *payee = "")
    {
        return Transaction(QStringLiteral("r%1").arg(++serial), store().activeWalletId(), type, amount,
            QString::fromLatin1(currency), QString::fromLatin1(category), QString::fromUtf8(payee), when);
    }

    Transaction spend(qint64 amount, const char *category, Instant when)
    {
        return entry(TransactionType::expense, amount, category, when);
    }

    // The page's controller inside the run context, as the page holds it.
    std::unique_ptr<ReportsController> controller()
    {
        // The controller keeps working with the context of this object's rig, so the Reports
        // object must outlive it. The tests declare it first, which makes it the last to be
        // destroyed.
        auto controller = std::make_unique<ReportsController>(&rig.context());
        controller->start();
        return controller;
    }

    ContextRig rig;
    int serial = 0;
};

// Runs the work posted to the event loop, such as the read the controller puts off after a store
// notification. Without this call a test would still see the earlier snapshot.
void settle()
{
    QCoreApplication::processEvents();
}

} // namespace

// Runs in Europe/Berlin.
class TestReportModels : public QObject {
    Q_OBJECT

private slots:
    void snapshotCutsByTime_data()
    {
        QTest::addColumn<QList<int>>("days");
        QTest::addColumn<QList<int>>("within");
        QTest::addColumn<QList<int>>("since");

        // Days of March 2025, at midnight on the 10th and the 20th and at
        // noon on the others. The range runs from the 10th to the 20th (its
        // end, excluded); "since" is from the 10th on.
        QTest::newRow("newest first") << QList<int> {25, 20, 19, 12, 10, 9, 1} << QList<int> {19, 12, 10}
                                      << QList<int> {25, 20, 19, 12, 10};
        // The start belongs to the range and the end does not: both entries at midnight on the
        // 10th stay, both at midnight on the 20th go. An open end keeps all four.
        QTest::newRow("ties at the edges")
            << QList<int> {20, 20, 10, 10} << QList<int> {10, 10} << QList<int> {20, 20, 10, 10};
        // The range falls between two neighbouring entries, so the cut has to come out empty
        // instead of taking the nearest one.
        QTest::newRow("none inside") << QList<int> {28, 22, 5} << QList<int> {} << QList<int> {28, 22};
        QTest::newRow("empty") << QList<int> {} << QList<int> {} << QList<int> {};
        // A list in another order cannot be cut: it is handed out whole.
        QTest::newRow("oldest first") << QList<int> {1, 12, 25} << QList<int> {1, 12, 25} << QList<int> {1, 12, 25};
    }

    void snapshotCutsByTime()
    {
        QFETCH(QList<int>, days);
        QFETCH(QList<int>, within);
        QFETCH(QList<int>, since);
        Reports reports;
        QList<Transaction> list;
        for (const int day : days)
            list.append(reports.spend(100, "food", at(2025, 3, day, day == 10 || day == 20 ? 0 : 12)));
        // The snapshot is built straight from the list, so the order given in the row is the order
        // that gets cut.
        const LedgerSnapshot snapshot(list, QStringLiteral("INR"), local(2025, 3, 15));
        const auto daysOf = [](std::span<const Transaction> transactions) {
            QList<int> out;
            // The day is read in local time because midnight on 10 March in Berlin is still 9
            // March in UTC; without the conversion the edge entries would show the wrong day.
            for (const Transaction &transaction : transactions)
                out.append(transaction.occurredAt().toLocal().date().day());
            return out;
        };
        // The last date is included here, so the range ends at midnight on the 20th, just where
        // the edge entries lie.
        QCOMPARE(daysOf(snapshot.within(PeriodRange::days(QDate(2025, 3, 10), QDate(2025, 3, 19)))), within);
        QCOMPARE(daysOf(snapshot.since(at(2025, 3, 10, 0))), since);
    }

    void snapshotSharesSummariesPerRange()
    {
        Reports reports;
        // The list is newest first, as cutting by time requires. It has an income, a foreign
        // expense and an entry of the month before, so that each compared figure has something to
        // count or leave out.
        const QList<Transaction> list {reports.spend(300, "food", at(2025, 3, 14)),
            reports.entry(TransactionType::income, 900, "salary", at(2025, 3, 2)),
            reports.entry(TransactionType::expense, 50, "food", at(2025, 3, 1), "USD"),
            reports.spend(700, "travel", at(2025, 2, 3))};
        const LedgerSnapshot snapshot(list, QStringLiteral("INR"), local(2025, 3, 15));
        for (const PeriodRange &range : {PeriodRange::monthRange(2025, 3), PeriodRange::monthRange(2025, 2),
                 PeriodRange::forPeriod(ReportPeriod::allTime, local(2025, 3, 15))}) {
            // The reference is worked out from the whole list, without the snapshot, so a wrong
            // cut would show as a difference.
            const LedgerSummary whole = LedgerSummary::build(QStringLiteral("INR"), range, list);
            // The second round asks for a range already answered, so a summary kept from the first
            // round has to be just as right as a new one.
            for (int ask = 0; ask < 2; ++ask) {
                const LedgerSummary shared = snapshot.summaryOf(range);
                QCOMPARE(shared.count(), whole.count());
                QCOMPARE(shared.income(), whole.income());
                QCOMPARE(shared.netSpend(), whole.netSpend());
                QCOMPARE(shared.otherCurrencyCount(), whole.otherCurrencyCount());
                QCOMPARE(shared.byCategory(), whole.byCategory());
                // The visible range must agree with the free function for the same list, currency
                // and moment.
                QCOMPARE(snapshot.visibleRangeOf(range),
                    visibleRange(QStringLiteral("INR"), local(2025, 3, 15), range, list));
            }
        }
        // Another currency on the same read is worked out for itself.
        LedgerSnapshot dollars = snapshot;
        // The copy is taken after the rupee summaries have been asked for. If those were reused
        // without regard to the currency, March would give 300 instead of the 50 of the one dollar
        // expense.
        dollars.currency = QStringLiteral("USD");
        QCOMPARE(dollars.summaryOf(PeriodRange::monthRange(2025, 3)).netSpend(), 50);
    }

    void pageStartsOnThisMonthsOverview()
    {
        Reports reports;
        const auto controller = reports.controller();
        QCOMPARE(controller->period().selection, PeriodSelection(ReportPeriod::thisMonth));
        QCOMPARE(controller->section(), ReportsRequests::Overview);
        // The moment comes from the rig's clock, not from the system's, which keeps every later
        // date in these tests fixed.
        QCOMPARE(controller->snapshot().now, local(2025, 3, 15));
        // The first read is done by the time start() returns, so no turn of the event loop is
        // needed before the figures are used.
        QCOMPARE(controller->reads(), 1);
    }

    // A request the holder carries is applied at once; every later one is
    // applied too, also one equal to the last, replacing what the user chose.
    void requestsAreAppliedEachTime()
    {
        Reports reports;
        ReportsRequests holder;
        const PeriodSelection march = PeriodSelection::custom(QDate(2025, 3, 1), QDate(2025, 3, 10));
        // The request is set before the controller knows the holder, so no notification can bring
        // it; it has to be picked up when the holder is handed over.
        holder.set({march, ReportsSection::trends});
        const auto controller = reports.controller();
        controller->setRequests(&holder);
        QCOMPARE(controller->period().selection, march);
        QCOMPARE(controller->section(), ReportsRequests::Trends);

        // Section and period are both moved away from the request, so that its second arrival has
        // something to replace.
        controller->setSection(ReportsRequests::Investments);
        controller->setPeriod(PeriodValue(PeriodSelection(ReportPeriod::thisYear)));
        // The spy starts after the user's change of section and therefore counts just what the
        // requests cause.
        QSignalSpy sections(controller.get(), &ReportsController::sectionChanged);
        // This equals the request already held. A holder that stayed silent on equal values would
        // leave the user's choice in place and fail here.
        holder.set({march, ReportsSection::trends});
        QCOMPARE(controller->period().selection, march);
        QCOMPARE(controller->section(), ReportsRequests::Trends);
        QCOMPARE(sections.count(), 1);
        // The same section again changes nothing that fades.
        holder.set({PeriodSelection(ReportPeriod::today), ReportsSection::trends});
        // The period moves to today while the section stays, so the count remains at the one
        // change from Investments to Trends.
        QCOMPARE(sections.count(), 1);
        QCOMPARE(controller->period().selection, PeriodSelection(ReportPeriod::today));
    }

    void exportPeriodIsAllTimeForInvestments()
    {
        Reports reports;
        const auto controller = reports.controller();
        controller->setPeriod(PeriodValue(PeriodSelection(ReportPeriod::previousMonth)));
        QCOMPARE(controller->exportPeriod().selection, PeriodSelection(ReportPeriod::previousMonth));
        // Investments have no period of their own to choose, so the selector goes and the export
        // covers all time. The chosen period is only set aside: back in Trends, last month applies
        // again to both the page and the export.
        controller->setSection(ReportsRequests::Investments);
        QVERIFY(!controller->showsPeriodSelector());
        QCOMPARE(controller->exportPeriod().selection, PeriodSelection(ReportPeriod::allTime));
        controller->setSection(ReportsRequests::Trends);
        QVERIFY(controller->showsTrendsNote());
        QCOMPARE(controller->period().selection, PeriodSelection(ReportPeriod::previousMonth));
        QCOMPARE(controller->exportPeriod().selection, PeriodSelection(ReportPeriod::previousMonth));
        QCOMPARE(controller->weekdayTitle(), "Spending by weekday · Last month");
    }

    // Notifications within one turn make one read; a hidden page makes none
    // and catches up when shown.
    void storeNotificationsCoalesce()
    {
        Reports reports;
        const auto controller = reports.controller();
        QSignalSpy snapshots(controller.get(), &ReportsController::snapshotChanged);
        reports.store().addTransaction(reports.spend(100, "food", at(2025, 3, 3)));
        reports.store().addTransaction(reports.spend(200, "food", at(2025, 3, 4)));
        reports.store().addTransaction(reports.spend(300, "food", at(2025, 3, 5)));
        // The three additions have only asked for a read; none has run yet.
        QCOMPARE(controller->reads(), 1);
        settle();
        // One turn answers all three requests with a single read and a single snapshot signal.
        QCOMPARE(controller->reads(), 2);
        QCOMPARE(snapshots.count(), 1);
        QCOMPARE(controller->snapshot().transactions().size(), 3u);

        // While hidden, the page takes note of the change but does not read, even after a full
        // turn.
        controller->setActive(false);
        reports.store().addTransaction(reports.spend(400, "food", at(2025, 3, 6)));
        settle();
        QCOMPARE(controller->reads(), 2);
        // Showing the page makes up for the missed change: one more read brings the fourth
        // transaction.
        controller->setActive(true);
        settle();
        QCOMPARE(controller->reads(), 3);
        QCOMPARE(controller->snapshot().transactions().size(), 4u);
        // A new period takes a new moment, not a new read.
        reports.rig.clock.set(local(2025, 3, 16));
        controller->setPeriod(PeriodValue(PeriodSelection(ReportPeriod::thisWeek)));
        QCOMPARE(controller->reads(), 3);
        QCOMPARE(controller->snapshot().now, local(2025, 3, 16));
    }

    void pageFigures()
    {
        Reports reports;
        // Three of the six entries are in other currencies, two expenses and one income. They
        // count in the note whatever their type and are left out of all amounts.
        reports.store().addTransactions({reports.spend(30000, "food", at(2025, 3, 3)),
            reports.entry(TransactionType::income, 100000, "salary", at(2025, 3, 1)),
            reports.entry(TransactionType::expense, 1, "food", at(2025, 3, 2), "USD"),
            reports.entry(TransactionType::expense, 1, "food", at(2025, 3, 2), "USD"),
            reports.entry(TransactionType::income, 1, "food", at(2025, 3, 2), "EUR"),
            reports.spend(10000, "travel", at(2025, 3, 10))});
        const auto controller = reports.controller();
        QCOMPARE(controller->spent(), 40000);
        // 100000 of income less 40000 spent.
        QCOMPARE(controller->leftOver(), 60000);
        // Up to today, the 15th: 400.00 over 15 days.
        QCOMPARE(controller->spentCaption(), "≈ ₹27 a day");
        QCOMPARE(controller->otherCurrencyNote(),
            "3 transaction(s) in other currencies are excluded until conversion is available.");
        // Totals come largest first, so food with 30000 stands before travel with 10000.
        const QVariantMap first = controller->explorerTotals().first().toMap();
        QCOMPARE(first.value("category").toString(), "food");
        QCOMPARE(first.value("amount").toDouble(), 30000);
        // The visible range ends with today: the calendar opens on it.
        QCOMPARE(controller->calendarAnchor(), local(2025, 3, 15, 0));
        controller->setPeriod(PeriodValue(PeriodSelection(ReportPeriod::previousMonth)));
        // For a past month the calendar opens on its last day, since the whole month lies before
        // today.
        QCOMPARE(controller->calendarAnchor(), local(2025, 2, 28, 0));
        // The foreign entries are all in March, so for February there is nothing to mention and
        // the note is empty.
        QCOMPARE(controller->otherCurrencyNote(), QString());
    }

    void yearLineOfTheLastTwelveMonths()
    {
        Reports reports;
        // The salary lies on the first day of the twelve months that end with March 2025. It has
        // to land in the first month and not fall outside.
        reports.store().addTransactions({reports.spend(30000, "food", at(2025, 3, 3)),
            reports.entry(TransactionType::income, 100000, "salary", at(2024, 4, 1))});
        const auto controller = reports.controller();
        QCOMPARE(controller->yearIncomes().size(), 12);
        QCOMPARE(controller->yearIncomes().first(), 100000);
        QCOMPARE(controller->yearSpends().last(), 30000);
        // One axis serves both lines: the income of 100000 sets it, with 15 % of room above.
        QCOMPARE(controller->yearMaxY(), 100000 * 1.15);
        QCOMPARE(controller->yearLabels().first(), "Apr");
        // Position 11 is March 2025. Income is in the first line and spending in the second, so
        // the order of the two matters.
        QCOMPARE(controller->yearTooltip(11), "₹0\n₹300");
    }

    void widthOfThePairs()
    {
        QVERIFY(!ReportsController::isWide(999));
        QVERIFY(ReportsController::isWide(1000));
        // Below a width of 620 four tiles are laid out in two columns; from 620 on they share one
        // row.
        QCOMPARE(ReportsUtil::tileColumns(619, 4), 2);
        QCOMPARE(ReportsUtil::tileColumns(620, 4), 4);
        // Four tiles of 147.5 take 590 of the 620, which leaves 30 for the three gaps between
        // them.
        QCOMPARE(ReportsUtil::tileWidth(620, 4), 147.5);
        // 0.1 % of 200 would be 0.2 and hardly visible, so the strip is raised to 4. A share above
        // 1 is held at the full 200 instead of running out of its track.
        QCOMPARE(ReportsUtil::stripWidth(200, 0.001, 4), 4.0);
        QCOMPARE(ReportsUtil::stripWidth(200, 1.5, 4), 200.0);
        QCOMPARE(ReportsUtil::thinBarWidth(200, 0.001), 3.0);
        // The least width of 3 applies to amounts that exist; an amount of 0 draws no bar.
        QCOMPARE(ReportsUtil::thinBarWidth(200, 0), 0.0);
    }

    // The six months are summed up when the inputs change, never on a tap,
    // a switch or a turn.
    void explorerSumsUpOnlyForNewInputs()
    {
        Reports reports;
        // Only food was spent on this month. The other three categories come from January and
        // February, so they can reach the explorer through the six months alone.
        reports.store().addTransactions(
            {reports.spend(3000, "food", at(2025, 3, 3)), reports.spend(1000, "pets", at(2025, 2, 3)),
                reports.spend(500, "zoo-tickets", at(2025, 1, 3)), reports.spend(400, "museum", at(2025, 1, 3))});
        const auto controller = reports.controller();
        SpendingExplorerModel explorer;
        explorer.setSnapshot(controller->snapshot());
        explorer.setTotals(controller->explorerTotals());
        explorer.setTitle(controller->periodTitle());
        QCOMPARE(explorer.chips().size(), 4);
        // Three setters and a reading of the chips together cost one preparation, not one each.
        QCOMPARE(explorer.preparations(), 1);
        // Each call up to the tap on the lines changes how the same sums are shown or which are
        // picked; none may start a new preparation.
        explorer.tapSection(0);
        explorer.chooseKind(SpendingExplorerModel::Kind::Line);
        explorer.setShow3d(true);
        explorer.setCategoryShown("food", false);
        explorer.setYaw(0.3);
        explorer.tapLines(10, 10, 400, 240);
        // Food is hidden, so three of the four categories are left as lines.
        QCOMPARE(explorer.series().size(), 3);
        QCOMPARE(explorer.preparations(), 1);
        // Empty totals are a new input as well, so the sums are prepared again. The chips stay at
        // four because the months still hold these categories.
        explorer.setTotals({});
        QCOMPARE(explorer.chips().size(), 4);
        QCOMPARE(explorer.preparations(), 2);
        // Unknown identifiers are each a chip labelled "Other".
        QStringList labels;
        // "zoo-tickets" and "museum" have no label of their own. They share the text but not the
        // chip, so each can still be shown or hidden separately.
        for (const QVariant &chip : explorer.chips())
            labels.append(chip.toMap().value("label").toString());
        QCOMPARE(labels.count("Other"), 2);
    }

    void explorerSelection()
    {
        Reports reports;
        reports.store().addTransactions(
            {reports.spend(3000, "food", at(2025, 3, 3)), reports.spend(1000, "pets", at(2025, 3, 4))});
        const auto controller = reports.controller();
        SpendingExplorerModel explorer;
        explorer.setSnapshot(controller->snapshot());
        explorer.setTotals(controller->explorerTotals());
        // With nothing selected the centre shows the total of the shown categories, 3000 + 1000,
        // and the readout gives way to the hint.
        QCOMPARE(explorer.centerLabel(), "Spent");
        QCOMPARE(explorer.centerAmount(), "₹40");
        QCOMPARE(explorer.hint(), "Tap to select");
        // Sections follow the order of the totals, so position 1 is pets, the smaller of the two.
        explorer.tapSection(1);
        QCOMPARE(explorer.selectedIndex(), 1);
        QVERIFY(explorer.readoutSelected());
        QCOMPARE(explorer.readoutLabel(), "Pets");
        // 1000 of 4000 is a quarter.
        QCOMPARE(explorer.readoutDetail(), "₹10.00 · 25.0%");
        QCOMPARE(explorer.centerLabel(), "Pets");
        const QVariantList sections = explorer.pieSections();
        // The selected section stands out in two ways: its radius grows from 34 to 46, and the
        // others fade to an alpha of 0.4.
        QCOMPARE(sections[1].toMap().value("radius").toInt(), 46);
        QCOMPARE(sections[0].toMap().value("radius").toInt(), 34);
        QCOMPARE(sections[0].toMap().value("color").value<QColor>().alphaF(), 0.4f);
        // Again on it, or beside every section, clears the selection.
        explorer.tapSection(1);
        QCOMPARE(explorer.selectedIndex(), -1);
        explorer.tapSection(0);
        explorer.tapSection(-1);
        QCOMPARE(explorer.selectedIndex(), -1);
        // Hiding a category changes the shares of the rest.
        explorer.setCategoryShown("food", false);
        // Positions count the shown categories only. With food hidden, 0 means pets, whose 1000 is
        // now the whole total.
        explorer.tapSection(0);
        QCOMPARE(explorer.readoutDetail(), "₹10.00 · 100.0%");
        // A position beyond the lists after new inputs: the hint, "Spent",
        // and everything dimmed.
        explorer.setCategoryShown("food", true);
        explorer.tapSection(1);
        // The new totals have one category, while position 1 stays selected. Readers of the
        // selection must check it against the list, as the readout does here, before they use it
        // as an index.
        explorer.setTotals({QVariantMap {{"category", "food"}, {"amount", 3000}}});
        QCOMPARE(explorer.selectedIndex(), 1);
        QVERIFY(!explorer.readoutSelected());
        QCOMPARE(explorer.centerLabel(), "Spent");
        // Nothing matches the selected position, yet something is selected, so the one section
        // left is drawn dimmed.
        QCOMPARE(explorer.pieSections()[0].toMap().value("color").value<QColor>().alphaF(), 0.4f);
        // Switching to the 3D view drops the selection, including one beyond the list, and the
        // hint gains the words about dragging.
        explorer.setShow3d(true);
        QCOMPARE(explorer.hint(), "Tap to select · drag to rotate");
        QCOMPARE(explorer.selectedIndex(), -1);
    }

    void explorerBarsAndLines()
    {
        Reports reports;
        QList<Transaction> spending;
        const char *const ids[]
            = {"food", "groceries", "transport", "shopping", "bills", "health", "pets", "books", "toys"};
        // Amounts fall from 9000 to 1000 in the order of the identifiers, so the position of each
        // bar is the same as in the array.
        for (int i = 0; i < 9; ++i)
            spending.append(reports.spend(1000 * (9 - i), ids[i], at(2025, 3, 3)));
        // January lies outside this month, so this entry changes no bar and shows up in the lines
        // alone.
        spending.append(reports.spend(700, "food", at(2025, 1, 3)));
        reports.store().addTransactions(spending);
        const auto controller = reports.controller();
        SpendingExplorerModel explorer;
        explorer.setSnapshot(controller->snapshot());
        explorer.setTotals(controller->explorerTotals());
        explorer.chooseKind(SpendingExplorerModel::Kind::Bar);
        QVariantList groups = explorer.barGroups();
        QCOMPARE(groups.size(), 9);
        QCOMPARE(groups[0].toMap().value("label").toString(), "Food");
        // Names are cut to four characters to fit below the bars; "Food & dining" becomes "Food"
        // in the same way.
        QCOMPARE(groups[1].toMap().value("label").toString(), "Groc");
        QCOMPARE(groups[0].toMap().value("rods").toList()[0].toMap().value("width").toDouble(), 16);
        explorer.tapSection(2);
        // The groups are a copy made at the time of the call, so they have to be asked for again
        // after the tap. The selected bar grows from 16 to 22.
        groups = explorer.barGroups();
        QCOMPARE(groups[2].toMap().value("rods").toList()[0].toMap().value("width").toDouble(), 22);
        // The axis leaves 15 % above the highest bar. Food stays at 9000 because the 700 from
        // January is not added.
        QCOMPARE(explorer.barMaxY(), 9000 * 1.15);

        explorer.chooseKind(SpendingExplorerModel::Kind::Line);
        QCOMPARE(explorer.footer(), "Last 6 months");
        // The first number picks the line, the second the month. The six months start with October
        // 2024, so 3 is January 2025.
        explorer.select(0, 3);
        QCOMPARE(explorer.readoutDetail(), "Jan 2025 · ₹7.00");
        const QVariantList lines = explorer.lines();
        const QVariantMap dimmed = lines[1].toMap();
        QCOMPARE(dimmed.value("color").value<QColor>().alphaF(), 0.4f);
        // Dots keep their full colour.
        QCOMPARE(dimmed.value("dotColor").value<QColor>().alphaF(), 1.0f);
        QCOMPARE(lines[0].toMap().value("dots").toList()[3].toDouble(), 7.0);
        // The dots are not amounts: December had no spending and still has 3.5. The selected month
        // gets twice the value of its neighbours, and that it matches the ₹7.00 above is chance.
        QCOMPARE(lines[0].toMap().value("dots").toList()[2].toDouble(), 3.5);
        QCOMPARE(lines[0].toMap().value("width").toDouble(), 4.0);
        // The selected line is drawn at 4.0 and the others at 2.5, so the choice remains visible
        // where lines cross.
        QCOMPARE(dimmed.value("width").toDouble(), 2.5);
    }

    // Eleven days with transactions: ten rows and "Show all 11", then all
    // and "Show less"; a new period or a tab collapses the list again.
    void totalsShowAll()
    {
        Reports reports;
        QList<Transaction> spending;
        // Later days cost more, so the newest day is also the largest; the checks on the top row
        // rely on that.
        for (int day = 1; day <= 11; ++day)
            spending.append(reports.spend(100 * day, "food", at(2025, 3, day)));
        reports.store().addTransactions(spending);
        const auto controller = reports.controller();
        TotalsBreakdownModel totals;
        totals.setSnapshot(controller->snapshot());
        QCOMPARE(totals.shownView(), int(TotalsView::day));
        // The pointer is kept on purpose: the checks below compare it to see that the same object
        // is filled anew instead of being replaced.
        TotalsContent *daily = totals.content();
        QCOMPARE(daily->rows()->rowCount(), 10);
        QCOMPARE(daily->buttonText(), "Show all 11");
        totals.toggleShowAll();
        // Showing more rows must not exchange the content object, or whatever holds on to it would
        // be left with the old one.
        QCOMPARE(totals.content(), daily);
        QCOMPARE(daily->rows()->rowCount(), 11);
        QCOMPARE(daily->buttonText(), "Show less");
        // A tab tap collapses the list, also on the view shown.
        totals.selectView(int(TotalsView::day));
        QVERIFY(!totals.showAll());
        QCOMPARE(totals.content(), daily);
        QCOMPARE(daily->rows()->rowCount(), 10);
        // A new period collapses it and keeps the tapped view.
        totals.toggleShowAll();
        // The list is open when the period changes, so the fall from 11 rows to 10 shows that the
        // change itself collapses it.
        totals.setPeriod(PeriodValue(PeriodSelection(ReportPeriod::last3Months)));
        QVERIFY(!totals.showAll());
        QCOMPARE(totals.shownView(), int(TotalsView::day));
        QCOMPARE(daily->rows()->rowCount(), 10);
        totals.setPeriod(PeriodValue(PeriodSelection(ReportPeriod::thisMonth)));

        // Newest first: the row of 11 March opens that day.
        const QModelIndex top = daily->rows()->index(0);
        QCOMPARE(top.data(TotalsRows::TitleRole).toString(), "Tue, 11 Mar");
        QCOMPARE(top.data(TotalsRows::AmountRole).toString(), "₹11.00");
        // A row carries the period it opens: here a custom range whose first and last date are the
        // same day.
        QCOMPARE(top.data(TotalsRows::SelectionRole).value<PeriodValue>().selection,
            PeriodSelection::custom(QDate(2025, 3, 11), QDate(2025, 3, 11)));
        // The fraction is measured against the largest row. 11 March has the most with 1100, so
        // its bar is full.
        QCOMPARE(top.data(TotalsRows::FractionRole).toDouble(), 1.0);

        totals.selectView(int(TotalsView::month));
        TotalsContent *monthly = totals.content();
        // Each view has a content object of its own, so the one for days is not overwritten when
        // the months are shown.
        QVERIFY(monthly != daily);
        QCOMPARE(monthly->rows()->rowCount(), 1);
        const QModelIndex march = monthly->rows()->index(0);
        QCOMPARE(march.data(TotalsRows::TitleRole).toString(), "March 2025");
        // The row of a month opens all of it, up to the 31st, although today is only the 15th.
        QCOMPARE(march.data(TotalsRows::SelectionRole).value<PeriodValue>().selection,
            PeriodSelection::custom(QDate(2025, 3, 1), QDate(2025, 3, 31)));
        QCOMPARE(monthly->barTitle(0), "March 2025");
        // A position behind the last bar gives an empty title, so a tap beside the bars needs no
        // check by the caller.
        QCOMPARE(monthly->barTitle(1), QString());
    }

    void totalsCategoryView()
    {
        Reports reports;
        reports.store().addTransactions(
            {reports.spend(3000, "food", at(2025, 3, 3)), reports.spend(1000, "food", at(2025, 3, 4)),
                reports.entry(TransactionType::expense, 5000, "investments", at(2025, 3, 5))});
        const auto controller = reports.controller();
        TotalsBreakdownModel totals;
        totals.setSnapshot(controller->snapshot());
        // The view is set as the starting one here, not tapped, and is used because no tab has
        // been chosen yet.
        totals.setInitialView(TotalsBreakdownModel::Category);
        TotalsContent *content = totals.content();
        QVERIFY(content->isCategoryView());
        // The investment is left out of the category rows and shown as an amount of its own, so it
        // does not lower the shares of the rest.
        QVERIFY(content->investedShown());
        QCOMPARE(content->investedAmount(), "₹50.00");
        QCOMPARE(content->period().selection, PeriodSelection(ReportPeriod::thisMonth));
        const QModelIndex food = content->rows()->index(0);
        QCOMPARE(food.data(TotalsRows::TitleRole).toString(), "Food & dining");
        // Food has all 4000 of the spending without the investment, hence 100 %, and 4000 / 2
        // gives the average of ₹20.
        QCOMPARE(food.data(TotalsRows::SubtitleRole).toString(), "100% · 2 transactions · avg ₹20");
        QCOMPARE(food.data(TotalsRows::CategoryRole).toString(), "food");
        // The rows of this view differ in their category and not in time, so each passes on the
        // period of the card unchanged.
        QCOMPARE(food.data(TotalsRows::SelectionRole).value<PeriodValue>().selection,
            PeriodSelection(ReportPeriod::thisMonth));
    }

    void totalsOfAnEmptyPeriod()
    {
        Reports reports;
        const auto controller = reports.controller();
        TotalsBreakdownModel totals;
        totals.setSnapshot(controller->snapshot());
        // The text depends on the view: the days speak of anything recorded, the categories of
        // spending alone. A period with income but no expenses can therefore be empty in just one
        // of them.
        QCOMPARE(totals.content()->emptyText(), "Nothing recorded in this period.");
        QCOMPARE(totals.content()->rows()->rowCount(), 0);
        totals.selectView(TotalsBreakdownModel::Category);
        QCOMPARE(totals.content()->emptyText(), "No spending recorded for this period.");
        QVERIFY(!totals.content()->investedShown());
    }

    // A new anchor takes the card back to its month; the same anchor keeps
    // the month stepped to.
    void calendarFollowsItsAnchor()
    {
        Reports reports;
        const auto controller = reports.controller();
        SpendingCalendarModel calendar;
        calendar.setSnapshot(controller->snapshot());
        calendar.setAnchor(local(2025, 3, 15, 0));
        QCOMPARE(calendar.title(), "March 2025");
        // March 2025 is the current month, and the card does not step into the future.
        QVERIFY(!calendar.nextEnabled());
        // Three steps back cross the turn of the year, so the year has to change along with the
        // month.
        calendar.previous();
        calendar.previous();
        calendar.previous();
        QCOMPARE(calendar.title(), "December 2024");
        QVERIFY(calendar.nextEnabled());
        // Setting the same anchor again, as happens when inputs are passed on unchanged, must not
        // undo the user's steps.
        calendar.setAnchor(local(2025, 3, 15, 0));
        QCOMPARE(calendar.title(), "December 2024");
        calendar.setAnchor(local(2025, 2, 28, 0));
        QCOMPARE(calendar.title(), "February 2025");
        // Days are addressed by their number in the month shown, starting at 1, and not by their
        // place in the grid.
        QCOMPARE(calendar.dayTitle(14), "Fri, 14 Feb 2025");
        QCOMPARE(calendar.daySelection(14).selection, PeriodSelection::custom(QDate(2025, 2, 14), QDate(2025, 2, 14)));
        // 1 February 2025 is a Saturday. With weeks that start on Monday, five empty cells come
        // before it; they are counted here and are not part of days().
        QCOMPARE(calendar.leading(), 5);
        QCOMPARE(calendar.days().size(), 28);
    }

    void comparisonShowAllSurvivesANewPeriod()
    {
        Reports reports;
        QList<Transaction> spending;
        const char *const ids[]
            = {"food", "groceries", "transport", "shopping", "bills", "health", "pets", "books", "toys"};
        // Nine categories are one more than the eight rows of the closed list, just enough for the
        // button to appear.
        for (int i = 0; i < 9; ++i)
            spending.append(reports.spend(1000 + i, ids[i], at(2025, 3, 3)));
        reports.store().addTransactions(spending);
        const auto controller = reports.controller();
        CategoryCompareModel compare;
        compare.setSnapshot(controller->snapshot());
        QCOMPARE(compare.rows().size(), 8);
        QCOMPARE(compare.buttonText(), "Show all 9");
        // Nothing was spent in February, so the comparison has no base and the badge says so.
        QCOMPARE(compare.badgeText(), "New");
        compare.toggleShowAll();
        // Unlike the totals, this card keeps its list open when the period changes: nine rows
        // remain.
        compare.setPeriod(PeriodValue(PeriodSelection(ReportPeriod::thisYear)));
        QCOMPARE(compare.rows().size(), 9);
        QCOMPARE(compare.buttonText(), "Show less");
        compare.setPeriod(PeriodValue(PeriodSelection(ReportPeriod::allTime)));
        // All time has no period before it to compare with, so the card reports this and offers no
        // rows.
        QVERIFY(compare.allTime());
        QVERIFY(compare.rows().isEmpty());
    }

    void weekdayCard()
    {
        Reports reports;
        // Tuesday 4 and Friday 7 March spent alike: Tuesday is named.
        reports.store().addTransactions({reports.spend(2000, "food", at(2025, 3, 4)),
            reports.spend(2000, "food", at(2025, 3, 7)), reports.spend(1000, "food", at(2025, 3, 8))});
        const auto controller = reports.controller();
        WeekdayModel weekdays;
        weekdays.setSnapshot(controller->snapshot());
        // The colours come from outside and have to be set before the groups are read, since each
        // bar carries its finished colour.
        weekdays.setTopColor(Qt::red);
        weekdays.setWeekendColor(Qt::yellow);
        QVERIFY(weekdays.hasSpending());
        QCOMPARE(weekdays.topDay(), "Tuesday");
        // Saturday has 1000 of 5000 in all, which makes 20 %.
        QCOMPARE(weekdays.weekendText(), " · weekends are 20% of spending");
        const QVariantList groups = weekdays.groups();
        // The first group is Monday, so 1 is Tuesday. Its label is stressed like its bar, which
        // takes the top colour.
        QCOMPARE(groups[1].toMap().value("labelStrong").toBool(), true);
        const QVariantMap tuesday = groups[1].toMap().value("rods").toList()[0].toMap();
        QCOMPARE(tuesday.value("color").value<QColor>(), QColor(Qt::red));
        QCOMPARE(tuesday.value("tooltip").toString(), "Tuesday\n₹20");
        // Position 5 is Saturday, which gets the weekend colour as it is not the top day.
        QCOMPARE(
            groups[5].toMap().value("rods").toList()[0].toMap().value("color").value<QColor>(), QColor(Qt::yellow));
        // This card leaves 20 % above the highest bar, where the year line and the explorer's bars
        // leave 15 %.
        QCOMPARE(weekdays.maxY(), 2000 * 1.2);
    }
};

// The application object this creates is needed by settle(), which has its events processed.
QTEST_MAIN(TestReportModels)
#include "test_report_models.moc"
