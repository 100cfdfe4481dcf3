/*
 * Turns bar chart data into pixel rects, finds the rod under a point, and blends two states of the
 * data for an animation. Geometry flows one way: barPlotRect gives the plot, barValueScale and
 * barRodCenters place values and rods in it, and barRodRect joins them, so barHitAt tests the same
 * rects that barRodRect gives. lerpBars works down through lerpGroup and lerpRod, matching groups,
 * rods and segments by index. The functions keep no state; callers must pass valid group and rod
 * indices and the same plot throughout.
 */
#include "ui/charts/bar_chart_data.h"

#include "ui/charts/bar_geometry.h"
#include "ui/charts/chart_motion.h"
#include "ui/theme/color_scheme.h"

#include <QHash>

#include <algorithm>

namespace tallyn::charts {

namespace {

BarRod lerpRod(const BarRod *from, const BarRod &to, double t)
{
    BarRod rod = to;
    // A rod without a predecessor starts with both values at 0 but with its final width, radius
    // and colour, so only its height grows. A rod going to 80 stands at 20 when t is 0.25.
    const BarRod start = from ? *from : BarRod {0, 0, to.color, to.width, to.topRadius, {}, to.trackColor, 0, {}};
    rod.from = lerp(start.from, to.from, t);
    rod.to = lerp(start.to, to.to, t);
    rod.width = lerp(start.width, to.width, t);
    rod.topRadius = lerp(start.topRadius, to.topRadius, t);
    rod.color = lerpColor(start.color, to.color, t);
    // Colours blend only when both ends have a track; otherwise the target's track colour, or its
    // absence, applies from the first frame.
    rod.trackColor = start.trackColor.isValid() && to.trackColor.isValid()
        ? lerpColor(start.trackColor, to.trackColor, t)
        : to.trackColor;
    // A new rod's track has its full height at once, and the rod grows in front of it.
    rod.trackTo = lerp(from ? start.trackTo : to.trackTo, to.trackTo, t);
    for (qsizetype k = 0; k < rod.segments.size(); ++k) {
        BarSegment &segment = rod.segments[k];
        const BarSegment target = to.segments[k];
        // Segments the start lacks grow from an empty span at 0 in their own colour. Segments the
        // target lacks are gone from the first frame, as the result is a copy of the target.
        const BarSegment origin = k < start.segments.size() ? start.segments[k] : BarSegment {0, 0, target.color};
        segment.from = lerp(origin.from, target.from, t);
        segment.to = lerp(origin.to, target.to, t);
        segment.color = lerpColor(origin.color, target.color, t);
    }
    return rod;
}

} // namespace

double barSlotReach(const BarChartData &data)
{
    // This bound needs no plot: rods without a width count as maxRodWidth, the most the width rule
    // can give them. Two such rods of 34 with rodSpace 4 make 72, so the reach is 36 plus a hit
    // margin of 4, which is 40.
    double widest = 0;
    for (const BarGroup &group : data.groups) {
        double width = group.rodSpace * std::max<qsizetype>(0, group.rods.size() - 1);
        for (const BarRod &rod : group.rods)
            width += rod.width > 0 ? rod.width : data.maxRodWidth;
        widest = std::max(widest, width);
    }
    return widest / 2 + std::max(data.hitMargins.left(), data.hitMargins.right());
}

QRectF barPlotRect(const BarChartData &data, double chartWidth, double height)
{
    return QRectF(data.leftReserved, 0, std::max(0.0, chartWidth - data.leftReserved),
        std::max(0.0, height - data.bottomReserved));
}

LinearScale barValueScale(const BarChartData &data, const QRectF &plot)
{
    // Pixel y runs downwards, so value 0 maps to the plot's bottom and maxY to its top.
    return {0, data.maxY, plot.bottom(), plot.top()};
}

QList<double> barTicks(const BarChartData &data, double plotHeight)
{
    return axisTicks(0, data.maxY, autoStep(data.maxY, plotHeight));
}

double barRodWidth(const BarChartData &data, const BarRod &rod, const QRectF &plot)
{
    if (rod.width > 0)
        return rod.width;
    const qsizetype count = std::max<qsizetype>(1, data.groups.size());
    // With the default rule a slot of 40 gives 24.8, while a slot of 100 gives 62, cut to 34.
    return slotFraction(plot.width() / double(count), data.rodWidthFraction, data.minRodWidth, data.maxRodWidth);
}

QList<double> rodCenters(const BarChartData &data, const BarGroup &g, double center, const QRectF &plot)
{
    QList<double> centers;
    centers.reserve(g.rods.size());
    double total = 0;
    for (const BarRod &rod : g.rods)
        total += barRodWidth(data, rod, plot);
    total += g.rodSpace * std::max<qsizetype>(0, g.rods.size() - 1);
    // Start at the left edge of the whole row. Two rods of 10 with rodSpace 4 around 50 make 24,
    // so x starts at 38 and the centres are 43 and 57.
    double x = center - total / 2;
    for (const BarRod &rod : g.rods) {
        const double width = barRodWidth(data, rod, plot);
        centers.append(x + width / 2);
        x += width + g.rodSpace;
    }
    return centers;
}

QList<double> barRodCenters(const BarChartData &data, int group, const QRectF &plot)
{
    return rodCenters(
        data, data.groups[group], slotCenter(group, int(data.groups.size()), plot.left(), plot.width()), plot);
}

QRectF barRodRect(const BarChartData &data, int group, int rod, const QRectF &plot)
{
    const LinearScale scale = barValueScale(data, plot);
    const BarRod &r = data.groups[group].rods[rod];
    return rodRect(
        barRodCenters(data, group, plot)[rod], barRodWidth(data, r, plot), scale.map(r.from), scale.map(r.to));
}

BarHit barHitAt(const BarChartData &data, double chartWidth, double height, QPointF point)
{
    const QRectF plot = barPlotRect(data, chartWidth, height);
    // The point serves as a view of zero width. The reach brings in neighbouring slots whose rods
    // or touch areas may extend over it, so only a few groups need testing.
    const auto [first, last]
        = slotsInView(int(data.groups.size()), plot.left(), plot.width(), point.x(), point.x(), barSlotReach(data));
    QList<QRectF> areas;
    QList<BarHit> owners;
    for (int g = first; g <= last; ++g) {
        for (int r = 0; r < data.groups[g].rods.size(); ++r) {
            // Both lists grow together, so an index into areas also finds its owner.
            areas.append(widened(barRodRect(data, g, r, plot), data.hitMargins));
            owners.append({g, r});
        }
    }
    const int index = areaAt(areas, point);
    return index < 0 ? BarHit {} : owners[index];
}

BarGroup lerpGroup(const BarGroup *from, const BarGroup &to, double t)
{
    BarGroup group = to;
    group.rodSpace = from ? lerp(from->rodSpace, to.rodSpace, t) : to.rodSpace;
    for (qsizetype r = 0; r < group.rods.size(); ++r) {
        const BarRod *origin = from && r < from->rods.size() ? &from->rods[r] : nullptr;
        group.rods[r] = lerpRod(origin, to.rods[r], t);
    }
    return group;
}

BarChartData lerpBars(const BarChartData &from, const BarChartData &to, double t)
{
    BarChartData data = to;
    // From an empty chart the axis takes its final top at once, so the bars grow against a scale
    // that stands still.
    data.maxY = from.groups.isEmpty() ? to.maxY : lerp(from.maxY, to.maxY, t);
    for (qsizetype g = 0; g < data.groups.size(); ++g)
        data.groups[g] = lerpGroup(g < from.groups.size() ? &from.groups[g] : nullptr, to.groups[g], t);
    return data;
}

std::size_t barDataKey(const BarChartData &data, bool withColors)
{
    const auto rgba = [withColors](const QColor &color) { return withColors && color.isValid() ? color.rgba() : 0u; };
    // Each step feeds the previous seed into the next hash, so the order of groups, rods and
    // segments counts. Tick labels, tooltips, grid, labelGap, hit margins and the chart's width
    // rule are left out, so changing only those keeps the key.
    std::size_t seed = qHashMulti(0, data.maxY, data.leftReserved, data.bottomReserved, data.groups.size());
    for (const BarGroup &group : data.groups) {
        seed = qHashMulti(seed, group.rodSpace, group.label, group.labelStrong);
        for (const BarRod &rod : group.rods) {
            seed = qHashMulti(
                seed, rod.from, rod.to, rgba(rod.color), rod.width, rod.topRadius, rgba(rod.trackColor), rod.trackTo);
            for (const BarSegment &segment : rod.segments)
                seed = qHashMulti(seed, segment.from, segment.to, rgba(segment.color));
        }
    }
    return seed;
}

} // namespace tallyn::charts
