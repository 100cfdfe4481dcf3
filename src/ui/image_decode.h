#pragma once

#include <QByteArray>
#include <QImage>

namespace tallyn {

// Decodes an image file upright (its orientation tag applied) and at most
// `maxSide` pixels a side, keeping its shape. Large images are decoded
// straight at the smaller size where the format allows it, rather than at
// full size first. A null image for bytes that are no image.
QImage decodeUprightImage(const QByteArray &bytes, int maxSide);

} // namespace tallyn
