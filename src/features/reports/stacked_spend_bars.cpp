/*
 * Keeps the chart's input, selection and colours, and translates them into the bar groups that the
 * base chart draws. A new input or top count first rebuilds the stacks in m_spend; these and the
 * other setters then emit their signals and end in rebuild, which derives all groups afresh. The
 * legend and the readout are computed from m_spend on each read, so m_spend has to be current
 * before a signal is emitted.
 */
#include "features/reports/stacked_spend_bars.h"

#include "ledger/category.h"

#include <QVariantMap>

namespace tallyn {

using namespace charts;

namespace {

QColor categoryColor(const QString &key, const QColor &otherColor)
{
    return key == StackedSpend::otherKey ? otherColor : QColor::fromRgb(Categories::byId(key).color);
}

QString nameOf(const QString &key)
{
    return key == StackedSpend::otherKey ? StackedSpend::otherLabel() : Categories::byId(key).label;
}

} // namespace

StackedSpendBars::StackedSpendBars(QQuickItem *parent) : BarChart(parent)
{
    setLeftReserved(46);
    setBottomReserved(24);
    setLabelGap(6);
    setHitMarginX(4);
    setHitMarginY(20);
}

QList<BarGroup> StackedSpendBars::groupsFor(const StackedSpend &spend, const QStringList &axisLabels, int selected,
    const QColor &otherColor, const QColor &selectionColor, double maxY)
{
    const qsizetype count = spend.stacks().size();
    // An index outside the stacks counts as no selection, so no bar is faded and none gets a
    // background.
    const bool selecting = selected >= 0 && selected < count;
    QList<BarGroup> groups;
    groups.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const bool faded = selecting && i != selected;
        BarRod rod;
        rod.to = double(spend.stackTotal(i));
        rod.color = Qt::transparent;
        rod.topRadius = 4;
        // Running height of the stack: amounts 50, 30 and 10 give segments 0–50, 50–80 and 80–90,
        // and the last end equals the rod's own top.
        double level = 0;
        for (const StackSegment &segment : spend.stacks()[i]) {
            QColor color = categoryColor(segment.key, otherColor);
            if (faded)
                color.setAlphaF(float(fadedAlpha));
            rod.segments.append({level, level + double(segment.amount), color});
            level += double(segment.amount);
        }
        if (selecting && i == selected) {
            rod.trackColor = selectionColor;
            rod.trackTo = maxY;
        }
        groups.append({{rod}, 0, axisLabels.value(i), selecting && i == selected});
    }
    return groups;
}

double StackedSpendBars::maxYFor(const StackedSpend &spend)
{
    return double(spend.max()) * 1.15;
}

void StackedSpendBars::setInput(const StackedSpendInput &input)
{
    // Compared before m_input is overwritten. With the same number and kind of buckets the
    // selected index is kept, so refreshed amounts do not close the readout.
    const bool sameShape = input.buckets.size() == m_input.buckets.size() && input.bucket == m_input.bucket;
    m_input = input;
    m_spend = StackedSpend::build(m_input.buckets, m_topCount);
    if (!sameShape && m_selected >= 0) {
        m_selected = -1;
        emit selectionChanged();
    }
    emit inputChanged();
    rebuild();
}

void StackedSpendBars::setTopCount(int count)
{
    if (count == m_topCount)
        return;
    m_topCount = count;
    m_spend = StackedSpend::build(m_input.buckets, m_topCount);
    emit inputChanged();
    rebuild();
}

// The index is stored without a range check; hasSelection and groupsFor treat one that is out of
// range as no selection.
void StackedSpendBars::setSelectedIndex(int index)
{
    if (index == m_selected)
        return;
    m_selected = index;
    emit selectionChanged();
    rebuild();
}

void StackedSpendBars::setOtherColor(const QColor &color)
{
    if (color == m_otherColor)
        return;
    m_otherColor = color;
    emit colorsChanged();
    // legendEntries contains this colour and is notified through inputChanged, so without this
    // signal a bound legend would keep the old one.
    emit inputChanged();
    rebuild();
}

void StackedSpendBars::setSelectionColor(const QColor &color)
{
    if (color == m_selectionColor)
        return;
    m_selectionColor = color;
    emit colorsChanged();
    rebuild();
}

QVariantList StackedSpendBars::legendEntries() const
{
    QVariantList entries;
    for (const QString &id : m_spend.named()) {
        entries.append(QVariantMap {
            {QStringLiteral("label"), Categories::byId(id).label}, {QStringLiteral("color"), colorOf(id)}});
    }
    if (m_spend.hasOthers()) {
        entries.append(QVariantMap {
            {QStringLiteral("label"), StackedSpend::otherLabel()}, {QStringLiteral("color"), m_otherColor}});
    }
    return entries;
}

QVariantList StackedSpendBars::readoutRows() const
{
    QVariantList rows;
    if (!hasSelection())
        return rows;
    const QList<StackSegment> &stack = m_spend.stacks()[m_selected];
    // Segments are stored bottom first, so walking backwards lists the rows as they appear on
    // screen, the merged remainder leading when there is one.
    for (auto it = stack.crbegin(); it != stack.crend(); ++it) {
        rows.append(QVariantMap {{QStringLiteral("name"), nameOf(it->key)}, {QStringLiteral("color"), colorOf(it->key)},
            {QStringLiteral("amount"), double(it->amount)}});
    }
    return rows;
}

double StackedSpendBars::selectedTotal() const
{
    return hasSelection() ? double(m_spend.stackTotal(m_selected)) : 0;
}

void StackedSpendBars::tapAt(QPointF point)
{
    const int hit = groupAt(point);
    // Tapping bar 3 selects 3; tapping it again, or getting a negative hit, sets -1.
    setSelectedIndex(hit < 0 || hit == m_selected ? -1 : hit);
}

QColor StackedSpendBars::colorOf(const QString &key) const
{
    return categoryColor(key, m_otherColor);
}

void StackedSpendBars::rebuild()
{
    // One value serves both as the axis top and as the height of the selected bar's background,
    // which keeps that background at full height. A largest total of 2000 gives 2300.
    const double maxY = maxYFor(m_spend);
    setChartGroups(groupsFor(m_spend, m_input.axisLabels, m_selected, m_otherColor, m_selectionColor, maxY), maxY);
}

} // namespace tallyn
