#include "core/uuid.h"

#include <QRandomGenerator>

#include <array>

namespace tallyn {

QString newUuid()
{
    // QRandomGenerator::system() is one process-wide generator over the
    // operating system's secure source, created at its first use.
    std::array<quint32, 4> words;
    QRandomGenerator::system()->fillRange(words.data(), qsizetype(words.size()));
    std::array<quint8, 16> bytes;
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = quint8(words[i / 4] >> (8 * (i % 4)));
    bytes[6] = quint8((bytes[6] & 0x0F) | 0x40);
    bytes[8] = quint8((bytes[8] & 0x3F) | 0x80);

    static constexpr char16_t hex[] = u"0123456789abcdef";
    QString out;
    out.reserve(36);
    for (size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            out += u'-';
        out += QChar(hex[bytes[i] >> 4]);
        out += QChar(hex[bytes[i] & 0x0F]);
    }
    return out;
}

} // namespace tallyn
