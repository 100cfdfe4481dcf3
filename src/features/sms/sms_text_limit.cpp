#include "features/sms/sms_text_limit.h"

#include "base/pattern.h"

#include <QRegularExpression>

namespace tallyn {

namespace {

// How many UTF-16 code units of the text fit the limit in UTF-8, never
// splitting a surrogate pair.
qsizetype unitsWithinLimit(const QString &text)
{
    qsizetype bytes = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i].unicode();
        const bool pair = QChar::isHighSurrogate(unit) && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const qsizetype size = pair ? 4 : unit < 0x80 ? 1 : unit < 0x800 ? 2 : 3;
        if (bytes + size > outsideTextLimit)
            return i;
        bytes += size;
        if (pair)
            ++i;
    }
    return text.size();
}

} // namespace

QString cutOutsideText(const QString &text)
{
    // The blank lines that separate messages, as the parser reads them.
    static const QRegularExpression messageBreak = pattern::compile(uR"(\n\s*\n)");
    const qsizetype fits = unitsWithinLimit(text);
    if (fits == text.size())
        return text;
    // Same length: an unpaired surrogate becomes one U+FFFD, and would make
    // PCRE2 match nothing at all.
    const QString subject = pattern::withoutLoneSurrogates(text);
    qsizetype cut = 0;
    for (auto it = messageBreak.globalMatch(subject); it.hasNext();) {
        const qsizetype start = it.next().capturedStart(0);
        if (start > fits)
            break;
        cut = start;
    }
    return text.left(cut);
}

} // namespace tallyn
