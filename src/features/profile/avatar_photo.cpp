/*
 * Decodes a picked photo, turns it by quarters and draws what the crop square holds as a square
 * picture. The crop's placement gives a scale and an origin, the point of the picture where the
 * photo's centre lands. Enlargements go straight through the painter; reductions are cut out and
 * shrunk first.
 */
#include "features/profile/avatar_photo.h"

#include "ui/image_decode.h"

#include <QPainter>
#include <QTransform>

#include <cmath>

namespace tallyn {

namespace {

constexpr int maxPhotoSide = 2048;

} // namespace

QImage decodeAvatarPhoto(const QByteArray &bytes)
{
    return decodeUprightImage(bytes, maxPhotoSide);
}

QImage rotateAvatarPhoto(const QImage &photo)
{
    // An exact quarter turn, which Qt copies pixel for pixel.
    return photo.transformed(QTransform().rotate(90));
}

QImage croppedAvatarImage(const QImage &photo, const AvatarCrop &crop, int side)
{
    QImage picture(side, side, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::black);
    // A scale of 0 or less leaves the plain black square, so the divisions by it below never see
    // 0.
    const AvatarCrop::Placement placement = crop.placementIn(side);
    if (photo.isNull() || placement.scale <= 0)
        return picture;

    const QPointF centre(photo.width() / 2.0, photo.height() / 2.0);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (placement.scale >= 1) {
        painter.translate(placement.origin);
        painter.scale(placement.scale, placement.scale);
        painter.drawImage(-centre, photo);
        return picture;
    }

    // Only the part of the photo that lands in the picture, with a pixel to
    // spare around it, shrunk to its size there.
    const QRectF landing(centre - placement.origin / placement.scale, QSizeF(side, side) / placement.scale);
    // At scale 0.5, side 512 and origin (256, 256), a 2048 × 1536 photo lands from (512, 256) over
    // 1024 pixels; part starts at (511, 255) with side 1026, and small is 513 × 513.
    const QRect part = landing.toAlignedRect().adjusted(-1, -1, 1, 1) & photo.rect();
    const QSize shrunk(std::max(1, int(std::lround(part.width() * placement.scale))),
        std::max(1, int(std::lround(part.height() * placement.scale))));
    const QImage source = part == photo.rect() ? photo : photo.copy(part);
    const QImage small = source.scaled(shrunk, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Measured from part, not from the rounded size of small, so rounding cannot shift the photo;
    // here it starts at (-0.5, -0.5).
    const QRectF target(
        placement.origin + (QPointF(part.topLeft()) - centre) * placement.scale, QSizeF(part.size()) * placement.scale);
    painter.drawImage(target, small);
    return picture;
}

} // namespace tallyn
