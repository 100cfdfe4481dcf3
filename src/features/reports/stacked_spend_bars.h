#pragma once

#include "analytics/breakdowns.h"
#include "app_export.h"
#include "features/reports/stacked_spend.h"
#include "ui/charts/bar_chart.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

// What the stacked spending chart is given: the buckets oldest first, their
// kind, and the bottom titles (StackedSpend::axisLabels).
struct TALLYN_APP_EXPORT StackedSpendInput {
    Q_GADGET
    QML_VALUE_TYPE(stackedSpendInput)

public:
    QList<BucketTotal> buckets;
    BreakdownBucket bucket = BreakdownBucket::day;
    QStringList axisLabels;
};

// The bars of StackedSpendChart: one bar per bucket, stacked by category,
// the selected bar standing on a full-height background with its title in
// the strong style and every other bar faded. A tap on a bar selects it; a
// tap on it again or beside every bar clears the selection, as does a new
// input with another number of buckets or another kind.
class TALLYN_APP_EXPORT StackedSpendBars : public BarChart {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(tallyn::StackedSpendInput input READ input WRITE setInput NOTIFY inputChanged)
    Q_PROPERTY(int topCount READ topCount WRITE setTopCount NOTIFY inputChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE setSelectedIndex NOTIFY selectionChanged)
    Q_PROPERTY(QColor otherColor READ otherColor WRITE setOtherColor NOTIFY colorsChanged)
    Q_PROPERTY(QColor selectionColor READ selectionColor WRITE setSelectionColor NOTIFY colorsChanged)
    Q_PROPERTY(int count READ count NOTIFY inputChanged)
    Q_PROPERTY(bool empty READ isEmpty NOTIFY inputChanged)
    Q_PROPERTY(double neededWidth READ neededWidth NOTIFY inputChanged)
    Q_PROPERTY(QVariantList legendEntries READ legendEntries NOTIFY inputChanged)
    Q_PROPERTY(QVariantList readoutRows READ readoutRows NOTIFY selectionChanged)
    Q_PROPERTY(double selectedTotal READ selectedTotal NOTIFY selectionChanged)

public:
    static constexpr double fadedAlpha = 0.35;

    explicit StackedSpendBars(QQuickItem *parent = nullptr);

    // The bars of the stacks: rods from 0 to the stack total, segments in
    // their colours, faded while another bar is selected.
    static QList<charts::BarGroup> groupsFor(const StackedSpend &spend, const QStringList &axisLabels, int selected,
        const QColor &otherColor, const QColor &selectionColor, double maxY);
    // The top of the value axis: the largest stack total × 1.15.
    static double maxYFor(const StackedSpend &spend);

    StackedSpendInput input() const { return m_input; }
    void setInput(const StackedSpendInput &input);
    int topCount() const { return m_topCount; }
    void setTopCount(int count);
    // -1 for none.
    int selectedIndex() const { return m_selected; }
    void setSelectedIndex(int index);
    QColor otherColor() const { return m_otherColor; }
    void setOtherColor(const QColor &color);
    QColor selectionColor() const { return m_selectionColor; }
    void setSelectionColor(const QColor &color);
    int count() const { return int(m_input.buckets.size()); }
    bool isEmpty() const { return m_spend.max() <= 0; }
    double neededWidth() const { return StackedSpend::neededWidth(count()); }
    // The named categories in rank order as { label, color }, then "Other
    // categories" when more categories were spent on.
    QVariantList legendEntries() const;
    // The selected bar's segments from the top down as { name, color, amount };
    // none without a selection.
    QVariantList readoutRows() const;
    double selectedTotal() const;

    // A tap at a point of the item.
    Q_INVOKABLE void tapAt(QPointF point);

signals:
    void inputChanged();
    void selectionChanged();
    void colorsChanged();

private:
    QColor colorOf(const QString &key) const;
    bool hasSelection() const { return m_selected >= 0 && m_selected < count(); }
    void rebuild();

    StackedSpendInput m_input;
    StackedSpend m_spend;
    int m_topCount = 5;
    int m_selected = -1;
    QColor m_otherColor;
    QColor m_selectionColor;
};

} // namespace tallyn
