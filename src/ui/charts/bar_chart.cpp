/*
 * Parses bar groups from variant maps, animates between sets of bars and answers hit tests.
 * Setters write m_data and call refresh, which updates the tick values and, once the component is
 * complete, sets the data key and copies m_data to m_to. Painting blends from m_from to m_to by
 * the progress, while hit tests and tooltips read m_to, the bars as they will stand at the end.
 */
#include "ui/charts/bar_chart.h"

#include "ui/charts/bar_geometry.h"
#include "ui/charts/chart_motion.h"

#include <QPainter>
#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace tallyn {

using namespace charts;

namespace {

// A missing entry gives an invalid colour, which paintRod takes as nothing to fill for a track or
// a rod.
QColor colorOf(const QVariant &value)
{
    return value.isValid() ? value.value<QColor>() : QColor();
}

// Keys the map lacks become 0, an empty text or an invalid colour, so a rod may be given with just
// the entries it needs.
BarRod rodFrom(const QVariantMap &map)
{
    BarRod rod;
    rod.from = map.value(QStringLiteral("from")).toDouble();
    rod.to = map.value(QStringLiteral("to")).toDouble();
    rod.color = colorOf(map.value(QStringLiteral("color")));
    rod.width = map.value(QStringLiteral("width")).toDouble();
    rod.topRadius = map.value(QStringLiteral("topRadius")).toDouble();
    rod.trackColor = colorOf(map.value(QStringLiteral("track")));
    rod.trackTo = map.value(QStringLiteral("trackTo")).toDouble();
    rod.tooltip = map.value(QStringLiteral("tooltip")).toString();
    for (const QVariant &entry : map.value(QStringLiteral("segments")).toList()) {
        const QVariantMap segment = entry.toMap();
        rod.segments.append({segment.value(QStringLiteral("from")).toDouble(),
            segment.value(QStringLiteral("to")).toDouble(), colorOf(segment.value(QStringLiteral("color")))});
    }
    return rod;
}

BarGroup groupFrom(const QVariantMap &map)
{
    BarGroup group;
    for (const QVariant &rod : map.value(QStringLiteral("rods")).toList())
        group.rods.append(rodFrom(rod.toMap()));
    group.rodSpace = map.value(QStringLiteral("rodSpace")).toDouble();
    group.label = map.value(QStringLiteral("label")).toString();
    group.labelStrong = map.value(QStringLiteral("labelStrong")).toBool();
    return group;
}

// Paints from back to front: the track, the rod's own colour, then the segments. The track comes
// before the size check, so a rod of no height still shows its track.
void paintRod(QPainter &painter, const BarRod &rod, double center, double width, const LinearScale &scale)
{
    if (rod.trackColor.isValid() && rod.trackColor.alpha() > 0) {
        const QRectF track = rodRect(center, width, scale.map(0), scale.map(rod.trackTo));
        painter.fillPath(roundedTopRect(track, rod.topRadius), rod.trackColor);
    }
    const QRectF rect = rodRect(center, width, scale.map(rod.from), scale.map(rod.to));
    if (rect.height() <= 0 || rect.width() <= 0)
        return;
    const QPainterPath shape = roundedTopRect(rect, rod.topRadius);
    if (rod.color.isValid() && rod.color.alpha() > 0)
        painter.fillPath(shape, rod.color);
    if (rod.segments.isEmpty())
        return;
    // Segments fill the rod's own shape: only those reaching into its
    // rounded top need the clip.
    const double roundedBottom = rect.top() + std::min(rod.topRadius, rect.height());
    // Pixel positions grow downwards. For a rod whose top is at 100, 40 high with a radius of 6,
    // the rounded part ends at 106: a segment starting at 110 is a plain rectangle, one starting
    // at 100 is cut to the shape. A rod lower than its radius counts as rounded over its whole
    // height.
    for (const BarSegment &segment : rod.segments) {
        const QRectF part = rodRect(center, width, scale.map(segment.from), scale.map(segment.to));
        if (part.height() <= 0)
            continue;
        if (part.top() >= roundedBottom) {
            painter.fillRect(part, segment.color);
            continue;
        }
        QPainterPath piece;
        piece.addRect(part);
        painter.fillPath(shape.intersected(piece), segment.color);
    }
}

} // namespace

BarChart::BarChart(QQuickItem *parent) : ChartItem(parent)
{
}

