/*
 * Repeats a paint callback over horizontal strips of the device, each pass clipped to its own
 * rows, so the callback must draw the same picture each time.
 */
#include "features/auth/auth_row_bands.h"

#include <QPaintDevice>
#include <QPainter>
#include <QRect>
#include <QTransform>

#include <algorithm>

namespace tallyn {

void paintInRowBands(QPainter &painter, const std::function<void()> &paint)
{
    const QPaintDevice *device = painter.device();
    const int rows = device ? device->height() : 0;
    const int columns = device ? device->width() : 0;
    for (int top = 0; top < rows; top += rowBandHeight) {
        painter.save();
        // The band in the device's rows, whatever the painter's transform.
        const QTransform transform = painter.worldTransform();
        painter.resetTransform();
        // For 200 rows the strips are 95, 95 and 10 high; intersecting keeps a clip the caller
        // set.
        painter.setClipRect(QRect(0, top, columns, std::min(rowBandHeight, rows - top)), Qt::IntersectClip);
        painter.setWorldTransform(transform);
        paint();
        painter.restore();
    }
}

} // namespace tallyn
