/*
 * Picks round steps for a value axis, lists the ticks at those steps and maps values to pixels,
 * with relative tolerances against rounding errors.
 */
#include "ui/charts/axis_scale.h"

#include <algorithm>
#include <cmath>

namespace tallyn::charts {

// For a span of 100 in at most 4 intervals, rough is 25 and the magnitude 10; steps 10 and 20 are
// too small, so 25 wins.
double niceStep(double span, int maxIntervals)
{
    // Written as a negation so that NaN is turned away too.
    if (!(span > 0) || !std::isfinite(span))
        return 0;
    const double rough = span / std::max(1, maxIntervals);
    double magnitude = std::pow(10.0, std::floor(std::log10(rough)));
    // The factors in ascending order; the first whose step is large enough
    // wins, and 10 carries over to the next power.
    for (;;) {
        for (const double factor : {1.0, 2.0, 2.5, 5.0}) {
            const double step = factor * magnitude;
            // A relative tolerance keeps 0.3 / 3 from asking for 0.2.
            if (step >= rough * (1 - 1e-9))
                return step;
        }
        magnitude *= 10;
    }
}

double autoStep(double span, double plotHeight)
{
    // A height of 190 allows 4 intervals; below 40 there is still one.
    return niceStep(span, std::max(1, int(plotHeight / 40)));
}

QList<double> axisTicks(double min, double max, double step)
{
    QList<double> ticks;
    if (!(step > 0) || max < min)
        return ticks;
    const double tolerance = step * 1e-9;
    const double first = std::ceil((min - tolerance) / step);
    for (double k = first;; ++k) {
        // Multiplying, rather than adding step repeatedly, keeps rounding errors from building up
        // along the axis.
        const double value = k * step;
        if (value > max + tolerance)
            break;
        ticks.append(std::abs(value) < tolerance ? 0.0 : value);
    }
    return ticks;
}

QList<double> titledTicks(const QList<double> &ticks, double top)
{
    QList<double> titled;
    for (const double tick : ticks) {
        if (tick < top - std::abs(top) * 1e-9)
            titled.append(tick);
    }
    return titled;
}

double LinearScale::map(double value) const
{
    const double width = domainEnd - domainStart;
    if (width == 0)
        return rangeStart;
    return rangeStart + (value - domainStart) / width * (rangeEnd - rangeStart);
}

} // namespace tallyn::charts
