#include "ui/image_decode.h"

#include <QBuffer>
#include <QImageReader>

namespace tallyn {

namespace {

// libjpeg decodes straight at n/8 of the full size (n from 1 to 8, the
// output rounded up); the reader picks the smallest n/8 that covers the size
// asked for and scales its output the rest of the way itself. Asking for an
// n/8 size that comes out whole makes the choice ours and leaves one
// area-averaging shrink for later: 3/8 is taken as 4/8, which libjpeg-turbo
// decodes on its vectorised path in no more time, keeping fine detail that
// the 3/8 decode loses. When the chosen n/8 of the size is no whole number,
// the reader would still rescale its output by a pixel, adding about 40 % to
// the decode, so it is asked for `target` itself as before.
QSize jpegDecodeSize(const QSize &full, const QSize &target)
{
    for (const int n : {1, 2, 4, 5, 6, 7, 8}) {
        const QSize size((full.width() * n + 7) / 8, (full.height() * n + 7) / 8);
        if (size.width() < target.width() || size.height() < target.height())
            continue;
        const bool whole = full.width() * n % 8 == 0 && full.height() * n % 8 == 0;
        return whole ? size : target;
    }
    return target;
}

} // namespace

QImage decodeUprightImage(const QByteArray &bytes, int maxSide)
{
    QBuffer source;
    source.setData(bytes);
    source.open(QIODevice::ReadOnly);
    QImageReader reader(&source);
    reader.setAutoTransform(true);
    // Sizes before reading are the stored ones; the image is turned upright
    // after reading, which keeps it inside the square bounds.
    const QSize size = reader.size();
    QSize target;
    if (size.width() > maxSide || size.height() > maxSide) {
        target = size.scaled(maxSide, maxSide, Qt::KeepAspectRatio);
        reader.setScaledSize(reader.format() == "jpeg" ? jpegDecodeSize(size, target) : target);
    }
    QImage image = reader.read();
    if (image.isNull())
        return image;
    if (target.isValid() && reader.transformation().testFlag(QImageIOHandler::TransformationRotate90))
        target.transpose();
    else if (!target.isValid() && (image.width() > maxSide || image.height() > maxSide))
        target = image.size().scaled(maxSide, maxSide, Qt::KeepAspectRatio);
    // The rest of the way from a JPEG's decode size, and formats that can
    // only decode at full size, are shrunk here by area averaging.
    if (target.isValid() && (image.width() > target.width() || image.height() > target.height()))
        image = image.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    return image;
}

} // namespace tallyn
