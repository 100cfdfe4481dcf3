/*
 * Turns the category amounts of each bucket into stacks for a bar chart and decides which bars get
 * a date title. build needs two passes, because the named categories are known only once all
 * buckets are summed: the first totals and ranks the categories, the second splits each bucket
 * into ranked segments and one remainder. The axis helpers are static and need no built object.
 */
#include "features/reports/stacked_spend.h"

#include <QHash>

#include <algorithm>

namespace tallyn {

QString StackedSpend::otherLabel()
{
    return QStringLiteral("Other categories");
}

StackedSpend StackedSpend::build(const QList<BucketTotal> &buckets, int topCount)
{
    StackedSpend spend;
    QList<CategoryTotals> positives;
    positives.reserve(buckets.size());
    CategoryTotals totals;
    // Maps a category to its index in totals, which therefore keeps the order in which categories
    // are first met. The stable sort below relies on that order to settle ties.
    QHash<QString, qsizetype> position;
    for (const BucketTotal &bucket : buckets) {
        positives.append(bucket.positiveCategories());
        for (const auto &[id, amount] : positives.back()) {
            const auto found = position.constFind(id);
            if (found == position.cend()) {
                position.insert(id, totals.size());
                totals.append({id, amount});
            } else {
                totals[*found].second += amount;
            }
        }
    }
    std::stable_sort(totals.begin(), totals.end(), [](const auto &a, const auto &b) { return a.second > b.second; });
    QHash<QString, int> rank;
    // With topCount 2 and totals of rent 50, food 30 and fuel 30, rent and food are named and fuel
    // goes to the remainder. A topCount of 0 or less names nothing.
    for (qsizetype i = 0; i < totals.size() && i < topCount; ++i) {
        spend.m_named.append(totals[i].first);
        rank.insert(totals[i].first, int(i));
    }
    spend.m_hasOthers = totals.size() > spend.m_named.size();

    spend.m_stacks.reserve(buckets.size());
    spend.m_totals.reserve(buckets.size());
    for (const CategoryTotals &categories : positives) {
        QList<StackSegment> stack;
        qint64 rest = 0;
        for (const auto &[id, amount] : categories) {
            if (rank.contains(id))
                stack.append({id, amount});
            else
                rest += amount;
        }
        std::sort(stack.begin(), stack.end(),
            [&rank](const StackSegment &a, const StackSegment &b) { return rank.value(a.key) < rank.value(b.key); });
        // Appended after the sort because otherKey has no rank: rank.value would return 0 for it
        // and tie it with the largest category.
        if (rest > 0)
            stack.append({otherKey, rest});
        qint64 total = 0;
        for (const StackSegment &segment : stack)
            total += segment.amount;
        spend.m_stacks.append(stack);
        spend.m_totals.append(total);
        spend.m_max = std::max(spend.m_max, total);
    }
    return spend;
}

int StackedSpend::labelStep(qsizetype count)
{
    if (count <= 7)
        return 1;
    if (count <= 14)
        return 2;
    if (count <= 40)
        return 5;
    return 10;
}

bool StackedSpend::isLabelled(qsizetype index, qsizetype count)
{
    // With 31 bars the step is 5, so indexes 30, 25 and so on down to 0 are labelled; with 10 bars
    // it is 2, giving 9, 7, 5, 3 and 1.
    return index >= 0 && index < count && (count - 1 - index) % labelStep(count) == 0;
}

bool StackedSpend::spansYears(const QList<BucketTotal> &buckets)
{
    return buckets.size() >= 2 && buckets.front().start().date().year() != buckets.back().start().date().year();
}

QString StackedSpend::axisLabelPattern(BreakdownBucket bucket, bool spansYears)
{
    switch (bucket) {
    case BreakdownBucket::year:
        return QStringLiteral("y");
    case BreakdownBucket::month:
        return spansYears ? QStringLiteral("MMM ''yy") : QStringLiteral("MMM");
    case BreakdownBucket::day:
        break;
    }
    return QStringLiteral("d");
}

double StackedSpend::neededWidth(qsizetype count)
{
    // For 31 bars this is 46 + 279 = 325. The 46 equals the left space that StackedSpendBars
    // reserves, so the two must change together.
    return 46 + 9 * double(count);
}

QStringList StackedSpend::axisLabels(const QList<BucketTotal> &buckets, BreakdownBucket bucket,
    const std::function<QString(const QDateTime &, QStringView)> &format)
{
    const QString pattern = axisLabelPattern(bucket, spansYears(buckets));
    QStringList labels;
    labels.reserve(buckets.size());
    for (qsizetype i = 0; i < buckets.size(); ++i)
        labels.append(isLabelled(i, buckets.size()) ? format(buckets[i].start(), pattern) : QString());
    return labels;
}

} // namespace tallyn
