#include "ui/charts/curve_geometry.h"

#include <algorithm>
#include <cmath>

namespace tallyn::charts {

QList<CubicSegment> monotoneCurve(const QList<QPointF> &points, double smoothness)
{
    QList<CubicSegment> segments;
    const qsizetype n = points.size();
    if (n < 2)
        return segments;
    segments.reserve(n - 1);
    const double s = smoothness / 2;
    for (qsizetype i = 0; i + 1 < n; ++i) {
        const QPointF &p0 = points[i];
        const QPointF &p1 = points[i + 1];
        const QPointF &before = points[std::max<qsizetype>(i - 1, 0)];
        const QPointF &after = points[std::min(i + 2, n - 1)];
        QPointF c1 = p0 + s * (p1 - before);
        QPointF c2 = p1 - s * (after - p0);
        const double low = std::min(p0.y(), p1.y());
        const double high = std::max(p0.y(), p1.y());
        c1.setY(std::clamp(c1.y(), low, high));
        c2.setY(std::clamp(c2.y(), low, high));
        segments.append({c1, c2, p1});
    }
    return segments;
}

double polylineLength(const QList<QPointF> &polyline)
{
    double length = 0;
    for (qsizetype i = 1; i < polyline.size(); ++i) {
        const QPointF d = polyline[i] - polyline[i - 1];
        length += std::hypot(d.x(), d.y());
    }
    return length;
}

PolylineCut cutByLength(const QList<QPointF> &polyline, double length)
{
    PolylineCut cut;
    if (polyline.size() < 2)
        return cut;
    cut.line.append(polyline.front());
    cut.end = polyline.front();
    double left = std::max(0.0, length);
    for (qsizetype i = 1; i < polyline.size(); ++i) {
        const QPointF from = polyline[i - 1];
        const QPointF d = polyline[i] - from;
        const double piece = std::hypot(d.x(), d.y());
        if (piece >= left) {
            cut.end = piece > 0 ? from + d * (left / piece) : from;
            cut.line.append(cut.end);
            return cut;
        }
        left -= piece;
        cut.line.append(polyline[i]);
        cut.end = polyline[i];
    }
    return cut;
}

} // namespace tallyn::charts
