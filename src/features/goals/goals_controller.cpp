/*
 * Feeds a page with goal rows, sums and a remainder text, and runs the sheets and dialogs that
 * change goals. start() binds the store once; after that, store changes and day changes both go
 * through m_rebuild to rebuild(), which refreshes the derived fields and then emits changed(). The
 * flows are coroutines: they open a sheet, wait for its answer and look again at what may have
 * gone meanwhile before acting on it. moneyFlow and deleteFlow write to the store and leave the
 * rows alone, which follow through the store's signal.
 */
#include "features/goals/goals_controller.h"

#include "analytics/ledger_summary.h"
#include "base/detached_task.h"
#include "base/money/currencies.h"
#include "base/money/money.h"
#include "context/app_context.h"
#include "features/goals/goal_texts.h"
#include "ledger/finance_store.h"
#include "platform/clock.h"
#include "ui/navigation/navigator.h"
#include "ui/widgets/control_rules.h"
#include "ui/widgets/toast.h"

#include <algorithm>

namespace tallyn {

QString GoalsSummary::text(const QString &currency) const
{
    return Money::display(saved, currency) + QStringLiteral(" of ") + Money::display(target, currency);
}

// Clamped for the bar, unlike text(), which shows the real sums: 2500 of 10000 gives 0.25, 12000
// of 10000 gives 1.0. Without goals in the currency the target is 0, and the check avoids dividing
// by it.
double GoalsSummary::fraction() const
{
    return target > 0 ? std::clamp(double(saved) / double(target), 0.0, 1.0) : 0.0;
}

QString GoalsSummary::excludedNote() const
{
    return otherCurrenciesNote(excluded, u"goal");
}

GoalsSummary GoalsSummary::of(const QList<Goal> &goals, const QString &currency)
{
    // Sums stay below the cap: each amount is at most the cap, and a wallet
    // holds far fewer goals than would overflow 64 bits.
    GoalsSummary summary;
    for (const Goal &goal : goals) {
        // Amounts in another currency are counted, not converted. For INR, goals of 500/1000 INR
        // and 200/400 INR plus one in USD give saved 700, target 1400 and excluded 1.
        if (goal.currency() != currency) {
            ++summary.excluded;
            continue;
        }
        summary.saved += goal.savedMinor();
        summary.target += goal.targetMinor();
    }
    return summary;
}

// m_rebuild is declared before m_dayWatch and so is destroyed after it; the day watch's callback
// uses it, so keep that order in the class.
GoalsController::GoalsController(QObject *parent)
    : QObject(parent), m_rebuild(*this, [this] { rebuild(); }), m_dayWatch(*this, [this] { m_rebuild.request(); })
{
}

void GoalsController::setPage(QQuickItem *page)
{
    if (m_page == page)
        return;
    m_page = page;
    m_dayWatch.follow(m_page);
    emit pageChanged();
}

Instant GoalsController::now() const
{
    return Instant::fromMicros(RunContext::clockOf(m_page ? static_cast<QObject *>(m_page.data()) : this).nowMicros());
}

void GoalsController::start()
{
    if (m_started)
        return;
    AppContext *context = AppContext::of(m_page ? static_cast<QObject *>(m_page.data()) : this);
    if (!context || !context->store())
        return;
    // Set only once a store is found, so a call made before the page has its context can be
    // repeated.
    m_started = true;
    m_store = context->store();
    connect(m_store, &FinanceStore::changed, this, [this] { m_rebuild.request(); });
    rebuild();
}

void GoalsController::rebuild()
{
    if (!m_store)
        return;
    const QList<Goal> goals = m_store->goals();
    m_currency = m_store->baseCurrency();
    m_canCreate = Currencies::find(m_currency) != nullptr;
    m_summary = GoalsSummary::of(goals, m_currency);
    // One instant serves both the day watch and the rows, so the day marked as built is the day
    // the rows were worked out for, even around midnight.
    const Instant at = now();
    m_dayWatch.markBuilt(at.toLocal());
    m_rows.update(goals, at);
    // Comes last because the properties read the fields set above; emitted earlier, bindings would
    // mix old and new figures.
    emit changed();
}

void GoalsController::setListed(int listed)
{
    if (m_listed == listed)
        return;
    m_listed = listed;
    emit changed();
}

QString GoalsController::moreText() const
{
    return moreGoalsText(count(), m_listed);
}

// Searches the rows as shown, not the store, and returns a copy, which a flow can keep while a
// rebuild replaces the rows. An id without a row gives nullopt, and the callers then do nothing.
std::optional<Goal> GoalsController::rowGoal(const QString &goalId) const
{
    for (const Goal &goal : m_rows.goals()) {
        if (goal.id() == goalId)
            return goal;
    }
    return std::nullopt;
}

void GoalsController::newGoal()
{
    if (m_canCreate)
        startDetached(goalSheetFlow(std::nullopt));
}

// Opens for a goal in an unknown currency too, since such a goal can still be deleted; addMoney
// needs a known currency.
void GoalsController::openActions(const QString &goalId)
{
    if (const std::optional<Goal> goal = rowGoal(goalId))
        startDetached(actionsFlow(*goal));
}

void GoalsController::addMoney(const QString &goalId)
{
    const std::optional<Goal> goal = rowGoal(goalId);
    if (goal && Currencies::find(goal->currency()))
        startDetached(moneyFlow(*goal, false));
}

QCoro::Task<> GoalsController::goalSheetFlow(std::optional<Goal> existing)
{
    if (!m_page)
        co_return;
    const QVariantMap properties {{QStringLiteral("goalId"), existing ? existing->id() : QString()}};
    const QPointer<NavigationHandle> sheet = ControlRules::openSheet(m_page, m_goalSheet, properties);
    co_await resultOf(sheet);
}

// The goal is taken by value so that it lives in the coroutine's frame across the waits; a
// reference could dangle once the caller returns.
QCoro::Task<> GoalsController::actionsFlow(Goal goal)
{
    if (!m_page)
        co_return;
    const QPointer<GoalsController> self(this);
    const RouteGuard shown(m_page);
    const bool editable = Currencies::find(goal.currency()) != nullptr;
    const QVariantMap properties {
        {QStringLiteral("editable"), editable}, {QStringLiteral("canTakeOut"), editable && goal.savedMinor() >= 1}};
    const QPointer<NavigationHandle> sheet = ControlRules::openSheet(m_page, m_actionsSheet, properties);
    const QString choice = (co_await resultOf(sheet)).toString();
    // The controller may be destroyed during the wait, so self is tested before any member is
    // used. A dismissed sheet without an answer gives an empty choice, which matches no branch
    // below.
    if (!self || !shown.isOpen())
        co_return;
    if (choice == QLatin1String("add") && editable)
        co_await moneyFlow(goal, false);
    else if (choice == QLatin1String("takeOut") && editable && goal.savedMinor() >= 1)
        co_await moneyFlow(goal, true);
    else if (choice == QLatin1String("edit") && editable)
        co_await goalSheetFlow(goal);
    else if (choice == QLatin1String("delete"))
        co_await deleteFlow(goal);
}

QCoro::Task<> GoalsController::moneyFlow(Goal goal, bool takeOut)
{
    if (!m_page || !m_store)
        co_return;
    const QPointer<GoalsController> self(this);
    const QPointer<FinanceStore> store = m_store;
    const QPointer<ToastController> toasts = ToastUtil::hostOf(m_page);
    const RouteGuard shown(m_page);
    const QVariantMap properties {{QStringLiteral("goalId"), goal.id()}, {QStringLiteral("takeOut"), takeOut}};
    const QPointer<NavigationHandle> sheet = ControlRules::openSheet(m_page, m_moneySheet, properties);
    const QVariant answer = co_await resultOf(sheet);
    if (!self || !store || !shown.isOpen() || !answer.isValid() || answer.isNull())
        co_return;
    // The answer is in minor units. The cast drops a fraction, so 0.9 becomes 0 and is refused, as
    // is an answer that is not a number. The sign comes from takeOut alone.
    const qint64 amount = qint64(answer.toDouble());
    if (amount <= 0)
        co_return;
    // Noted before the write so that only the addition that crosses the target is celebrated: 9500
    // of 10000 plus 600 shows the toast, a further 100 does not.
    const bool unfinished = goal.savedMinor() < goal.targetMinor();
    store->addToGoal(goal.id(), takeOut ? -amount : amount);
    const std::optional<Goal> after = store->goalById(goal.id());
    if (!takeOut && unfinished && after && after->savedMinor() >= after->targetMinor()) {
        ToastOptions options;
        options.kind = ToastKind::success;
        options.icon = QStringLiteral("celebration_rounded");
        showToast(toasts, goalReachedMessage(after->name()), options);
    }
}

QCoro::Task<> GoalsController::deleteFlow(Goal goal)
{
    if (!m_page || !m_store)
        co_return;
    const QPointer<GoalsController> self(this);
    const QPointer<FinanceStore> store = m_store;
    const QPointer<ToastController> toasts = ToastUtil::hostOf(m_page);
    const RouteGuard shown(m_page);
    const QVariantMap properties {{QStringLiteral("question"), goalDeleteQuestion(goal.name())}};
    const QPointer<NavigationHandle> dialog = ControlRules::openDialog(m_page, m_deleteDialog, properties);
    const QVariant answer = co_await resultOf(dialog);
    if (!self || !store || !shown.isOpen() || !answer.toBool())
        co_return;
    store->deleteGoal(goal.id());
    ToastOptions options;
    options.icon = QStringLiteral("delete_rounded");
    options.actionLabel = QStringLiteral("Undo");
    // The goal as its row showed it comes back, also when its tombstone has
    // gone with a push meanwhile.
    options.onAction = [store, goal] {
        // The closure holds the store weakly and its own copy of the goal, not the controller, so
        // Undo does not depend on the page still existing.
        if (store)
            store->saveGoal(goal);
    };
    showToast(toasts, goalDeletedMessage(goal.name()), options);
}

} // namespace tallyn
