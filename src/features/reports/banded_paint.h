#pragma once

#include "app_export.h"

#include <QRectF>
#include <QTransform>

#include <functional>
#include <utility>
#include <vector>

class QPainter;

// A drawing cut into horizontal bands of its image's rows, each band drawn on
// its own thread by its own painter on the same image.
//
// Qt's raster engine decides every pixel of a fill, a stroke or an image from
// the whole shape, whatever the clip: a drawing clipped to some rows leaves
// them exactly as the unclipped drawing would. Every band's painter therefore
// runs the same drawing, in the same order, with the painter's transform and
// hints, clipped to its own rows, and the bands together give the image the
// one painter would have drawn.
namespace tallyn::bands {

// Let the painter and the area's height decide how many bands to draw in.
inline constexpr int automatic = 0;

// How many bands a drawing inside `area` (in the painter's coordinates) is
// cut into when `requested` are asked for: automatic asks for one per
// processor up to four, and for one alone when the area is fewer than 120
// device rows tall, as threads cost more than such a drawing. 1 whatever was
// asked when the painter cannot be banded: its device is not a 32-bit
// premultiplied image, its transform is not axis-aligned and invertible, or
// it already clips.
TALLYN_APP_EXPORT int bandCount(const QPainter &painter, QRectF area, int requested = automatic);

// How the work of a drawing spreads over the device rows, so that bands take
// about equal work rather than equal heights.
class TALLYN_APP_EXPORT Workload {
public:
    explicit Workload(const QPainter &painter);

    // Work spread evenly over the device rows a rect (in the painter's
    // coordinates) covers.
    void add(const QRectF &rect, double work);
    // The first row of each of `bands` bands of about equal work over the
    // rows from firstRow up to endRow (at least one row a band), then endRow.
    std::vector<int> cuts(int firstRow, int endRow, int bands) const;

private:
    QTransform m_device;
    // Where the work per row changes, and by how much.
    std::vector<std::pair<int, double>> m_steps;
};

// Runs `draw` on the painter itself for one band, or once per band on
// painters clipped to the rows of `area` each band takes (of equal height,
// or of about equal work when a workload is given); the calling thread
// draws bands too and returns when all are drawn. `draw` must touch nothing
// outside the area, and use no fonts or objects that are not safe to read
// from several threads at once.
TALLYN_APP_EXPORT void drawInBands(QPainter &painter, QRectF area, int bands,
    const std::function<void(QPainter &)> &draw, const Workload *workload = nullptr);

} // namespace tallyn::bands