// Draws one moment of the transition from its arguments. A chartWidth above 0 lays the bars out
// over that width, of which size shows the part starting at viewportX; otherwise the chart is as
// wide as the view.
void BarChart::paintFrame(QPainter &painter, QSizeF size, const BarChartData &data, double progress,
    const BarChartData &from, const ChartStyle &style, double viewportX, double chartWidth)
{
    const double width = chartWidth > 0 ? chartWidth : size.width();
    BarChartData frame = data;
    // The axis top moves along with the bars, from 100 to 200 by way of 150 halfway. With no
    // earlier bars there is no old scale to leave, so the new one holds from the first frame.
    frame.maxY = from.groups.isEmpty() ? data.maxY : lerp(from.maxY, data.maxY, progress);
    const QRectF plot = barPlotRect(frame, width, size.height());
    const LinearScale scale = barValueScale(frame, plot);
    const double viewLeft = viewportX;
    const double viewRight = viewportX + size.width();

    painter.save();
    // From here on everything is drawn in chart coordinates, which is why the view's edges are
    // given as viewLeft and viewRight.
    painter.translate(-viewportX, 0);

    // Ticks come from the final data, not from the frame, so the set of grid lines stays the same
    // during a transition while their positions move with the scale. Lines still above the frame's
    // top are left out until the axis has grown to them.
    const QList<double> ticks = barTicks(data, plot.height());
    if (data.grid) {
        QList<double> ys;
        for (const double tick : ticks) {
            if (tick <= frame.maxY)
                ys.append(scale.map(tick));
        }
        // The dash pattern starts at the plot's left edge, so scrolling keeps it in place.
        const double left = std::max(plot.left(), plot.left() + std::floor((viewLeft - plot.left()) / 8) * 8);
        // With the plot starting at 40 and the view at 61, the lines start at 56, two dash periods
        // of 8 in. They end at the view's edge, so a wide chart does not draw dashes far outside
        // it.
        paintDashedLines(painter, ys, left, std::min(plot.right(), viewRight), style.gridColor);
    }
    // The values are picked as in updateTickValues, so labels made for the published tick values
    // belong to the titles drawn here.
    if (data.leftReserved > 0 && viewLeft < plot.left())
        paintValueTitles(painter, titledTicks(ticks, data.maxY), data.tickLabels, plot.left(), scale, style);

    const int count = int(data.groups.size());
    const auto [first, last] = slotsInView(count, plot.left(), plot.width(), viewLeft, viewRight, barSlotReach(data));
    for (int g = first; g <= last; ++g) {
        // A group with no counterpart in the old bars is blended from null. Old groups beyond the
        // new count are not drawn, as the loop runs over the new data.
        const BarGroup group = lerpGroup(g < from.groups.size() ? &from.groups[g] : nullptr, data.groups[g], progress);
        const double center = slotCenter(g, count, plot.left(), plot.width());
        // Centers and widths are worked out from the blended group, so rods that change width stay
        // in line with each other during a transition.
        const QList<double> centers = rodCenters(frame, group, center, plot);
        for (qsizetype r = 0; r < group.rods.size(); ++r)
            paintRod(painter, group.rods[r], centers[r], barRodWidth(frame, group.rods[r], plot), scale);
        drawBottomTitle(painter, center, plot.bottom() + data.labelGap, group.label,
            group.labelStrong ? style.strongLabelFont : style.labelFont,
            group.labelStrong ? style.strongLabelColor : style.labelColor, 0, width);
    }
    painter.restore();
}

// Does not compare with the former list, unlike the setters below, so groupsChanged is emitted
// even for an equal one.
void BarChart::setGroups(const QVariantList &groups)
{
    m_groupList = groups;
    QList<BarGroup> parsed;
    parsed.reserve(groups.size());
    for (const QVariant &group : groups)
        parsed.append(groupFrom(group.toMap()));
    m_data.groups = std::move(parsed);
    emit groupsChanged();
    refresh();
}

void BarChart::setMaxY(double maxY)
{
    if (maxY == m_data.maxY)
        return;
    m_data.maxY = maxY;
    emit layoutChanged();
    refresh();
}

void BarChart::setLeftReserved(double width)
{
    if (width == m_data.leftReserved)
        return;
    m_data.leftReserved = width;
    emit layoutChanged();
    refresh();
}

void BarChart::setBottomReserved(double height)
{
    if (height == m_data.bottomReserved)
        return;
    m_data.bottomReserved = height;
    emit layoutChanged();
    refresh();
}

void BarChart::setLabelGap(double gap)
{
    if (gap == m_data.labelGap)
        return;
    m_data.labelGap = gap;
    emit layoutChanged();
    refresh();
}

void BarChart::setShowGrid(bool show)
{
    if (show == m_data.grid)
        return;
    m_data.grid = show;
    emit layoutChanged();
    refresh();
}

