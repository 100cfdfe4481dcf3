#include "features/transactions/receipt_thumbnail.h"

#include <QBuffer>
#include <QImageReader>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace tallyn {

namespace {

// Thumbnails are small: a photo is kept at most this many pixels a side,
// enough for the item at three times its size.
constexpr int keptSide = 256;

QImage decodeSmall(const QByteArray &bytes)
{
    QBuffer source;
    source.setData(bytes);
    source.open(QIODevice::ReadOnly);
    QImageReader reader(&source);
    reader.setAutoTransform(true);
    const QImage image = reader.read();
    if (image.isNull() || std::max(image.width(), image.height()) <= keptSide)
        return image;
    return image.scaled(keptSide, keptSide, Qt::KeepAspectRatioByExpanding, Qt::SmoothTransformation);
}

} // namespace

ReceiptThumbnail::ReceiptThumbnail(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

void ReceiptThumbnail::setBytes(const QByteArray &bytes)
{
    if (bytes == m_bytes)
        return;
    m_bytes = bytes;
    m_image = decodeSmall(bytes);
    emit bytesChanged();
    update();
}

void ReceiptThumbnail::setRadius(double radius)
{
    if (qFuzzyCompare(radius, m_radius))
        return;
    m_radius = radius;
    emit radiusChanged();
    update();
}

void ReceiptThumbnail::paint(QPainter *painter)
{
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    // The part of the photo with the item's proportions, around its centre.
    const double scale = std::max(width() / m_image.width(), height() / m_image.height());
    const QSizeF shown(width() / scale, height() / scale);
    const QRectF source(
        (m_image.width() - shown.width()) / 2, (m_image.height() - shown.height()) / 2, shown.width(), shown.height());
    QPainterPath clip;
    clip.addRoundedRect(QRectF(0, 0, width(), height()), m_radius, m_radius);
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setClipPath(clip);
    painter->drawImage(QRectF(0, 0, width(), height()), m_image, source);
}

} // namespace tallyn
