/*
 * Accepts a photo in three steps, from cheap to costly: the leading signature bytes, the size the
 * reader reports, then a full decode.
 */
#include "photo_check.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>

namespace tallyn::devserver {

namespace {

QByteArray formatOf(const QByteArray &bytes)
{
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return QByteArrayLiteral("jpeg");
    if (bytes.startsWith("\x89PNG\r\n\x1A\n"))
        return QByteArrayLiteral("png");
    return {};
}

} // namespace

bool isPhoto(const QByteArray &bytes)
{
    const QByteArray format = formatOf(bytes);
    if (format.isEmpty())
        return false;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    const QSize size = reader.size();
    // An invalid size, as from an unreadable header, is refused too. A side of 4096 passes and
    // 4097 does not.
    if (!size.isValid() || size.width() > photoMaxSide || size.height() > photoMaxSide)
        return false;
    return !reader.read().isNull();
}

} // namespace tallyn::devserver
