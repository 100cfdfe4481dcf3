#pragma once

#include "app_export.h"

#include <QByteArray>

#include <optional>

namespace tallyn {

// Turns a picked image file into what a receipt keeps: decoded in any format
// the image plugins read (turned upright by its orientation tag), shrunk to
// fit 1600 × 1600 pixels keeping its proportions (never enlarged), and
// stored as JPEG of quality 75. Transparent parts become white, as on paper.
// Nothing when the bytes are not an image that can be decoded.
TALLYN_APP_EXPORT std::optional<QByteArray> receiptPhotoFromImage(const QByteArray &imageBytes);

} // namespace tallyn
