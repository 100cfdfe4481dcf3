#pragma once

#include "app_export.h"

#include <QList>
#include <QPointF>

// Donut charts: sections laid clockwise (on screen, y pointing down) from a
// start angle, each a ring of its own thickness outside a common hole.
namespace tallyn::charts {

struct TALLYN_APP_EXPORT DonutSection {
    // Degrees, clockwise on screen; 0 points right, −90 up.
    double startAngle = 0;
    double sweep = 0;
    double innerRadius = 0;
    double outerRadius = 0;

    friend bool operator==(const DonutSection &, const DonutSection &) = default;
};

// One section per value, each sweeping its share of 360 degrees; a section's
// thickness is its ring's width outside the hole. Values below 0 count as 0;
// when nothing is above 0 every section sweeps 0.
TALLYN_APP_EXPORT QList<DonutSection> donutSections(
    const QList<double> &values, const QList<double> &thicknesses, double holeRadius, double startAngle);

// The index of the section whose ring holds the point (edges included), -1
// when none does.
TALLYN_APP_EXPORT int donutSectionAt(const QList<DonutSection> &sections, QPointF centre, QPointF point);

// The point at the angle (degrees, clockwise on screen) and the radius.
TALLYN_APP_EXPORT QPointF polarPoint(QPointF centre, double angle, double radius);

} // namespace tallyn::charts
