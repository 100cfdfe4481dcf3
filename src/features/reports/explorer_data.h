#pragma once

#include "analytics/ledger_summary.h"
#include "ledger/category.h"
#include "ledger/transaction.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>
#include <span>
#include <utility>

// What the spending explorer charts: the period's spending per category and
// six months of it per category.
namespace tallyn {

// The explorer's chart kinds, in the order of its selector.
enum class ExplorerKind { pie, bar, line };

// "Pie", "Bar", "Line".
QString explorerKindLabel(ExplorerKind kind);

// One category's spending in the period, minor units.
struct ExplorerItem {
    Category category;
    qint64 amount = 0;
};

// One category's spending in each of the last six months, oldest first.
struct ExplorerSeries {
    Category category;
    std::array<qint64, 6> values {};

    qint64 total() const;
};

// A category's name where little room is left: its label up to the first
// blank or "&", cut to n characters ("Food & dining" gives "Food").
QString shortCategoryName(const Category &category, int n);
// The cut that the bar titles use: 7 characters for up to 6 bars, 4 from 7.
int shortNameLength(qsizetype barCount);

// What the explorer works out from its inputs alone: six monthly summaries,
// their merge with the period's totals and the chips' order. The chips'
// switches and the selection only pick from it.
struct ExplorerData {
    // The first days of the last six months (local midnight), oldest first,
    // ending with the current month.
    std::array<QDateTime, 6> monthStarts;
    // The period's spending by category, in the caller's order.
    CategoryTotals totals;
    // Each category's spending in each of the six months.
    QHash<QString, std::array<qint64, 6>> monthly;
    // Every category spent on in the period or the six months, by the sum of
    // both, largest first; equal sums in the order first met (the period's
    // order, then month by month).
    QStringList chipOrder;

    static ExplorerData build(const QString &currency, const QDateTime &now, std::span<const Transaction> transactions,
        const CategoryTotals &totals);

    // The period's categories that are not hidden, in the period's order.
    QList<ExplorerItem> items(const QStringList &hidden) const;
    // The six months of each category that is not hidden, in chip order,
    // only those with spending in the six months.
    QList<ExplorerSeries> series(const QStringList &hidden) const;
};

// Nothing to chart: no series for the line chart, no items for the others.
bool hasNothingToChart(ExplorerKind kind, qsizetype itemCount, qsizetype seriesCount);

// The line chart's point of series s at month m in a box w × h: x across the
// width, y over the height less the 28 pixels of the month titles.
QPointF explorerLinePoint(const QList<ExplorerSeries> &series, int s, int m, double w, double h);
// The (series, month) of the point nearest to the tap, nearer than 32
// pixels; of equally near points the first met (by series, then month).
std::optional<std::pair<int, int>> explorerLineHit(
    const QList<ExplorerSeries> &series, QPointF tap, double w, double h);

// The detail of the readout under the chart: for the donut and the bars the
// amount and its share of the visible items ("₹420.00 · 38.5%"); for the
// lines "6 months · " and the total, or the selected month ("Mar 2025 ·
// ₹120.00").
QString explorerItemDetail(qint64 amount, qint64 itemsSum, const QString &currency);
QString explorerSeriesDetail(const ExplorerSeries &series, std::optional<int> month,
    const std::array<QDateTime, 6> &monthStarts, const QString &currency);

} // namespace tallyn
