/*
 * Prepares the numbers, labels and hit testing of an explorer with pie, bar and line charts.
 * ExplorerData::build runs once per set of transactions: it takes the period's totals, adds six
 * monthly summaries and fixes one category order. items() and series() then filter that result by
 * the hidden ids without summing transactions again. The series go on to explorerLinePoint, which
 * places the points, and to explorerLineHit, which finds a tapped point by calling the same
 * placement.
 */
#include "features/reports/explorer_data.h"

#include "analytics/period_range.h"
#include "base/date_patterns.h"
#include "base/money/money.h"
#include "features/reports/report_numbers.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace tallyn {

namespace {

// The line chart's top: the largest monthly value of all series × 1.15.
double lineMaxY(const QList<ExplorerSeries> &series)
{
    // Starting at 0 keeps the result from going negative; an empty list or one without positive
    // values gives 0, which explorerLinePoint checks before it divides.
    qint64 max = 0;
    for (const ExplorerSeries &entry : series)
        max = std::max(max, *std::max_element(entry.values.begin(), entry.values.end()));
    return double(max) * 1.15;
}

} // namespace

QString explorerKindLabel(ExplorerKind kind)
{
    switch (kind) {
    case ExplorerKind::pie:
        return QStringLiteral("Pie");
    case ExplorerKind::bar:
        return QStringLiteral("Bar");
    case ExplorerKind::line:
        break;
    }
    return QStringLiteral("Line");
}

qint64 ExplorerSeries::total() const
{
    return std::accumulate(values.begin(), values.end(), qint64(0));
}

QString shortCategoryName(const Category &category, int n)
{
    const QString &label = category.label;
    qsizetype end = 0;
    // Without a blank or "&" the scan stops at the label's end, so only n limits the name:
    // "Shopping" cut to 7 gives "Shoppin". A label that begins with one of the two gives an empty
    // name.
    while (end < label.size() && label[end] != u' ' && label[end] != u'&')
        ++end;
    return label.left(std::min<qsizetype>(end, n));
}

int shortNameLength(qsizetype barCount)
{
    return barCount <= 6 ? 7 : 4;
}

ExplorerData ExplorerData::build(const QString &currency, const QDateTime &now,
    std::span<const Transaction> transactions, const CategoryTotals &totals)
{
    ExplorerData data;
    data.totals = totals;
    QList<std::pair<QString, WideMinor>> merged;
    QHash<QString, qsizetype> position;
    // Sums amounts by id while keeping the order of first sight, which a hash alone would lose.
    // position holds each id's index in merged, so it must be stored before the append, while
    // size() is still the index of the new entry.
    const auto add = [&](const QString &id, qint64 amount) {
        const auto it = position.constFind(id);
        if (it != position.constEnd()) {
            merged[*it].second += amount;
            return;
        }
        position.insert(id, merged.size());
        merged.append({id, amount});
    };
    for (const auto &[id, amount] : totals)
        add(id, amount);
    const QDate today = now.date();
    for (int m = 0; m < 6; ++m) {
        // The month number can be zero or negative: in March the first pass asks for month -2,
        // which stands for October of the year before, so monthRange has to carry across the year.
        const PeriodRange month = PeriodRange::monthRange(today.year(), today.month() - 5 + m);
        data.monthStarts[m] = month.start();
        const LedgerSummary summary = LedgerSummary::build(currency, month, transactions);
        for (const auto &[id, amount] : summary.byCategory()) {
            // The first access to an id creates six zeros, so months without an entry for it stay
            // 0.
            data.monthly[id][m] = amount;
            add(id, amount);
        }
    }
    // Stability keeps equal sums in the order in which add() first met them.
    std::stable_sort(merged.begin(), merged.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    for (const auto &entry : merged)
        data.chipOrder.append(entry.first);
    return data;
}

QList<ExplorerItem> ExplorerData::items(const QStringList &hidden) const
{
    QList<ExplorerItem> items;
    for (const auto &[id, amount] : totals) {
        if (!hidden.contains(id))
            items.append({Categories::byId(id), amount});
    }
    return items;
}

QList<ExplorerSeries> ExplorerData::series(const QStringList &hidden) const
{
    QList<ExplorerSeries> list;
    for (const QString &id : chipOrder) {
        if (hidden.contains(id))
            continue;
        // An id known only from the period's totals has no monthly entry; value() then gives six
        // zeros and the check below drops the series.
        ExplorerSeries entry {Categories::byId(id), monthly.value(id)};
        if (entry.total() > 0)
            list.append(entry);
    }
    return list;
}

bool hasNothingToChart(ExplorerKind kind, qsizetype itemCount, qsizetype seriesCount)
{
    return kind == ExplorerKind::line ? seriesCount == 0 : itemCount == 0;
}

QPointF explorerLinePoint(const QList<ExplorerSeries> &series, int s, int m, double w, double h)
{
    const double maxY = lineMaxY(series);
    const double value = double(series[s].values[m]);
    // Six months make five gaps, hence the division by 5. With h = 228 and a largest value of
    // 1000, maxY is 1150: that value lies at y = (1 - 1000 / 1150) * 200, about 26, and a value of
    // 0 at y = 200.
    return {m / 5.0 * w, (1 - (maxY > 0 ? value / maxY : 0)) * (h - 28)};
}

std::optional<std::pair<int, int>> explorerLineHit(const QList<ExplorerSeries> &series, QPointF tap, double w, double h)
{
    // Begins as the reach of a tap and shrinks to the nearest distance so far; a point exactly 32
    // away is not a hit.
    double best = 32;
    std::optional<std::pair<int, int>> found;
    for (int s = 0; s < series.size(); ++s) {
        for (int m = 0; m < 6; ++m) {
            const QPointF point = explorerLinePoint(series, s, m, w, h);
            const double d = std::hypot(point.x() - tap.x(), point.y() - tap.y());
            if (d < best) {
                best = d;
                found = std::pair(s, m);
            }
        }
    }
    return found;
}

QString explorerItemDetail(qint64 amount, qint64 itemsSum, const QString &currency)
{
    // A sum of zero or less has no meaningful share and must not reach the division.
    const QString share = itemsSum > 0 ? reports::percentOneDecimal(amount, itemsSum) : QStringLiteral("0.0");
    return Money::display(amount, currency) + QStringLiteral(" · ") + share + u'%';
}

QString explorerSeriesDetail(const ExplorerSeries &series, std::optional<int> month,
    const std::array<QDateTime, 6> &monthStarts, const QString &currency)
{
    if (!month)
        return QStringLiteral("6 months · ") + Money::display(series.total(), currency);
    return date_patterns::formatSkeleton(monthStarts[*month].date(), u"yMMM") + QStringLiteral(" · ")
        + Money::display(series.values[*month], currency);
}

} // namespace tallyn
