#include "features/reports/banded_paint.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <latch>
#include <memory>
#include <vector>

namespace tallyn::bands {

namespace {

constexpr int fewestRowsWorthBanding = 120;

int mostBands()
{
    return std::clamp(QThread::idealThreadCount(), 1, 4);
}

// The threads that draw every band but the calling thread's. Our own, not
// Qt's global pool: exports run there, and so do the raster engine's own
// threaded fills. The system otherwise draws on one thread; this pool exists
// because a drag frame of the three-dimensional view is drawn while the UI
// waits for it, and on one thread its translucent fills and outlines take
// longer than a frame. The threads stay once started, as starting one costs
// more than a band.
QThreadPool &bandPool()
{
    static const std::unique_ptr<QThreadPool> pool = [] {
        auto made = std::make_unique<QThreadPool>();
        made->setMaxThreadCount(std::max(1, mostBands() - 1));
        made->setExpiryTimeout(-1);
        return made;
    }();
    return *pool;
}

// The image the painter's raster engine draws into: the device itself, or
// the image behind a pixmap.
QImage *targetImage(const QPainter &painter)
{
    const QPaintEngine *engine = painter.paintEngine();
    if (!painter.isActive() || !engine || engine->type() != QPaintEngine::Raster)
        return nullptr;
    QPaintDevice *device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    return static_cast<QImage *>(device);
}

// The image's rows that the area covers.
QRect rowsOf(const QPainter &painter, const QImage &image, QRectF area)
{
    return painter.deviceTransform().mapRect(area).toAlignedRect() & image.rect();
}

bool canBand(const QPainter &painter, const QImage *image)
{
    if (!image || painter.hasClipping())
        return false;
    const QPixelFormat format = image->pixelFormat();
    if (format.bitsPerPixel() != 32 || format.premultiplied() != QPixelFormat::Premultiplied)
        return false;
    const QTransform &device = painter.deviceTransform();
    if (device.type() > QTransform::TxScale || !device.isInvertible())
        return false;
    // A band's painter draws on a view of the image at a pixel ratio of 1,
    // through the painter's device transform as its own: an image at another
    // ratio, or a painter redirected elsewhere, draws on one thread.
    return image->devicePixelRatio() == 1 && painter.combinedTransform() == device;
}

} // namespace

Workload::Workload(const QPainter &painter) : m_device(painter.deviceTransform())
{
}

void Workload::add(const QRectF &rect, double work)
{
    const QRect rows = m_device.mapRect(rect).toAlignedRect();
    if (rows.isEmpty() || work <= 0)
        return;
    const double perRow = work / rows.height();
    m_steps.emplace_back(rows.top(), perRow);
    m_steps.emplace_back(rows.bottom() + 1, -perRow);
}

std::vector<int> Workload::cuts(int firstRow, int endRow, int bands) const
{
    std::vector<std::pair<int, double>> steps = m_steps;
    std::sort(steps.begin(), steps.end());
    // The work of every row.
    std::vector<double> rowWork(std::size_t(endRow - firstRow));
    double perRow = 0;
    auto step = steps.cbegin();
    for (int row = firstRow; row < endRow; ++row) {
        for (; step != steps.cend() && step->first <= row; ++step)
            perRow += step->second;
        rowWork[std::size_t(row - firstRow)] = std::max(0.0, perRow);
    }
    double total = 0;
    for (const double work : rowWork)
        total += work;
    std::vector<int> cuts {firstRow};
    if (total <= 0) {
        for (int band = 1; band <= bands; ++band)
            cuts.push_back(firstRow + (endRow - firstRow) * band / bands);
        return cuts;
    }
    double done = 0;
    int row = firstRow;
    for (int band = 1; band < bands; ++band) {
        const double share = total * band / bands;
        // Each band takes at least one row and leaves one to each after it.
        const int latest = endRow - (bands - band);
        do {
            done += rowWork[std::size_t(row - firstRow)];
            ++row;
        } while (row < latest && done + rowWork[std::size_t(row - firstRow)] <= share);
        cuts.push_back(row);
    }
    cuts.push_back(endRow);
    return cuts;
}

int bandCount(const QPainter &painter, QRectF area, int requested)
{
    const QImage *image = targetImage(painter);
    if (!canBand(painter, image))
        return 1;
    const int rows = rowsOf(painter, *image, area).height();
    const int bands = requested == automatic ? (rows < fewestRowsWorthBanding ? 1 : mostBands()) : requested;
    return std::clamp(bands, 1, std::max(1, rows));
}

void drawInBands(
    QPainter &painter, QRectF area, int bands, const std::function<void(QPainter &)> &draw, const Workload *workload)
{
    QImage *image = targetImage(painter);
    if (bands <= 1 || !canBand(painter, image)) {
        draw(painter);
        return;
    }
    const QRect rows = rowsOf(painter, *image, area);
    bands = std::min(bands, rows.height());
    if (bands <= 1) {
        draw(painter);
        return;
    }
    // The painter made the image's rows its own when it began, so this
    // detaches nothing: the bands draw where the painter does.
    uchar *bits = image->bits();
    const QTransform world = painter.deviceTransform();
    std::vector<int> cuts;
    if (workload) {
        cuts = workload->cuts(rows.top(), rows.bottom() + 1, bands);
    } else {
        for (int i = 0; i <= bands; ++i)
            cuts.push_back(rows.top() + rows.height() * i / bands);
    }
    std::vector<std::unique_ptr<QImage>> views;
    std::vector<std::unique_ptr<QPainter>> painters;
    for (int i = 0; i < bands; ++i) {
        const int top = cuts[std::size_t(i)];
        const int bottom = cuts[std::size_t(i) + 1];
        // A view of the whole image rather than of the band's rows: the
        // raster engine cuts thin lines to its device's bounds before it
        // steps along them, so each band's device must be the painter's.
        auto &view = views.emplace_back(
            std::make_unique<QImage>(bits, image->width(), image->height(), image->bytesPerLine(), image->format()));
        // Begun here, not on the band's thread: beginning sets up the
        // painter's font from the application's.
        auto &band = painters.emplace_back(std::make_unique<QPainter>(view.get()));
        band->setRenderHints(band->renderHints(), false);
        band->setRenderHints(painter.renderHints());
        band->setCompositionMode(painter.compositionMode());
        band->setOpacity(painter.opacity());
        band->setClipRect(QRect(0, top, image->width(), bottom - top));
        band->setWorldTransform(world);
    }
    // Every thread, the calling one too, takes the next band nobody has
    // taken yet until none is left: when the machine is busy and a pool
    // thread starts late, the calling thread draws its band instead.
    std::atomic<int> next = 0;
    const auto drawBands = [&] {
        for (int band = next++; band < bands; band = next++)
            draw(*painters[std::size_t(band)]);
    };
    QThreadPool &pool = bandPool();
    const int helpers = std::min(bands - 1, pool.maxThreadCount());
    std::latch done(helpers);
    for (int i = 0; i < helpers; ++i) {
        pool.start([&drawBands, &done] {
            drawBands();
            done.count_down();
        });
    }
    drawBands();
    done.wait();
}

} // namespace tallyn::bands
