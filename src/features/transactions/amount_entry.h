#pragma once

#include <QChar>
#include <QString>

#include <optional>

namespace tallyn {

// The transaction form's amount field as a small calculator (the line under
// the field, the operator buttons, "= Use total") and the split of a bill
// between people. Amounts are read and written in the form's currency, one
// of the currency table.
namespace amount_entry {

// The line under the amount field: "= ₹370.00" for a sum that works out,
// "Can't work this out" for one that does not, else the tip about sums.
QString amountLine(const QString &text, const QString &currency);

// What "= Use total" puts in place of a sum: its total as plain digits
// ("370.00"). None when the text is no sum or does not work out, and the
// button is then not offered.
std::optional<QString> totalText(const QString &text, const QString &currency);

// A text after an edit, with the caret collapsed at `caret`.
struct EditedText {
    QString text;
    int caret = 0;

    friend bool operator==(const EditedText &, const EditedText &) = default;
};

// The operator typed over the selection from start to end (a collapsed one
// is the caret), or at the end of the text when either is negative (no
// selection); the caret ends just after it.
EditedText insertOperator(const QString &text, int selectionStart, int selectionEnd, QChar op);

// How many people may share a bill, the user included.
inline constexpr int minPeople = 2;
inline constexpr int maxPeople = 50;

// The user's share: the bill divided by the people, rounded up to the next
// whole minor unit (10000 between 3 is 3334).
qint64 splitShare(qint64 totalMinor, int people);

// The note's first line after a split: "Split 3 ways · bill ₹1,200.00".
QString splitLine(int people, qint64 totalMinor, const QString &currency);

// The note after a split: the split line, then on the next line the note
// without the split line of an earlier split at its very start, trimmed;
// the split line alone when nothing else is left.
QString noteAfterSplit(const QString &note, const QString &splitLine);

} // namespace amount_entry

} // namespace tallyn
