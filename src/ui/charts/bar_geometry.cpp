/*
 * Computes where slots, rods and stacked segments lie in pixels and which area a point falls in.
 * The functions are pure and share one slot model: the width is split evenly by count, which
 * slotCenter uses to place a group and slotsInView inverts to find the groups near a view.
 */
#include "ui/charts/bar_geometry.h"

#include <algorithm>
#include <cmath>

namespace tallyn::charts {

double slotCenter(int index, int count, double left, double width)
{
    if (count <= 0)
        return left;
    return left + (index + 0.5) * width / count;
}

std::pair<int, int> slotsInView(int count, double left, double width, double viewLeft, double viewRight, double margin)
{
    // The pair {0, -1} makes a loop from first to last run zero times, and the test keeps the slot
    // width below from being 0.
    if (count <= 0 || width <= 0)
        return {0, -1};
    const double slot = width / count;
    // Four slots across 400 from left 0, seen from 120 to 250, give 1 and 2. A margin of 30 widens
    // the view to 90 to 280, which gives 0 and 2.
    const int first = int(std::floor((viewLeft - margin - left) / slot));
    const int last = int(std::ceil((viewRight + margin - left) / slot)) - 1;
    return {std::max(first, 0), std::min(last, count - 1)};
}

QRectF rodRect(double centerX, double width, double y0, double y1)
{
    const double top = std::min(y0, y1);
    return QRectF(centerX - width / 2, top, width, std::abs(y1 - y0));
}

QList<QRectF> stackRects(double centerX, double width, const LinearScale &scale, const QList<double> &amounts)
{
    QList<QRectF> rects;
    rects.reserve(amounts.size());
    double level = 0;
    for (const double amount : amounts) {
        // A negative amount yields a rect of no height, so the result keeps one rect per amount.
        const double next = level + std::max(0.0, amount);
        rects.append(rodRect(centerX, width, scale.map(level), scale.map(next)));
        level = next;
    }
    return rects;
}

QRectF widened(const QRectF &rect, const QMarginsF &margins)
{
    return rect.marginsAdded(margins);
}

int areaAt(const QList<QRectF> &areas, QPointF point)
{
    int best = -1;
    double bestDistance = 0;
    for (int i = 0; i < areas.size(); ++i) {
        const QRectF &area = areas[i];
        // Edges count as inside: a tap on the border of a bar's area is a tap on it.
        if (point.x() < area.left() || point.x() > area.right() || point.y() < area.top() || point.y() > area.bottom())
            continue;
        const double distance = std::abs(point.x() - area.center().x());
        if (best < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

double slotFraction(double slotWidth, double fraction, double min, double max)
{
    // min must not exceed max, as std::clamp requires.
    return std::clamp(slotWidth * fraction, min, max);
}

} // namespace tallyn::charts
