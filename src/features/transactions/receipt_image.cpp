/*
 * Re-encodes a picked image as a size-limited JPEG, flattening it onto white first because JPEG
 * has no transparency.
 */
#include "features/transactions/receipt_image.h"

#include "ui/image_decode.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

namespace tallyn {

namespace {

constexpr int maxSide = 1600;
constexpr int jpegQuality = 75;

} // namespace

std::optional<QByteArray> receiptPhotoFromImage(const QByteArray &imageBytes)
{
    const QImage image = decodeUprightImage(imageBytes, maxSide);
    if (image.isNull())
        return std::nullopt;

    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        // The block ends the painter before the writer reads the image.
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
    }

    QByteArray jpeg;
    QBuffer target(&jpeg);
    target.open(QIODevice::WriteOnly);
    QImageWriter writer(&target, "jpeg");
    writer.setQuality(jpegQuality);
    // A failed encoding gives nothing, so a partly written JPEG is not returned.
    if (!writer.write(flat))
        return std::nullopt;
    return jpeg;
}

} // namespace tallyn
