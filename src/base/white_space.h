#pragma once

#include <QString>
#include <QStringView>

namespace tallyn {

// Unicode white space (line breaks, U+00A0, U+202F and the other space
// separators) and the byte-order mark, which texts pasted from phones and
// links carry at their ends.
bool isTrimmableSpace(QChar c);

// The text without such white space at either end; inner white space stays.
QString trimWhiteSpace(QStringView text);

} // namespace tallyn
