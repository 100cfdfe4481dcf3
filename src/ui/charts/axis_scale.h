#pragma once

#include "app_export.h"

#include <QList>

// Value axes of the charts: where the grid lines and value labels go, and how
// a value becomes a vertical pixel position.
namespace tallyn::charts {

// The smallest step of the form 1, 2, 2.5 or 5 × 10ⁿ that splits the span
// into at most maxIntervals intervals; 0 for a span that is not above 0.
TALLYN_APP_EXPORT double niceStep(double span, int maxIntervals);

// The chart's own interval for a value axis: one grid line per 40 pixels of
// plot height at most, at a nice step.
TALLYN_APP_EXPORT double autoStep(double span, double plotHeight);

// The multiples of step from min up to max (both included, within a
// rounding error); none for a step that is not above 0.
TALLYN_APP_EXPORT QList<double> axisTicks(double min, double max, double step);

// The ticks that carry a value title: those below the axis top (a value at
// the top, within a rounding error, gets none).
TALLYN_APP_EXPORT QList<double> titledTicks(const QList<double> &ticks, double top);

// A linear map from a domain of values onto a range of pixels. A domain of
// no width maps every value onto the range's start.
struct TALLYN_APP_EXPORT LinearScale {
    double domainStart = 0;
    double domainEnd = 1;
    double rangeStart = 0;
    double rangeEnd = 1;

    double map(double value) const;
};

} // namespace tallyn::charts