void BarChart::setHitMarginX(double margin)
{
    // Left and right are set together, so comparing one side is enough; the vertical margins work
    // the same way.
    if (margin == m_data.hitMargins.left())
        return;
    m_data.hitMargins.setLeft(margin);
    m_data.hitMargins.setRight(margin);
    emit layoutChanged();
    refresh();
}

void BarChart::setHitMarginY(double margin)
{
    if (margin == m_data.hitMargins.top())
        return;
    m_data.hitMargins.setTop(margin);
    m_data.hitMargins.setBottom(margin);
    emit layoutChanged();
    refresh();
}

void BarChart::setTickLabels(const QStringList &labels)
{
    if (labels == m_data.tickLabels)
        return;
    m_data.tickLabels = labels;
    emit layoutChanged();
    refresh();
}

// Needs no refresh: the bars stay as they are, and the new transition is read at the next one.
void BarChart::setTransition(Transition transition)
{
    if (transition == m_transition)
        return;
    m_transition = transition;
    emit transitionChanged();
}

int BarChart::groupAt(QPointF point) const
{
    return hitAt(point).group;
}

int BarChart::rodAt(QPointF point) const
{
    return hitAt(point).rod;
}

// Gives the rod's final place, even during a transition, moved from chart to view and then to item
// coordinates. Indexes out of range give an empty rectangle.
QRectF BarChart::rodArea(int group, int rod) const
{
    if (group < 0 || group >= m_to.groups.size() || rod < 0 || rod >= m_to.groups[group].rods.size())
        return {};
    const QRectF plot = barPlotRect(m_to, chartWidth(), chartSize().height());
    return toItem(barRodRect(m_to, group, rod, plot).translated(-viewportX(), 0));
}

QString BarChart::tooltipOf(int group, int rod) const
{
    if (group < 0 || group >= m_to.groups.size() || rod < 0 || rod >= m_to.groups[group].rods.size())
        return {};
    return m_to.groups[group].rods[rod].tooltip;
}

// Sets the groups and the axis top before a single refresh, so both move in one transition instead
// of the second interrupting the first.
void BarChart::setChartGroups(QList<BarGroup> groups, double maxY)
{
    m_data.groups = std::move(groups);
    m_data.maxY = maxY;
    emit layoutChanged();
    refresh();
}

std::size_t BarChart::dataKey() const
{
    return barDataKey(m_data, m_transition == Transition::Morph);
}

void BarChart::paintChart(QPainter &painter)
{
    paintFrame(painter, chartSize(), m_to, progress(), m_from, chartStyle(), viewportX(), chartWidth());
}

// A Morph interrupted halfway from 0 to 10 goes on from 5, so the bars do not jump when new data
// arrives early.
void BarChart::keyChanged()
{
    // Grow starts from nothing; Morph from what is on screen now.
    m_from = m_transition == Transition::Grow || showsNothing() ? BarChartData {} : lerpBars(m_from, m_to, progress());
}

void BarChart::componentComplete()
{
    ChartItem::componentComplete();
    // Earlier calls of refresh stopped after the tick values, so the properties set during
    // creation reach m_to here, all at once.
    refresh();
}

void BarChart::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    ChartItem::geometryChange(newGeometry, oldGeometry);
    // The ticks depend on the plot's height, so a resize may change their values though the data
    // is the same.
    updateTickValues();
}

void BarChart::refresh()
{
    updateTickValues();
    if (!isComponentComplete())
        return;
    // Morph shows its first bars at once, also after a time without any.
    const bool animate = m_transition == Transition::Grow || !showsNothing();
    // The key must be set before m_to is replaced: keyChanged builds m_from out of m_to, which has
    // to hold the old bars until then.
    setDataKey(dataKey(), animate);
    m_to = m_data;
    m_shown = true;
}

// True until the first refresh after completion, and again whenever the current bars have no
// groups.
bool BarChart::showsNothing() const
{
    return !m_shown || m_to.groups.isEmpty();
}

void BarChart::updateTickValues()
{
    const QRectF plot = barPlotRect(m_data, chartWidth(), chartSize().height());
    const QList<double> values = titledTicks(barTicks(m_data, plot.height()), m_data.maxY);
    // Besides sparing a signal, this ends the round trip in which a listener answers new values
    // with setTickLabels, which calls refresh and so comes back here.
    if (values == m_tickValues)
        return;
    m_tickValues = values;
    emit tickValuesChanged();
}

BarHit BarChart::hitAt(QPointF point) const
{
    if (!boundingRect().contains(point))
        return {};
    // The viewport's offset is added after the change to chart coordinates, the reverse of the way
    // rodArea goes.
    return barHitAt(m_to, chartWidth(), chartSize().height(), toChart(point) + QPointF(viewportX(), 0));
}

} // namespace tallyn
