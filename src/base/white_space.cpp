/*
 * Trims white space from both ends of a text by moving two indexes inwards before copying.
 */
#include "base/white_space.h"

namespace tallyn {

bool isTrimmableSpace(QChar c)
{
    return c.isSpace() || c == QChar(0xFEFF);
}

QString trimWhiteSpace(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmableSpace(text[begin]))
        ++begin;
    // Stopping at begin makes an all-space text empty.
    while (end > begin && isTrimmableSpace(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin).toString();
}

} // namespace tallyn
