#include "ui/charts/donut_geometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tallyn::charts {

namespace {

constexpr double degrees = 180 / std::numbers::pi;

} // namespace

QList<DonutSection> donutSections(
    const QList<double> &values, const QList<double> &thicknesses, double holeRadius, double startAngle)
{
    double total = 0;
    for (const double value : values)
        total += std::max(0.0, value);
    QList<DonutSection> sections;
    sections.reserve(values.size());
    double angle = startAngle;
    for (qsizetype i = 0; i < values.size(); ++i) {
        const double sweep = total > 0 ? std::max(0.0, values[i]) / total * 360 : 0;
        const double thickness = i < thicknesses.size() ? std::max(0.0, thicknesses[i]) : 0;
        sections.append({angle, sweep, holeRadius, holeRadius + thickness});
        angle += sweep;
    }
    return sections;
}

int donutSectionAt(const QList<DonutSection> &sections, QPointF centre, QPointF point)
{
    const QPointF d = point - centre;
    const double radius = std::hypot(d.x(), d.y());
    const double angle = std::atan2(d.y(), d.x()) * degrees;
    for (qsizetype i = 0; i < sections.size(); ++i) {
        const DonutSection &section = sections[i];
        if (section.sweep <= 0 || radius < section.innerRadius || radius > section.outerRadius)
            continue;
        double offset = std::fmod(angle - section.startAngle, 360.0);
        if (offset < 0)
            offset += 360;
        if (offset <= section.sweep || section.sweep >= 360)
            return int(i);
    }
    return -1;
}

QPointF polarPoint(QPointF centre, double angle, double radius)
{
    const double a = angle / degrees;
    return centre + QPointF(radius * std::cos(a), radius * std::sin(a));
}

} // namespace tallyn::charts
