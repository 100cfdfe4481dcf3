#pragma once

#include "app_export.h"
#include "ui/charts/axis_scale.h"

#include <QColor>
#include <QList>
#include <QMarginsF>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <cstddef>

// What a bar chart draws: groups of rods in equal slots over a value axis
// from 0 up, with tracks behind rods, stacked segments inside them, dashed
// horizontal grid lines and titles under the groups and beside the axis.
namespace tallyn::charts {

// A part of a stacked rod, between two values.
struct TALLYN_APP_EXPORT BarSegment {
    double from = 0;
    double to = 0;
    QColor color;

    friend bool operator==(const BarSegment &, const BarSegment &) = default;
};

struct TALLYN_APP_EXPORT BarRod {
    double from = 0;
    double to = 0;
    // The rod's fill; segments are drawn over it, inside its shape.
    QColor color;
    // 0 takes the chart's width rule.
    double width = 0;
    // The two top corners' radius; the bottom stays square.
    double topRadius = 0;
    QList<BarSegment> segments;
    // A background in the rod's shape from 0 to trackTo; none when invalid.
    QColor trackColor;
    double trackTo = 0;
    QString tooltip;

    friend bool operator==(const BarRod &, const BarRod &) = default;
};

struct TALLYN_APP_EXPORT BarGroup {
    QList<BarRod> rods;
    // Between the rods of the group.
    double rodSpace = 0;
    // Under the group; none when empty.
    QString label;
    // The title drawn in the strong colour and font.
    bool labelStrong = false;

    friend bool operator==(const BarGroup &, const BarGroup &) = default;
};

struct TALLYN_APP_EXPORT BarChartData {
    QList<BarGroup> groups;
    // The top of the value axis; the bottom is 0.
    double maxY = 1;
    // Room for the value titles at the left and the group titles below.
    double leftReserved = 0;
    double bottomReserved = 0;
    // From the axis down to the group titles' top.
    double labelGap = 8;
    // The value titles, one per tick below the axis top (see valueTicks).
    QStringList tickLabels;
    bool grid = true;
    // The width of rods that give none: slot width × fraction within [min, max].
    double rodWidthFraction = 0.62;
    double minRodWidth = 4;
    double maxRodWidth = 34;
    // How far a rod's touch area reaches beyond it.
    QMarginsF hitMargins = QMarginsF(4, 4, 4, 4);

    friend bool operator==(const BarChartData &, const BarChartData &) = default;
};

// The plot: the chart (width chartWidth, height of the size) less the
// reserved room.
TALLYN_APP_EXPORT QRectF barPlotRect(const BarChartData &data, double chartWidth, double height);
// The value scale of the plot: 0 at its bottom, maxY at its top.
TALLYN_APP_EXPORT LinearScale barValueScale(const BarChartData &data, const QRectF &plot);
// How far a group's rods and touch areas may reach beyond its slot's edges
// at most.
TALLYN_APP_EXPORT double barSlotReach(const BarChartData &data);
// The grid's values: the chart's own interval over [0, maxY].
TALLYN_APP_EXPORT QList<double> barTicks(const BarChartData &data, double plotHeight);
// The rod width the chart gives a rod.
TALLYN_APP_EXPORT double barRodWidth(const BarChartData &data, const BarRod &rod, const QRectF &plot);
// The horizontal centres of a group's rods, side by side around the centre.
TALLYN_APP_EXPORT QList<double> rodCenters(
    const BarChartData &data, const BarGroup &group, double center, const QRectF &plot);
// The same for one of the data's groups, around its slot's centre.
TALLYN_APP_EXPORT QList<double> barRodCenters(const BarChartData &data, int group, const QRectF &plot);
// A rod's rect from its from to its to value.
TALLYN_APP_EXPORT QRectF barRodRect(const BarChartData &data, int group, int rod, const QRectF &plot);

// Which rod holds the point in its widened touch area.
struct TALLYN_APP_EXPORT BarHit {
    int group = -1;
    int rod = -1;

    bool isValid() const { return group >= 0; }
    friend bool operator==(const BarHit &, const BarHit &) = default;
};
TALLYN_APP_EXPORT BarHit barHitAt(const BarChartData &data, double chartWidth, double height, QPointF point);

// The data shown part-way from one state to the next: values, widths and
// colours by position; a group, rod or segment that the first lacks grows
// from nothing; the second's labels and layout apart from maxY hold.
TALLYN_APP_EXPORT BarGroup lerpGroup(const BarGroup *from, const BarGroup &to, double t);
TALLYN_APP_EXPORT BarChartData lerpBars(const BarChartData &from, const BarChartData &to, double t);

// A key for the drawn data: equal data, equal key. Without colours, a
// change of theme keeps the key.
TALLYN_APP_EXPORT std::size_t barDataKey(const BarChartData &data, bool withColors);

} // namespace tallyn::charts
