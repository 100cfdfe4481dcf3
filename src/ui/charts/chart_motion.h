#pragma once

#include "app_export.h"

#include <QList>

#include <cstddef>

// Timing of the charts' animations.
namespace tallyn::charts {

TALLYN_APP_EXPORT double easeOutCubic(double t);

// A linear progress t over a run whose first part is a delay: 0 during the
// delay (delayFraction of the run), then ease-out cubic from 0 to 1 over the
// rest.
TALLYN_APP_EXPORT double delayedEaseOut(double t, double delayFraction);

TALLYN_APP_EXPORT double lerp(double a, double b, double t);

// A key for the data a chart draws: equal data, equal key.
TALLYN_APP_EXPORT std::size_t hashValues(const QList<double> &values, std::size_t seed = 0);

} // namespace tallyn::charts
