// The budgets and goals of FinanceStore.

#include "ledger/finance_store.h"

#include "base/money/money.h"
#include "platform/clock.h"

#include <algorithm>

namespace tallyn {

namespace {

// The overall budget is stored as an ordinary Budget whose category id is this string. Lookups
// here compare against it, while budgetsIn filters with Budget::isTotal(), so the two have to
// agree on what counts as the total.
const QString totalCategory = QStringLiteral("total");

// Returns the first match. The lists from effectiveIn hold at most one budget per category, so the
// match is unambiguous there.
std::optional<Budget> entryOf(const QList<Budget> &budgets, const QString &categoryId)
{
    for (const Budget &budget : budgets) {
        if (budget.categoryId() == categoryId)
            return budget;
    }
    return std::nullopt;
}

// Goals are few: a walk finds the first live one even behind a tombstone of
// the same id.
std::optional<qsizetype> indexOfLiveGoal(const RecordList<Goal> &goals, const QString &id)
{
    qsizetype i = 0;
    for (const Goal &goal : goals) {
        if (!goal.deleted() && goal.id() == id)
            return i;
        ++i;
    }
    return std::nullopt;
}

// Uses the local calendar date, so the current month changes at local midnight rather than at
// midnight UTC.
QDate today(const Clock &clock)
{
    return Instant::fromMicros(clock.nowMicros()).toLocal().date();
}

// A strict ordering for std::sort: two goals equal in every step compare false both ways. Since
// std::sort is not stable, the order of such goals among themselves is not fixed.
bool goalComesFirst(const Goal &a, const Goal &b)
{
    const bool aFinished = a.savedMinor() >= a.targetMinor();
    const bool bFinished = b.savedMinor() >= b.targetMinor();
    if (aFinished != bFinished)
        return !aFinished;
    // Two different dates decide here. Equal dates, or none on either side, fall through to the
    // name, and a date on one side only is settled by the next check.
    if (a.targetDate() && b.targetDate() && *a.targetDate() != *b.targetDate())
        return *a.targetDate() < *b.targetDate();
    if (a.targetDate().has_value() != b.targetDate().has_value())
        return a.targetDate().has_value();
    return a.name().toLower() < b.name().toLower();
}

} // namespace

// The budget in force per category for the month of the date, in the order
// in which the categories first appear: a one-month budget wins over the
// every-month budget of its category wherever either is stored.
QList<Budget> FinanceStore::effectiveIn(QDate date) const
{
    const QString key = Budget::monthKey(date);
    const QString walletId = activeWalletId();
    QList<Budget> effective;
    for (const Budget &budget : m_budgets) {
        if (budget.deleted() || budget.walletId() != walletId)
            continue;
        // Searched afresh for each budget, because an append can invalidate iterators into the
        // list.
        const auto entry = std::find_if(effective.begin(), effective.end(),
            [&](const Budget &chosen) { return chosen.categoryId() == budget.categoryId(); });
        // A one-month budget overwrites its category's entry in place, so the category keeps its
        // position. With food 500 for every month stored first and food 800 for this month later,
        // the result holds 800 in the first slot; stored the other way round, the 500 is skipped
        // below.
        if (budget.month() == key) {
            if (entry == effective.end())
                effective.append(budget);
            else
                *entry = budget;
        } else if (!budget.month() && entry == effective.end()) {
            // Reached only by every-month budgets of a category that has no entry yet. One-month
            // budgets of other months match neither branch and drop out.
            effective.append(budget);
        }
    }
    return effective;
}

std::optional<Budget> FinanceStore::totalBudgetIn(QDate date) const
{
    return entryOf(effectiveIn(date), totalCategory);
}

QList<Budget> FinanceStore::budgetsIn(QDate date) const
{
    QList<Budget> result;
    for (const Budget &budget : effectiveIn(date)) {
        if (!budget.isTotal())
            result.append(budget);
    }
    return result;
}

qint64 FinanceStore::allocatedIn(QDate date) const
{
    qint64 sum = 0;
    for (const Budget &budget : budgetsIn(date))
        sum += budget.monthlyLimitMinor();
    return sum;
}

std::optional<Budget> FinanceStore::budgetForIn(const QString &categoryId, QDate date) const
{
    if (categoryId == totalCategory)
        return std::nullopt;
    return entryOf(effectiveIn(date), categoryId);
}

// Unlike budgetForIn, this also answers for "total".
std::optional<Budget> FinanceStore::monthOnlyBudget(const QString &categoryId, QDate date) const
{
    std::optional<Budget> budget = entryOf(effectiveIn(date), categoryId);
    if (!budget || !budget->month())
        return std::nullopt;
    return budget;
}

std::optional<Budget> FinanceStore::totalBudget() const
{
    return totalBudgetIn(today(m_clock));
}

QList<Budget> FinanceStore::budgets() const
{
    return budgetsIn(today(m_clock));
}

// Works on the budgets in force that month, so one-month overrides count instead of the
// every-month limits they replace. It only reports: setBudget does not run this check itself.
std::optional<QString> FinanceStore::budgetProblem(const QString &categoryId, qint64 limitMinor, QDate date) const
{
    // Such a limit means deletion in setBudget, which cannot exceed anything.
    if (limitMinor <= 0)
        return std::nullopt;
    const QString currency = baseCurrency();
    const auto format = [&](qint64 amount) { return Money::display(amount, currency); };
    if (categoryId == totalCategory) {
        // The total may equal the sum of the category budgets; only a smaller one is refused.
        const qint64 allocated = allocatedIn(date);
        if (limitMinor < allocated) {
            return QStringLiteral("Your category budgets already add up to ") + format(allocated)
                + QStringLiteral(". Lower some of them first, or choose at least that much.");
        }
        return std::nullopt;
    }
    const std::optional<Budget> total = totalBudgetIn(date);
    if (!total)
        return std::nullopt;
    qint64 others = 0;
    for (const Budget &budget : budgetsIn(date)) {
        // The category's present limit is left out because the proposed one would take its place.
        if (budget.categoryId() != categoryId)
            others += budget.monthlyLimitMinor();
    }
    const qint64 totalLimit = total->monthlyLimitMinor();
    // With a total of 1000, others at 700 and a proposed 400, 1000 is less than 1100, so the
    // message offers up to 300. With others at 1000 nothing is left, and the message below says so
    // instead.
    if (totalLimit >= limitMinor + others)
        return std::nullopt;
    if (totalLimit - others < 1) {
        return QStringLiteral("Your total budget of ") + format(totalLimit)
            + QStringLiteral(" is already fully given to other categories.");
    }
    return QStringLiteral("That would take the category budgets past your total budget of ") + format(totalLimit)
        + QStringLiteral(". You can give this category up to ") + format(totalLimit - others) + QStringLiteral(".");
}

void FinanceStore::setBudget(const Budget &budget)
{
    const std::optional<qsizetype> found = m_budgets.indexOf(budget.id());
    const Instant now = stamp();
    if (budget.monthlyLimitMinor() <= 0) {
        if (!found)
            return;
        // The tombstone is made from the stored record, not from the argument, so only the deleted
        // flag and the stamp change.
        m_budgets.replace(*found, m_budgets.at(*found).copyWith({.deleted = true, .updatedAt = now}));
    } else {
        const Budget stamped = budget.copyWith({.deleted = false, .updatedAt = now});
        if (!found)
            m_budgets.append(stamped);
        else
            m_budgets.replace(*found, stamped);
    }
    commit();
}

QList<Goal> FinanceStore::goals() const
{
    const QString walletId = activeWalletId();
    QList<Goal> result;
    for (const Goal &goal : m_goals) {
        if (!goal.deleted() && goal.walletId() == walletId)
            result.append(goal);
    }
    std::sort(result.begin(), result.end(), goalComesFirst);
    return result;
}

std::optional<Goal> FinanceStore::goalById(const QString &id) const
{
    for (const Goal &goal : m_goals) {
        if (!goal.deleted() && goal.id() == id)
            return goal;
    }
    return std::nullopt;
}

void FinanceStore::saveGoal(const Goal &goal)
{
    const std::optional<qsizetype> found = m_goals.indexOf(goal.id());
    // Whatever deleted flag and update time the caller passes are overridden, so a saved goal is
    // live and pending for the next push.
    const Goal stamped = goal.copyWith({.updatedAt = stamp(), .deleted = false});
    if (!found)
        m_goals.append(stamped);
    else
        m_goals.replace(*found, stamped);
    commit();
}

void FinanceStore::deleteGoal(const QString &id)
{
    // Looks for a live goal only, so deleting twice neither stamps nor commits again.
    const std::optional<qsizetype> found = indexOfLiveGoal(m_goals, id);
    if (!found)
        return;
    m_goals.replace(*found, m_goals.at(*found).copyWith({.updatedAt = stamp(), .deleted = true}));
    commit();
}

void FinanceStore::addToGoal(const QString &id, qint64 delta)
{
    const std::optional<qsizetype> found = indexOfLiveGoal(m_goals, id);
    if (!found || delta == 0)
        return;
    const Goal &goal = m_goals.at(*found);
    // A withdrawal larger than the savings stops at zero: 300 saved with a delta of -500 gives 0,
    // not -200. There is no upper bound at the target, so a goal can be overfilled.
    m_goals.replace(
        *found, goal.copyWith({.savedMinor = std::max<qint64>(0, goal.savedMinor() + delta), .updatedAt = stamp()}));
    commit();
}

} // namespace tallyn
