/*
 * Scales a series into the item's box, joins the points with cubic pieces, flattens that curve and
 * paints it up to a fraction of its length. New values change the data key, while the base's
 * progress is turned into the drawn fraction at each paint. The duration contains the delay, so
 * both must change together, as the setters and componentComplete see to.
 */
#include "ui/charts/sparkline.h"

#include "ui/charts/chart_motion.h"
#include "ui/charts/chart_paint.h"

#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace tallyn {

using namespace charts;

namespace charts {

QList<QPointF> sparkPoints(const QList<double> &values, QSizeF size)
{
    QList<QPointF> points;
    const qsizetype n = values.size();
    if (n < 2)
        return points;
    double lo = *std::min_element(values.begin(), values.end());
    double hi = *std::max_element(values.begin(), values.end());
    // Widening a flat series by 1 each way avoids a division by zero and gives 0.5: values 5 and 5
    // get the range 4 to 6, and in a height of 40 both land at y = 32 × 0.5 + 4 = 20.
    if (hi - lo < 1e-9) {
        lo -= 1;
        hi += 1;
    }
    const double w = size.width();
    const double h = size.height();
    for (qsizetype i = 0; i < n; ++i) {
        const double x = (w - 8) * double(i) / double(n - 1) + 4;
        const double y = (h - 8) * (1 - (values[i] - lo) / (hi - lo)) + 4;
        points.append(QPointF(x, y));
    }
    return points;
}

QList<CubicSegment> sparkSegments(const QList<QPointF> &points)
{
    QList<CubicSegment> segments;
    for (qsizetype i = 1; i < points.size(); ++i) {
        const QPointF &a = points[i - 1];
        const QPointF &b = points[i];
        // Both control points share the middle x, so each piece leaves and arrives level and stays
        // between the heights of its two ends.
        const double mid = (a.x() + b.x()) / 2;
        segments.append({QPointF(mid, a.y()), QPointF(mid, b.y()), b});
    }
    return segments;
}

double sparkProgress(double t, int delayMs, int durationMs)
{
    // Reduced motion sets the duration to 0: the line is then complete at once, and nothing is
    // divided by zero.
    if (durationMs <= 0)
        return 1;
    // The delay as a share of the whole run: 400 ms before 1100 ms of drawing gives 400 ÷ 1500,
    // about 0.27.
    return delayedEaseOut(t, double(delayMs) / durationMs);
}

} // namespace charts

namespace {

QColor withOpacity(QColor color, double opacity)
{
    color.setAlphaF(float(opacity));
    return color;
}

} // namespace

SparklineItem::SparklineItem(QQuickItem *parent) : ChartItem(parent)
{
}

void SparklineItem::paintSpark(
    QPainter &painter, QSizeF size, const QList<double> &values, const QColor &color, double progress)
{
    const QList<QPointF> points = sparkPoints(values, size);
    if (points.isEmpty())
        return;
    // Qt measures no path by length: the curve is flattened and the last
    // polygon (its only contour) measured and cut.
    const QList<QPolygonF> polygons = curvePath(points.front(), sparkSegments(points)).toSubpathPolygons();
    if (polygons.isEmpty())
        return;
    const QList<QPointF> flat(polygons.back().begin(), polygons.back().end());
    const double length = polylineLength(flat);
    if (length <= 0)
        return;
    const PolylineCut cut = cutByLength(flat, std::clamp(progress, 0.0, 1.0) * length);
    const QPolygonF visible(cut.line);
    const double h = size.height();

    QPainterPath fill;
    fill.addPolygon(visible);
    // Down to the bottom edge under the moving end, then back below the first point, so the fill
    // grows with the line.
    fill.lineTo(cut.end.x(), h);
    fill.lineTo(points.front().x(), h);
    fill.closeSubpath();
    QLinearGradient gradient(0, 0, 0, h);
    gradient.setColorAt(0, withOpacity(color, 0.28));
    gradient.setColorAt(1, withOpacity(color, 0));
    painter.fillPath(fill, gradient);

    QPen pen(withOpacity(color, 0.95), 2);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(visible);

    if (progress > 0.02) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(withOpacity(color, 0.22));
        // The halo grows with progress, radius 3.5 at half way and 7 at the end, while the dot
        // keeps 3.2.
        painter.drawEllipse(cut.end, progress * 7, progress * 7);
        painter.setBrush(withOpacity(color, 1));
        painter.drawEllipse(cut.end, 3.2, 3.2);
    }
}

void SparklineItem::setValues(const QList<double> &values)
{
    if (values == m_values)
        return;
    m_values = values;
    emit valuesChanged();
    refresh();
}

void SparklineItem::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    emit colorChanged();
    update();
}

void SparklineItem::setDelay(int ms)
{
    if (ms == m_delay)
        return;
    m_delay = ms;
    emit delayChanged();
    setDuration(m_reduceMotion ? 0 : m_delay + drawMs);
}

void SparklineItem::setReduceMotion(bool reduce)
{
    if (reduce == m_reduceMotion)
        return;
    m_reduceMotion = reduce;
    emit reduceMotionChanged();
    setDuration(m_reduceMotion ? 0 : m_delay + drawMs);
}

double SparklineItem::drawProgress() const
{
    return sparkProgress(progress(), m_delay, duration());
}

void SparklineItem::paintChart(QPainter &painter)
{
    paintSpark(painter, chartSize(), m_values, m_color, drawProgress());
}

void SparklineItem::componentComplete()
{
    ChartItem::componentComplete();
    setDuration(m_reduceMotion ? 0 : m_delay + drawMs);
    refresh();
}

void SparklineItem::refresh()
{
    // Until the item is complete no key is set; componentComplete settles the duration first and
    // then calls here.
    if (isComponentComplete())
        setDataKey(hashValues(m_values));
}

} // namespace tallyn
