#include "ui/charts/chart_motion.h"

#include <QHash>

#include <algorithm>

namespace tallyn::charts {

double easeOutCubic(double t)
{
    const double u = 1 - std::clamp(t, 0.0, 1.0);
    return 1 - u * u * u;
}

double delayedEaseOut(double t, double delayFraction)
{
    if (delayFraction >= 1)
        return t >= 1 ? 1 : 0;
    const double local = (t - delayFraction) / (1 - delayFraction);
    return easeOutCubic(std::clamp(local, 0.0, 1.0));
}

double lerp(double a, double b, double t)
{
    return a + (b - a) * t;
}

std::size_t hashValues(const QList<double> &values, std::size_t seed)
{
    return qHashRange(values.begin(), values.end(), seed);
}

} // namespace tallyn::charts
