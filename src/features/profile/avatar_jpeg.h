#pragma once

#include "app_export.h"

#include <QByteArray>
#include <QImage>

#include <stdexcept>

namespace tallyn {

// The encoder could not make the JPEG (no memory, an empty image).
class AvatarJpegError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The profile photo as the server and the cache keep it: a baseline JFIF
// JPEG of the image (512 × 512 for every picture the photo flow makes) at
// quality 88, with the three components Y, Cb and Cr all sampled 1 × 1, so
// colour edges stay sharp at avatar sizes. Transparent parts come out black,
// as the crop page shows them on its black ground. The image is released
// before encoding starts. Throws AvatarJpegError.
TALLYN_APP_EXPORT QByteArray avatarJpegFromImage(QImage image);

} // namespace tallyn
