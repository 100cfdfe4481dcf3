#include "features/transactions/receipt_image.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

namespace tallyn {

namespace {

constexpr int maxSide = 1600;
constexpr int jpegQuality = 75;

} // namespace

std::optional<QByteArray> receiptPhotoFromImage(const QByteArray &imageBytes)
{
    QBuffer source;
    source.setData(imageBytes);
    source.open(QIODevice::ReadOnly);
    QImageReader reader(&source);
    reader.setAutoTransform(true);

    // Large photos are decoded straight at the size they are kept at, where
    // the format allows it, instead of at full size first. The bounds are
    // square, so turning the photo upright afterwards keeps it inside them.
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > maxSide || size.height() > maxSide))
        reader.setScaledSize(size.scaled(maxSide, maxSide, Qt::KeepAspectRatio));

    QImage image = reader.read();
    if (image.isNull())
        return std::nullopt;
    if (image.width() > maxSide || image.height() > maxSide)
        image = image.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);

    QImage flat(image.size(), QImage::Format_RGB32);
    flat.fill(Qt::white);
    {
        QPainter painter(&flat);
        painter.drawImage(0, 0, image);
    }

    QByteArray jpeg;
    QBuffer target(&jpeg);
    target.open(QIODevice::WriteOnly);
    QImageWriter writer(&target, "jpeg");
    writer.setQuality(jpegQuality);
    if (!writer.write(flat))
        return std::nullopt;
    return jpeg;
}

} // namespace tallyn
