#pragma once

#include "app_export.h"

#include <QList>
#include <QPointF>

// Smooth lines through data points that never overshoot them, and the
// measuring of flattened lines.
namespace tallyn::charts {

// One cubic piece of a curve, from the end of the previous piece (or the
// first point) through two control points to its end.
struct TALLYN_APP_EXPORT CubicSegment {
    QPointF control1;
    QPointF control2;
    QPointF end;

    friend bool operator==(const CubicSegment &, const CubicSegment &) = default;
};

// The pieces of a curve through the points, one per pair of neighbours: the
// control points sit at Pᵢ + s·(Pᵢ₊₁ − Pᵢ₋₁) and Pᵢ₊₁ − s·(Pᵢ₊₂ − Pᵢ), with
// s = smoothness ÷ 2 and a missing neighbour replaced by the point itself;
// their y is then clamped into the segment's own y-range, so the curve stays
// between the heights of the two points it joins.
TALLYN_APP_EXPORT QList<CubicSegment> monotoneCurve(const QList<QPointF> &points, double smoothness);

// The length of a polyline.
TALLYN_APP_EXPORT double polylineLength(const QList<QPointF> &polyline);

// The first part of a polyline, by length.
struct TALLYN_APP_EXPORT PolylineCut {
    QList<QPointF> line;
    // The point at the cut.
    QPointF end;
};

// The polyline from its start up to the given length (clamped to the whole
// line); empty for a polyline of fewer than two points.
TALLYN_APP_EXPORT PolylineCut cutByLength(const QList<QPointF> &polyline, double length);

} // namespace tallyn::charts
