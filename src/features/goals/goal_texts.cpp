/*
 * Holds the wording, icon table and input checks that the goal form, the money sheet and the goal
 * rows share. Apart from the fixed icon table it keeps no state: each text follows from its
 * arguments, and the time is passed in instead of being read here. The check functions answer with
 * messages, where an empty one means the input passed. Callers rely on that to dereference the
 * parsed amount afterwards, so these checks and the callers' parsing must stay in step.
 */
#include "features/goals/goal_texts.h"

#include "base/date_patterns.h"
#include "base/isolated_text.h"
#include "base/money/currencies.h"
#include "base/money/money.h"
#include "base/money/wide_minor.h"

#include <algorithm>

namespace tallyn {

const std::array<GoalIcon, 10> &GoalIcons::all()
{
    // A goal stores its icon as a position in this table, so moving an entry would change the icon
    // of existing goals. A different length also needs the bound 9 changed in of() and in the
    // form's controller.
    static const std::array<GoalIcon, 10> icons {{
        {QStringLiteral("savings_rounded"), QStringLiteral("Savings")},
        {QStringLiteral("flight_takeoff_rounded"), QStringLiteral("Trip")},
        {QStringLiteral("health_and_safety_rounded"), QStringLiteral("Emergency fund")},
        {QStringLiteral("house_rounded"), QStringLiteral("Home")},
        {QStringLiteral("directions_car_rounded"), QStringLiteral("Vehicle")},
        {QStringLiteral("school_rounded"), QStringLiteral("Education")},
        {QStringLiteral("devices_rounded"), QStringLiteral("Gadget")},
        {QStringLiteral("favorite_rounded"), QStringLiteral("Wedding")},
        {QStringLiteral("celebration_rounded"), QStringLiteral("Celebration")},
        {QStringLiteral("stroller_rounded"), QStringLiteral("Family")},
    }};
    return icons;
}

const GoalIcon &GoalIcons::of(qint64 index)
{
    // Out-of-range numbers get the first or last icon, so the lookup stays inside the array.
    return all()[size_t(std::clamp<qint64>(index, 0, 9))];
}

QString goalStatusLine(const Goal &goal, Instant now)
{
    const qint64 saved = goal.savedMinor();
    const qint64 target = goal.targetMinor();
    // Comes first, so a reached goal is praised even when its date has passed or it never had one.
    if (saved >= target)
        return QStringLiteral("Reached. Well done!");
    const QString left = Money::display(std::max<qint64>(0, target - saved), goal.currency());
    if (!goal.targetDate())
        return left + QStringLiteral(" to go");
    const QDate today = now.toLocal().date();
    // A date of today has not passed yet: such a goal still gets the monthly line below. Today is
    // the local day, not the UTC one.
    if (*goal.targetDate() < today)
        return left + QStringLiteral(" to go \u00b7 the date has passed");
    return QStringLiteral("Save ") + Money::display(goal.monthlyNeeded(now).value_or(0), goal.currency())
        + QStringLiteral(" a month to reach it by ") + date_patterns::formatSkeleton(*goal.targetDate(), u"yMMM");
}

int goalPercent(const Goal &goal)
{
    const qint64 target = goal.targetMinor();
    // Also keeps a zero target from reaching the division below.
    if (target < 1 || goal.savedMinor() <= 0)
        return 0;
    if (goal.savedMinor() >= target)
        return 100;
    // Multiplies in the wider type because a qint64 would overflow once the saved amount passes
    // about 9.2e16. The division rounds down, so 1996 of 2000 gives 99, and 100 appears only when
    // the target is met.
    return int(static_cast<WideMinor>(goal.savedMinor()) * 100 / target);
}

QString goalReachedMessage(const QString &name)
{
    return QStringLiteral("You reached \"") + isolated(name) + QStringLiteral("\"!");
}

QString goalDeletedMessage(const QString &name)
{
    return QStringLiteral("Deleted \"") + isolated(name) + u'"';
}

QString goalDeleteQuestion(const QString &name)
{
    return u'"' + isolated(name) + QStringLiteral("\" will be removed. Your transactions are not affected.");
}

QString goalAddHeading(const QString &name)
{
    return QStringLiteral("Add to \"") + isolated(name) + u'"';
}

GoalFormErrors goalFormErrors(QStringView name, QStringView target, QStringView saved, QStringView currency)
{
    GoalFormErrors errors;
    // Amounts of a currency outside the table cannot be read: such goals are
    // never edited, and nothing of them is accepted.
    const bool known = Currencies::find(currency) != nullptr;
    const QStringView trimmedName = name.trimmed();
    if (trimmedName.isEmpty())
        errors.name = QStringLiteral("Give the goal a name");
    else if (trimmedName.size() > 60)
        errors.name = QStringLiteral("Keep it under 60 characters");
    if (!known || !Money::parseExpressionMinor(target, currency))
        errors.target = QStringLiteral("Enter the amount you need");
    // Blank is allowed here, unlike for the target, and means nothing has been saved so far.
    if (!saved.trimmed().isEmpty() && (!known || !Money::parseExpressionMinor(saved, currency)))
        errors.saved = QStringLiteral("Enter a positive amount, or leave it empty");
    return errors;
}

QString goalMoneyError(QStringView amount, QStringView currency, bool takeOut, qint64 savedMinor)
{
    // The currency is looked up first, so an unknown one ends in the same message as unreadable
    // text.
    const std::optional<qint64> parsed
        = Currencies::find(currency) != nullptr ? Money::parseExpressionMinor(amount, currency) : std::nullopt;
    if (!parsed)
        return QStringLiteral("Enter a positive amount");
    // Taking out everything is allowed: with 5000 saved, 5000 passes and 5001 does not. Adding has
    // no upper limit here, so a goal can be filled past its target.
    if (takeOut && *parsed > savedMinor)
        return QStringLiteral("Only ") + Money::display(savedMinor, currency) + QStringLiteral(" is in this goal");
    return {};
}

QString moreGoalsText(qsizetype goalCount, int listed)
{
    // Empty when nothing is left out. Seven goals with three listed give "4 more".
    if (goalCount <= listed)
        return {};
    return QString::number(goalCount - listed) + QStringLiteral(" more");
}

} // namespace tallyn
