/*
 * Shows a photo under a square crop area with a round guide and produces the cropped JPEG. New
 * bytes are decoded on a later turn of the event loop into m_photo, whose size goes to m_crop;
 * zoom, gestures and scrolling then change only m_crop and call placed() to repaint and notify.
 * usePhoto() sets m_saving and defers save(), which emits cropped() or shows an error toast.
 */
#include "features/profile/avatar_crop_view.h"

#include "features/profile/avatar_jpeg.h"
#include "features/profile/avatar_photo.h"
#include "ui/widgets/toast.h"

#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include <exception>

namespace tallyn {

namespace {

const QColor shadeColour(0, 0, 0, 153); // black at 60 %
constexpr double guideWidth = 2;

QString prepareFailedText()
{
    return QStringLiteral("Could not prepare that photo.");
}

} // namespace

AvatarCropView::AvatarCropView(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void AvatarCropView::setBytes(const QByteArray &bytes)
{
    // Null bytes are not skipped even when nothing changed, so setting them on a fresh view still
    // leads to a decode.
    if (bytes == m_bytes && !bytes.isNull())
        return;
    m_bytes = bytes;
    m_failed = false;
    m_photo = QImage();
    // The old photo is gone before the signals below run, and decoding starts after this call
    // returns. decode() reads m_bytes only then, so after two quick calls it works on the newer
    // bytes. With this as context, the timer does nothing once the view is destroyed.
    QTimer::singleShot(0, this, &AvatarCropView::decode);
    emit bytesChanged();
    emit stateChanged();
}

void AvatarCropView::decode()
{
    QImage photo = decodeAvatarPhoto(m_bytes);
    if (photo.isNull()) {
        m_failed = true;
        update();
        emit stateChanged();
        return;
    }
    setPhoto(std::move(photo));
    emit stateChanged();
}

// Setting the size resets zoom and offset, so a rotated photo starts over as a new one does.
void AvatarCropView::setPhoto(QImage photo)
{
    m_photo = std::move(photo);
    m_crop.setImageSize(m_photo.size());
    placed();
}

void AvatarCropView::setZoom(double zoom)
{
    m_crop.setZoom(zoom);
    placed();
}

void AvatarCropView::beginGesture(double x, double y)
{
    m_crop.beginGesture({x, y});
}

void AvatarCropView::updateGesture(double scale, double x, double y)
{
    m_crop.updateGesture(scale, {x, y});
    placed();
}

void AvatarCropView::scroll(double pixelDeltaY, double angleDeltaY)
{
    m_crop.scroll(AvatarCrop::scrollDistance(pixelDeltaY, angleDeltaY));
    placed();
}

void AvatarCropView::rotate()
{
    if (m_photo.isNull() || m_saving)
        return;
    setPhoto(rotateAvatarPhoto(m_photo));
}

void AvatarCropView::usePhoto()
{
    if (m_photo.isNull() || m_saving)
        return;
    // Blocks rotation and a second save while the deferred one is pending. save() clears it only
    // on failure, so the photo can be tried again; after cropped() it stays set.
    m_saving = true;
    emit stateChanged();
    QTimer::singleShot(0, this, &AvatarCropView::save);
}

void AvatarCropView::save()
{
    QByteArray jpeg;
    try {
        jpeg = avatarJpegFromImage(croppedImage());
    } catch (const std::exception &) {
        m_saving = false;
        emit stateChanged();
        showToastOf(this, prepareFailedText(), {ToastKind::error, {}, {}, {}});
        return;
    }
    emit cropped(jpeg);
}

QImage AvatarCropView::croppedImage() const
{
    return croppedAvatarImage(m_photo, m_crop, outputSide);
}

void AvatarCropView::placed()
{
    update();
    emit placementChanged();
}

QRectF AvatarCropView::square() const
{
    const double side = m_crop.viewport();
    return {(width() - side) / 2, (height() - side) / 2, side, side};
}

void AvatarCropView::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickPaintedItem::geometryChange(newGeometry, oldGeometry);
    // The side follows the smaller dimension: an item of 324 by 500 gives a square of 300.
    const double viewport = AvatarCrop::viewportFor(newGeometry.size());
    if (viewport != m_crop.viewport()) {
        m_crop.setViewport(viewport);
        placed();
    }
}

void AvatarCropView::paint(QPainter *painter)
{
    if (m_photo.isNull())
        return;
    const QRectF area = square();
    painter->save();
    painter->setClipRect(area);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    // Translating before scaling keeps the offset in the item's logical pixels. The image is then
    // drawn from minus half its size, which puts its centre on this point.
    painter->translate(area.center() + m_crop.offset());
    const double scale = m_crop.pixelScale();
    painter->scale(scale, scale);
    painter->drawImage(QPointF(-m_photo.width() / 2.0, -m_photo.height() / 2.0), m_photo);
    // Drops the clip and the scale, so the guide keeps its width at every zoom and its stroke is
    // not cut where the circle touches the square.
    painter->restore();

    painter->setRenderHint(QPainter::Antialiasing);
    QPainterPath outside;
    outside.addRect(area);
    QPainterPath circle;
    circle.addEllipse(area);
    // Only the square's corners outside the circle are shaded; the photo inside stays clear.
    painter->fillPath(outside.subtracted(circle), shadeColour);
    painter->setPen(QPen(Qt::white, guideWidth));
    painter->setBrush(Qt::NoBrush);
    painter->drawEllipse(area);
}

} // namespace tallyn
