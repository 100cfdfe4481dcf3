#include "features/reports/explorer_data.h"
#include "support/analytics_fixture.h"

#include <QTest>

using namespace tallyn;
using namespace tallyn::test;

namespace {

QStringList idsOf(const QList<ExplorerItem> &items)
{
    QStringList ids;
    for (const ExplorerItem &item : items)
        ids.append(item.category.id);
    return ids;
}

QStringList idsOf(const QList<ExplorerSeries> &series)
{
    QStringList ids;
    for (const ExplorerSeries &entry : series)
        ids.append(entry.category.id);
    return ids;
}

ExplorerSeries seriesOf(const char *id, std::array<qint64, 6> values)
{
    return {Categories::byId(QString::fromLatin1(id)), values};
}

} // namespace

// Runs in Asia/Kolkata.
class TestExplorerData : public QObject {
    Q_OBJECT

private slots:
    // The months always end with the current one; in January they start in
    // August of the year before.
    void sixMonthsEndingNow()
    {
        const ExplorerData data = ExplorerData::build("INR", local(2025, 1, 20), {}, {});
        QCOMPARE(data.monthStarts.front(), local(2024, 8, 1, 0));
        QCOMPARE(data.monthStarts.back(), local(2025, 1, 1, 0));
    }

    void mergeOrdersChipsAndSplitsItemsFromSeries()
    {
        const QList<Transaction> ledger {
            // The selected period, last year: spending only there.
            expense(9000, "travel", at(2024, 3, 10)),
            // The six months.
            expense(4000, "food", at(2024, 12, 5)),
            expense(2000, "groceries", at(2025, 2, 5)),
            expense(2000, "pets", at(2025, 3, 1)),
            // Another currency counts nowhere.
            make(TransactionType::expense, 99999, "books", at(2025, 3, 2), {}, "USD"),
        };
        const CategoryTotals totals {{"travel", 9000}, {"groceries", 100}};
        const ExplorerData data = ExplorerData::build("INR", local(2025, 3, 15), ledger, totals);
        // Merged: travel 9000, groceries 2100, food 4000, pets 2000.
        QCOMPARE(data.chipOrder, (QStringList {"travel", "food", "groceries", "pets"}));
        // Items keep the period's order; series follow the chips and need
        // spending in the six months.
        QCOMPARE(idsOf(data.items({})), (QStringList {"travel", "groceries"}));
        QCOMPARE(idsOf(data.series({})), (QStringList {"food", "groceries", "pets"}));
        QCOMPARE(data.series({})[0].values, (std::array<qint64, 6> {0, 0, 4000, 0, 0, 0}));
        // Hiding takes a category out of both, never out of the chips.
        QCOMPARE(idsOf(data.items({"travel"})), (QStringList {"groceries"}));
        QCOMPARE(idsOf(data.series({"food", "pets"})), (QStringList {"groceries"}));
    }

    void equalMergedAmountsKeepTheOrderMet()
    {
        const QList<Transaction> ledger {expense(500, "pets", at(2025, 3, 1)), expense(500, "books", at(2025, 3, 2))};
        const ExplorerData data = ExplorerData::build("INR", local(2025, 3, 15), ledger, {{"toys", 500}});
        // The period's categories first, then the months' in their order (largest first).
        QCOMPARE(data.chipOrder, (QStringList {"toys", "pets", "books"}));
    }

    void nothingToChart()
    {
        QVERIFY(hasNothingToChart(ExplorerKind::line, 3, 0));
        QVERIFY(!hasNothingToChart(ExplorerKind::line, 0, 1));
        QVERIFY(hasNothingToChart(ExplorerKind::pie, 0, 4));
        QVERIFY(!hasNothingToChart(ExplorerKind::bar, 1, 0));
    }

    void shortNames()
    {
        QCOMPARE(shortCategoryName(Categories::byId(u"food"), 7), "Food");
        QCOMPARE(shortCategoryName(Categories::byId(u"groceries"), 7), "Groceri");
        QCOMPARE(shortCategoryName(Categories::byId(u"groceries"), 4), "Groc");
        QCOMPARE(shortNameLength(6), 7);
        QCOMPARE(shortNameLength(7), 4);
    }

    // A 500 × 268 box: 240 pixels of plot over 28 of titles; the top is
    // 1.15 × 1000. Series 0 has 1000 in month 2 at (200, 31.3…).
    void lineHitNearestFirst()
    {
        const QList<ExplorerSeries> series {
            seriesOf("food", {0, 0, 1000, 0, 0, 0}), seriesOf("pets", {0, 0, 1000, 0, 0, 0})};
        const QPointF peak = explorerLinePoint(series, 0, 2, 500, 268);
        QCOMPARE(peak.x(), 200.0);
        QVERIFY(qAbs(peak.y() - 240 * (1 - 1 / 1.15)) < 1e-9);
        // Both series share the point: the first one wins.
        QCOMPARE(explorerLineHit(series, peak + QPointF(3, 4), 500, 268), (std::pair<int, int>(0, 2)));
        // Exactly 32 away from every point is too far.
        QVERIFY(!explorerLineHit(series, peak + QPointF(0, 32), 500, 268));
        QCOMPARE(explorerLineHit(series, peak + QPointF(0, 31.9), 500, 268), (std::pair<int, int>(0, 2)));
        // Month 0 of each series lies at the bottom left.
        QCOMPARE(explorerLineHit(series, QPointF(10, 238), 500, 268), (std::pair<int, int>(0, 0)));
    }

    void readoutDetails()
    {
        QCOMPARE(explorerItemDetail(42000, 109000, "INR"), "₹420.00 · 38.5%");
        QCOMPARE(explorerItemDetail(1, 3, "INR"), "₹0.01 · 33.3%");
        QCOMPARE(explorerItemDetail(0, 0, "INR"), "₹0.00 · 0.0%");
        const ExplorerData data = ExplorerData::build("INR", local(2025, 3, 15), {}, {});
        const ExplorerSeries series = seriesOf("food", {100, 200, 300, 400, 500, 12000});
        QCOMPARE(explorerSeriesDetail(series, std::nullopt, data.monthStarts, "INR"), "6 months · ₹135.00");
        QCOMPARE(explorerSeriesDetail(series, 5, data.monthStarts, "INR"), "Mar 2025 · ₹120.00");
    }
};

QTEST_GUILESS_MAIN(TestExplorerData)
#include "test_explorer_data.moc"
