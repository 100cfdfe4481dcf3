/*
 * Decodes a receipt photo and draws it with zoom and pan. ReceiptImageView passes gestures in item
 * coordinates to its ImageZoom, then asks for a repaint and signals the change; paint() draws into
 * the rectangle that ImageZoom works out. The placement is a zoom relative to the fitted size plus
 * a top-left corner, which is clamped again after each change. beginPan() and beginPinch() must
 * come before panTo() and pinchTo(), which work from the point or zoom recorded there.
 */
#include "features/transactions/receipt_viewer.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tallyn {

namespace {

// Zoom levels this close to 1 count as the fitted picture, so rounding
// after zooming in and out again does not leave it "zoomed".
constexpr double zoomTolerance = 1e-6;

QImage decode(const QByteArray &bytes)
{
    QBuffer source;
    source.setData(bytes);
    source.open(QIODevice::ReadOnly);
    QImageReader reader(&source);
    // The reader ignores the orientation stored in the file unless told otherwise, and a turned
    // camera photo would lie on its side.
    reader.setAutoTransform(true);
    return reader.read();
}

// The start of a side of `shown` pixels in a viewport side of `room`.
double clampedStart(double start, double shown, double room)
{
    if (shown <= room)
        return (room - shown) / 2;
    // A side of 800 in a room of 500 may start from -300 to 0, so no gap opens at either end. The
    // check above also keeps the lower bound below the upper one, as std::clamp requires.
    return std::clamp(start, room - shown, 0.0);
}

} // namespace

void ImageZoom::setViewport(QSizeF size)
{
    m_viewport = size;
    clamp();
}

void ImageZoom::setImageSize(QSizeF size)
{
    m_image = size;
    m_zoom = 1.0;
    clamp();
}

bool ImageZoom::isZoomed() const
{
    return m_zoom > 1.0 + zoomTolerance;
}

QRectF ImageZoom::imageRect() const
{
    return {m_topLeft, shownSize()};
}

void ImageZoom::zoomAt(double factor, QPointF anchor)
{
    // Written as a negation so that NaN is turned away along with zero and negative factors.
    if (!(factor > 0))
        return;
    const double zoom = std::clamp(m_zoom * factor, 1.0, maxZoom);
    // The corner moves by the ratio left after the limits, or the picture would drift at full
    // zoom. At zoom 2 a factor of 3 gives zoom 4 and a ratio of 2: with the anchor at 100, a
    // corner at -50 moves to -200.
    const double applied = zoom / m_zoom;
    m_topLeft = anchor - (anchor - m_topLeft) * applied;
    m_zoom = zoom < 1.0 + zoomTolerance ? 1.0 : zoom;
    clamp();
}

void ImageZoom::wheelAt(double angleDelta, QPointF anchor)
{
    // An angle of 240 gives 1.5625 and -120 gives 0.8, so equal turns in opposite directions
    // cancel out, limits aside.
    zoomAt(std::pow(notchFactor, angleDelta / 120.0), anchor);
}

void ImageZoom::toggleAt(QPointF point)
{
    if (isZoomed()) {
        m_zoom = 1.0;
        clamp();
    } else {
        zoomAt(doubleClickZoom, point);
    }
}

void ImageZoom::panBy(QPointF delta)
{
    m_topLeft += delta;
    clamp();
}

double ImageZoom::fitScale() const
{
    // Avoids dividing by zero before the item has a size or when decoding failed; the shown size
    // is then zero.
    if (m_image.isEmpty() || m_viewport.isEmpty())
        return 0.0;
    return std::min(m_viewport.width() / m_image.width(), m_viewport.height() / m_image.height());
}

QSizeF ImageZoom::shownSize() const
{
    return m_image * (fitScale() * m_zoom);
}

void ImageZoom::clamp()
{
    const QSizeF shown = shownSize();
    m_topLeft = {clampedStart(m_topLeft.x(), shown.width(), m_viewport.width()),
        clampedStart(m_topLeft.y(), shown.height(), m_viewport.height())};
}

ReceiptImageView::ReceiptImageView(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void ReceiptImageView::setBytes(const QByteArray &bytes)
{
    if (bytes == m_bytes)
        return;
    m_bytes = bytes;
    m_image = decode(bytes);
    m_zoom.setImageSize(m_image.size());
    emit bytesChanged();
    changed();
}

void ReceiptImageView::wheelAt(double angleDelta, double x, double y)
{
    m_zoom.wheelAt(angleDelta, {x, y});
    changed();
}

void ReceiptImageView::toggleAt(double x, double y)
{
    m_zoom.toggleAt({x, y});
    changed();
}

void ReceiptImageView::beginPan(double x, double y)
{
    m_panPoint = {x, y};
}

void ReceiptImageView::panTo(double x, double y)
{
    const QPointF point(x, y);
    m_zoom.panBy(point - m_panPoint);
    m_panPoint = point;
    changed();
}

void ReceiptImageView::beginPinch()
{
    m_pinchStartZoom = m_zoom.zoom();
}

void ReceiptImageView::pinchTo(double scale, double x, double y)
{
    // The scale counts from the start of the pinch, but zoomAt() wants a factor on the present
    // zoom. Started at 2 and now at 2.5, a scale of 1.5 gives a factor of 1.2 and so zoom 3.
    m_zoom.zoomAt(m_pinchStartZoom * scale / m_zoom.zoom(), {x, y});
    changed();
}

void ReceiptImageView::paint(QPainter *painter)
{
    if (m_image.isNull())
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->drawImage(m_zoom.imageRect(), m_image);
}

void ReceiptImageView::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() == oldGeometry.size())
        return;
    m_zoom.setViewport(newGeometry.size());
    changed();
}

void ReceiptImageView::changed()
{
    update();
    emit viewChanged();
}

} // namespace tallyn
