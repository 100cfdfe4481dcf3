#pragma once

#include "app_export.h"
#include "ui/charts/axis_scale.h"

#include <QList>
#include <QMarginsF>
#include <QPointF>
#include <QRectF>

#include <utility>

// Where bars stand: each group of rods owns an equal slot of the plot's
// width and stands in the middle of it.
namespace tallyn::charts {

// The horizontal centre of slot index of count slots across [left, left + width].
TALLYN_APP_EXPORT double slotCenter(int index, int count, double left, double width);

// The slots that reach into [viewLeft, viewRight], as the first and last
// index (first > last when none does); a slot reaches margin beyond its own
// edges, so bars and hit areas wider than their slot are not cut off.
TALLYN_APP_EXPORT std::pair<int, int> slotsInView(
    int count, double left, double width, double viewLeft, double viewRight, double margin);

// The rectangle of a rod centred at centerX between two vertical pixel
// positions, whichever is higher.
TALLYN_APP_EXPORT QRectF rodRect(double centerX, double width, double y0, double y1);

// The rects of stacked segments of one rod from the value 0 up, in the order
// given (the first at the bottom); amounts below 0 count as 0.
TALLYN_APP_EXPORT QList<QRectF> stackRects(
    double centerX, double width, const LinearScale &scale, const QList<double> &amounts);

// A rod's touch area: its rect reaching further by the margins.
TALLYN_APP_EXPORT QRectF widened(const QRectF &rect, const QMarginsF &margins);

// The index of the area that holds the point; where widened areas overlap,
// the one whose centre is horizontally nearest (the first among equals). -1
// when none holds it.
TALLYN_APP_EXPORT int areaAt(const QList<QRectF> &areas, QPointF point);

// A width that follows the slot: slotWidth × fraction, clamped to [min, max].
TALLYN_APP_EXPORT double slotFraction(double slotWidth, double fraction, double min, double max);

} // namespace tallyn::charts
