#pragma once

#include "app_export.h"
#include "ui/charts/axis_scale.h"
#include "ui/charts/curve_geometry.h"
#include "ui/charts/donut_geometry.h"

#include <QColor>
#include <QFont>
#include <QPainterPath>
#include <QString>
#include <QStringList>

class QPainter;

// Drawing pieces shared by the charts.
namespace tallyn::charts {

// The theme's part of a chart: titles and grid lines.
struct TALLYN_APP_EXPORT ChartStyle {
    QFont labelFont;
    QFont strongLabelFont;
    QColor labelColor;
    QColor strongLabelColor;
    QColor gridColor;
};

// A rect with its two top corners rounded (the radius limited to half the
// width and the height) and a square bottom.
TALLYN_APP_EXPORT QPainterPath roundedTopRect(const QRectF &rect, double radius);

// Horizontal grid lines at the given heights, dashed 4 on and 4 off, 1 wide;
// the pattern starts at left.
TALLYN_APP_EXPORT void paintDashedLines(
    QPainter &painter, const QList<double> &ys, double left, double right, const QColor &color);

// The value titles right-aligned 6 pixels left of the plot, each centred on
// its grid line: titles[i] beside ticks[i].
TALLYN_APP_EXPORT void paintValueTitles(QPainter &painter, const QList<double> &ticks, const QStringList &titles,
    double plotLeft, const LinearScale &scale, const ChartStyle &style);

// One line of plain text placed by the given point of its box: the
// alignment says which (Qt::AlignHCenter | Qt::AlignTop: the point is the
// middle of the top edge).
TALLYN_APP_EXPORT void drawLabel(QPainter &painter, QPointF anchor, Qt::Alignment alignment, const QString &text,
    const QFont &font, const QColor &color);

// A title under the axis centred at centerX below top, moved sideways as
// little as needed to stay within [left, right].
TALLYN_APP_EXPORT void drawBottomTitle(QPainter &painter, double centerX, double top, const QString &text,
    const QFont &font, const QColor &color, double left, double right);

// The ring of a donut section less a band of the gap's width along each of
// its two radial edges; a section that sweeps the whole circle keeps no edges.
TALLYN_APP_EXPORT QPainterPath donutSectionPath(QPointF centre, const DonutSection &section, double gap);

// A curve from start through the cubic pieces.
TALLYN_APP_EXPORT QPainterPath curvePath(QPointF start, const QList<CubicSegment> &segments);

} // namespace tallyn::charts
