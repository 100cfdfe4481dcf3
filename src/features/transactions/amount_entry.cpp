/*
 * Holds the text rules of the amount field and the bill split as functions without state.
 * Evaluating sums and formatting money are left to Money, in the currency passed in. For a split,
 * splitLine writes the line that noteAfterSplit puts first in the note, and afterSplitLine
 * recognises that same line later through the shared text constants, so their wording must stay in
 * step with notes already written.
 */
#include "features/transactions/amount_entry.h"

#include "base/money/money.h"
#include "base/white_space.h"

#include <algorithm>

namespace tallyn::amount_entry {

namespace {

const QString splitLead = QStringLiteral("Split ");
const QString splitMiddle = QStringLiteral(" ways \u00B7 bill ");

// Where the rest of the note starts when it begins with the line of an
// earlier split ("Split ", digits, " ways · bill ", the rest of that line
// and its line break); 0 when it does not.
qsizetype afterSplitLine(const QString &note)
{
    if (!note.startsWith(splitLead))
        return 0;
    qsizetype i = splitLead.size();
    const qsizetype digitsStart = i;
    while (i < note.size() && note[i] >= u'0' && note[i] <= u'9')
        ++i;
    // At least one digit is required, so a note such as "Split the bill" is kept whole.
    if (i == digitsStart || !QStringView(note).sliced(i).startsWith(splitMiddle))
        return 0;
    const qsizetype lineEnd = note.indexOf(u'\n', i + splitMiddle.size());
    return lineEnd < 0 ? note.size() : lineEnd + 1;
}

} // namespace

QString amountLine(const QString &text, const QString &currency)
{
    if (!Money::isExpression(text))
        return QStringLiteral("Tip: type a sum like 250+120");
    if (const std::optional<qint64> total = Money::parseExpressionMinor(text, currency))
        return QStringLiteral("= ") + Money::format(*total, currency);
    return QStringLiteral("Can't work this out");
}

std::optional<QString> totalText(const QString &text, const QString &currency)
{
    // The same two tests as in amountLine, so a total is offered exactly when that line shows one.
    if (!Money::isExpression(text))
        return std::nullopt;
    const std::optional<qint64> total = Money::parseExpressionMinor(text, currency);
    if (!total)
        return std::nullopt;
    return Money::formatPlain(*total, currency);
}

EditedText insertOperator(const QString &text, int selectionStart, int selectionEnd, QChar op)
{
    const int size = int(text.size());
    if (selectionStart < 0 || selectionEnd < 0)
        selectionStart = selectionEnd = size;
    // Ordered and clamped, so a backward selection or one past the end is fine: in "250120" a
    // caret at 3 and "+" give "250+120" with the caret at 4.
    const int start = std::clamp(std::min(selectionStart, selectionEnd), 0, size);
    const int end = std::clamp(std::max(selectionStart, selectionEnd), 0, size);
    QString edited = text;
    edited.replace(start, end - start, op);
    return {edited, start + 1};
}

qint64 splitShare(qint64 totalMinor, int people)
{
    if (people <= 0 || totalMinor <= 0)
        return 0;
    // Rounding by the remainder avoids adding to the total, which could overflow. 1000 between 6
    // is 166, remainder 4, so 167.
    return totalMinor / people + (totalMinor % people != 0 ? 1 : 0);
}

QString splitLine(int people, qint64 totalMinor, const QString &currency)
{
    return splitLead + QString::number(people) + splitMiddle + Money::format(totalMinor, currency);
}

QString noteAfterSplit(const QString &note, const QString &splitLine)
{
    // Removing the old line first keeps repeated splits from stacking up lines.
    const QString rest = trimWhiteSpace(QStringView(note).sliced(afterSplitLine(note)));
    if (rest.isEmpty())
        return splitLine;
    return splitLine + u'\n' + rest;
}

} // namespace tallyn::amount_entry
