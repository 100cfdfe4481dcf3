#pragma once

#include "base/instant.h"
#include "ledger/goal.h"

#include <QDate>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace tallyn {

// One glyph a goal can wear, with the label its choice shows as a tooltip.
struct GoalIcon {
    QString icon;
    QString label;
};

// The ten goal glyphs, indexed by a goal's icon number.
class GoalIcons {
public:
    GoalIcons() = delete;

    static const std::array<GoalIcon, 10> &all();
    // The entry of the number clamped to 0..9.
    static const GoalIcon &of(qint64 index);
};

// What a goal's row says about it at a moment: reached, what is left, or
// what to save each month until its target date.
QString goalStatusLine(const Goal &goal, Instant now);

// Saved over target as a whole percentage rounded down, 0..100; 0 for a
// target below 1. Exact for every amount.
int goalPercent(const Goal &goal);

// "2 more": the goals a card of `listed` rows leaves out; empty when it
// lists them all.
QString moreGoalsText(qsizetype goalCount, int listed);

// The lines that name a goal, its name set apart from the words around it:
// "You reached "Goa trip"!", "Deleted "Goa trip"", the delete dialog's
// question and the money sheet's heading "Add to "Goa trip"".
QString goalReachedMessage(const QString &name);
QString goalDeletedMessage(const QString &name);
QString goalDeleteQuestion(const QString &name);
QString goalAddHeading(const QString &name);

// The messages under the goal form's fields, empty where a field is fine.
struct GoalFormErrors {
    QString name;
    QString target;
    QString saved;

    bool isEmpty() const { return name.isEmpty() && target.isEmpty() && saved.isEmpty(); }
    friend bool operator==(const GoalFormErrors &, const GoalFormErrors &) = default;
};

GoalFormErrors goalFormErrors(QStringView name, QStringView target, QStringView saved, QStringView currency);

// The money sheet's message for its amount; empty when it may be applied.
// Taking out more than the saved amount is refused.
QString goalMoneyError(QStringView amount, QStringView currency, bool takeOut, qint64 savedMinor);

} // namespace tallyn
