#pragma once

#include "app_export.h"
#include "features/profile/avatar_crop.h"

#include <QByteArray>
#include <QImage>

namespace tallyn {

// A picked photo as the crop page works on it: the first frame of the bytes
// in any format the image plugins read, turned upright by its orientation
// tag and, when larger, scaled to fit 2048 × 2048 while it is read. A null
// image when the bytes are no picture.
TALLYN_APP_EXPORT QImage decodeAvatarPhoto(const QByteArray &bytes);

// The photo turned a quarter turn clockwise.
TALLYN_APP_EXPORT QImage rotateAvatarPhoto(const QImage &photo);

// What the crop area shows, corners included, as a side × side picture: the
// photo placed by the crop, drawn with the best filtering (a strong
// reduction is shrunk by area averaging first). Transparent parts are black.
TALLYN_APP_EXPORT QImage croppedAvatarImage(const QImage &photo, const AvatarCrop &crop, int side);

} // namespace tallyn
