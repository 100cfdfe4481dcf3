#pragma once

#include "analytics/breakdowns.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>

namespace tallyn {

// A part of a bar of the stacked spending chart: a category identifier, or
// StackedSpend::otherKey for the categories that are not named.
struct StackSegment {
    QString key;
    qint64 amount = 0;

    friend bool operator==(const StackSegment &, const StackSegment &) = default;
};

// The stacks of the stacked spending chart: one bar per bucket, stacked by
// the range's largest categories (the first topCount by total over all
// buckets, ties in the order first met) from the bottom up, with every other
// category merged into one segment on top.
class StackedSpend {
public:
    static inline const QString otherKey = QStringLiteral("__other");
    // "Other categories".
    static QString otherLabel();

    static StackedSpend build(const QList<BucketTotal> &buckets, int topCount);

    // The named categories, largest first.
    const QStringList &named() const { return m_named; }
    // Whether the range holds more categories than are named.
    bool hasOthers() const { return m_hasOthers; }
    // Each bucket's segments, bottom first.
    const QList<QList<StackSegment>> &stacks() const { return m_stacks; }
    qint64 stackTotal(qsizetype bucket) const { return m_totals.value(bucket); }
    // The largest stack total, 0 without any.
    qint64 max() const { return m_max; }

    // Every how many bars a bottom title stands: 1 up to 7 bars, 2 up to 14,
    // 5 up to 40, then 10.
    static int labelStep(qsizetype count);
    // Whether bar index carries a title: counted back from the newest, which
    // always does.
    static bool isLabelled(qsizetype index, qsizetype count);
    // Whether the buckets span years: two or more, the first and the last
    // starting in different calendar years.
    static bool spansYears(const QList<BucketTotal> &buckets);
    // The date pattern of a bar's title: "y" for years; "MMM", or "MMM ''yy"
    // when the range spans years, for months; "d" for days.
    static QString axisLabelPattern(BreakdownBucket bucket, bool spansYears);
    // The width the chart needs: 46 for the value titles and 9 per bar.
    static double neededWidth(qsizetype count);
    // The bottom titles of the bars: the formatter's text of a labelled
    // bucket's start in its pattern, empty for the others.
    static QStringList axisLabels(const QList<BucketTotal> &buckets, BreakdownBucket bucket,
        const std::function<QString(const QDateTime &, QStringView)> &format);

private:
    QStringList m_named;
    bool m_hasOthers = false;
    QList<QList<StackSegment>> m_stacks;
    QList<qint64> m_totals;
    qint64 m_max = 0;
};

} // namespace tallyn
