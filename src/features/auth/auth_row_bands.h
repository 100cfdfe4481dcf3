#pragma once

#include "app_export.h"

#include <functional>

class QPainter;

namespace tallyn {

// Qt's raster engine hands a fill of 96 rows or more to its thread pool,
// which costs more in waking threads than the work it shares out for the
// art's pictures. Calls `paint` once for each band of at most this many rows
// of the painter's device, with the painter clipped to the band as well, so
// that every fill stays on the painting thread.
inline constexpr int rowBandHeight = 95;

TALLYN_APP_EXPORT void paintInRowBands(QPainter &painter, const std::function<void()> &paint);

} // namespace tallyn
