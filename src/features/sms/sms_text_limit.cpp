#include "features/sms/sms_text_limit.h"

#include "base/pattern.h"
#include "base/white_space.h"

#include <QLocale>
#include <QRegularExpression>

namespace tallyn {

namespace {

// The blank lines that separate messages, as the parser reads them.
const QRegularExpression &messageBreak()
{
    static const QRegularExpression pattern = pattern::compile(uR"(\n\s*\n)");
    return pattern;
}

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

// The paragraphs of the first `length` units that are not blank.
qsizetype messagesIn(QStringView subject, qsizetype length)
{
    qsizetype count = 0;
    qsizetype start = 0;
    const auto take = [&](qsizetype end) {
        if (!trimWhiteSpace(subject.sliced(start, end - start)).isEmpty())
            ++count;
    };
    for (auto it = messageBreak().globalMatch(subject.first(length)); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        take(match.capturedStart(0));
        start = match.capturedEnd(0);
    }
    take(length);
    return count;
}

QString counted(qsizetype count)
{
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(qlonglong(count));
}

} // namespace

OutsideText takeOutsideText(const QString &text)
{
    const qsizetype fits = unitsWithinLimit(text);
    if (fits == text.size())
        return {text, false, 0, 0};
    // Same length: an unpaired surrogate becomes one U+FFFD, and would make
    // PCRE2 match nothing at all.
    const QString subject = pattern::withoutLoneSurrogates(text);
    qsizetype cut = 0;
    for (auto it = messageBreak().globalMatch(subject); it.hasNext();) {
        const qsizetype start = it.next().capturedStart(0);
        if (start > fits)
            break;
        cut = start;
    }
    const qsizetype kept = messagesIn(subject, cut);
    const qsizetype all = messagesIn(subject, subject.size());
    // Only blank lines past the limit leave no message out.
    return {text.left(cut), all > kept, kept, all};
}

QString leftOutNotice(const OutsideText &text)
{
    if (!text.cut)
        return {};
    if (text.keptMessages == 0)
        return QStringLiteral("This text is too long to read: its first message alone is longer than Tallyn reads "
                              "at once, so nothing was read.");
    const qsizetype others = text.allMessages - text.keptMessages;
    return QStringLiteral("This text is too long to read whole: Tallyn read its first %1 and left out the other %2. "
                          "Paste those separately to add them.")
        .arg(text.keptMessages == 1 ? QStringLiteral("message")
                                    : counted(text.keptMessages) + QStringLiteral(" messages"),
            counted(others));
}

} // namespace tallyn
