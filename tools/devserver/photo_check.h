#pragma once

#include <QByteArray>

namespace tallyn::devserver {

// The largest width and height of a profile photo; the app sends at most
// 2048 pixels a side.
inline constexpr int photoMaxSide = 4096;

// Whether the bytes are a JPEG or PNG image that decodes, at most
// photoMaxSide pixels a side. The size is read from the header before
// anything is decoded, so a small file that claims a huge picture costs
// nothing.
bool isPhoto(const QByteArray &bytes);

} // namespace tallyn::devserver
