#include "core/image_decode.h"

#include <QBuffer>
#include <QImageReader>

namespace tallyn {

QImage decodeUprightImage(const QByteArray &bytes, int maxSide)
{
    QBuffer source;
    source.setData(bytes);
    source.open(QIODevice::ReadOnly);
    QImageReader reader(&source);
    reader.setAutoTransform(true);
    // The bounds are square, so turning the image upright after reading
    // keeps it inside them.
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > maxSide || size.height() > maxSide))
        reader.setScaledSize(size.scaled(maxSide, maxSide, Qt::KeepAspectRatio));
    QImage image = reader.read();
    // Some formats cannot decode at a smaller size and give the full one.
    if (!image.isNull() && (image.width() > maxSide || image.height() > maxSide))
        image = image.scaled(maxSide, maxSide, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace tallyn
