/*
 * Keeps the shown month and its computed figures, and runs the dialog flow that changes a budget.
 * Once started, store changes and day changes both go through one coalesced request to the
 * rebuild, while moving to another month rebuilds at once. A rebuild replaces the figures, updates
 * the cards and then signals the change. The edit flow is a coroutine that remembers which key and
 * month it edits, waits for the dialog's answer and writes it to the store, whose notification
 * brings the page up to date.
 */
#include "features/budgets/budgets_controller.h"

#include "base/calendar.h"
#include "base/detached_task.h"
#include "base/money/currencies.h"
#include "base/money/money.h"
#include "context/app_context.h"
#include "ledger/category.h"
#include "ledger/finance_store.h"
#include "ui/navigation/navigator.h"
#include "ui/widgets/control_rules.h"

namespace tallyn {

namespace {

// Stands for the total wherever a category identifier could be passed: the edit flow compares
// against it to choose the lookup, and it is also the key the total's budget is saved under.
const QString totalKey = QStringLiteral("total");

} // namespace

// The day watch only requests a rebuild, so a day change and a store change in the same turn share
// one run.
BudgetsController::BudgetsController(QObject *parent)
    : QObject(parent), m_rebuild(*this, [this] { rebuild(); }), m_dayWatch(*this, [this] { m_rebuild.request(); })
{
}

void BudgetsController::setPage(QQuickItem *page)
{
    if (m_page == page)
        return;
    m_page = page;
    m_dayWatch.follow(m_page);
    emit pageChanged();
}

void BudgetsController::setAvailableWidth(double width)
{
    if (m_availableWidth == width)
        return;
    m_availableWidth = width;
    m_columns = budgetColumnsFor(width);
    // One signal serves both the width and the column count, so it is sent on every new width even
    // when the count stays the same.
    emit columnsChanged();
}

QDate BudgetsController::today() const
{
    const RunContext *context = RunContext::of(m_page ? static_cast<const QObject *>(m_page.data()) : this);
    return context ? context->now().date() : QDate::currentDate();
}

void BudgetsController::start()
{
    if (m_started)
        return;
    AppContext *context = AppContext::of(m_page ? static_cast<QObject *>(m_page.data()) : this);
    if (!context || !context->store())
        return;
    // Set only after a store was found, so a call that came too early leaves the controller
    // unstarted and can be repeated.
    m_started = true;
    m_store = context->store();
    const QDate now = context->now().date();
    // The shown month is held as its first day, here and wherever else it is set.
    m_month = calendar::makeDate(now.year(), now.month(), 1);
    // One rebuild per event-loop turn, however many commits a save makes.
    connect(m_store, &FinanceStore::changed, this, [this] { m_rebuild.request(); });
    rebuild();
}

void BudgetsController::rebuild()
{
    if (!m_store)
        return;
    // Read once, so that the day marked as built and the day the figures are built for cannot
    // differ across midnight.
    const QDate today = this->today();
    m_dayWatch.markBuilt(calendar::startOfDay(today));
    m_figures = BudgetsMonth::build(*m_store, m_month, today);
    // The cards are brought up to date before the signal, so a handler that reads both sees the
    // same month in each.
    m_cards.update(m_figures.cards);
    emit changed();
}

void BudgetsController::shiftMonth(int months)
{
    if (!m_started)
        return;
    // The sum may fall outside 1 to 12 and relies on the date helper to carry: December 2025 plus
    // 1 asks for month 13 of 2025, which is January 2026.
    m_month = calendar::makeDate(m_month.year(), m_month.month() + months, 1);
    rebuild();
}

void BudgetsController::backToThisMonth()
{
    if (!m_started)
        return;
    const QDate now = today();
    m_month = calendar::makeDate(now.year(), now.month(), 1);
    rebuild();
}

void BudgetsController::editTotal()
{
    startDetached(editFlow(totalKey, QStringLiteral("Total monthly budget"), m_figures.totalHelper));
}

void BudgetsController::editCategory(const QString &categoryId)
{
    const Category &category = Categories::byId(categoryId);
    // The empty helper makes the flow fall back to its general hint about leaving the field empty.
    startDetached(editFlow(category.id, category.label + QStringLiteral(" budget"), QString()));
}

QString BudgetsController::amountError(const QString &text) const
{
    if (!m_store)
        return {};
    const QString currency = m_store->baseCurrency();
    // The key and month come from the edit flow, which stores them before it opens the dialog, so
    // the check concerns the budget being edited and not whatever month the page shows.
    const std::optional<QString> error = budgetAmountError(
        text, currency, [&](qint64 amount) { return m_store->budgetProblem(m_editKey, amount, m_editMonth); });
    return error.value_or(QString());
}

QColor BudgetsController::statusColor(const QString &tone, const FinanceColors &colors, const QColor &muted)
{
    if (tone == QLatin1String("expense"))
        return colors.expense;
    if (tone == QLatin1String("warning"))
        return colors.warning;
    return muted;
}

QVariantMap BudgetsController::budgetAnswer(bool monthOnly, const QString &text)
{
    return {{QStringLiteral("monthOnly"), monthOnly}, {QStringLiteral("text"), text.trimmed()}};
}

QCoro::Task<> BudgetsController::editFlow(QString key, QString title, QString helper)
{
    if (!m_store || !m_page || !m_figures.editable)
        co_return;
    // Either object may be destroyed while the flow waits for the answer. The guarded pointers are
    // tested after the wait, and the parameters are taken by value so that they outlive the
    // caller.
    const QPointer<BudgetsController> self(this);
    const QPointer<FinanceStore> store = m_store;
    const QDate month = m_month;
    const bool total = key == totalKey;
    const std::optional<Budget> inForce = total ? store->totalBudgetIn(month) : store->budgetForIn(key, month);
    // Holds the budget in force only if it is bound to this month; it sets the dialog's initial
    // choice and is needed again when the answer is saved.
    const std::optional<Budget> oneMonth = inForce && inForce->month().has_value() ? inForce : std::optional<Budget>();
    const QString currency = store->baseCurrency();
    const CurrencyInfo &info = Currencies::info(currency);
    const QString monthName = m_figures.monthName;
    m_editKey = key;
    m_editMonth = month;

    const QVariantMap properties {
        {QStringLiteral("controller"), QVariant::fromValue(this)},
        {QStringLiteral("title"), title},
        {QStringLiteral("prefix"), info.symbol + QLatin1Char(' ')},
        {QStringLiteral("decimals"), info.decimals},
        {QStringLiteral("initialText"),
            inForce ? Money::formatPlain(inForce->monthlyLimitMinor(), currency) : QString()},
        {QStringLiteral("monthOnlyLabel"), QStringLiteral("Only ") + m_figures.monthShortName},
        {QStringLiteral("monthOnly"), oneMonth.has_value()},
        {QStringLiteral("everyMonthFieldLabel"), QStringLiteral("Monthly limit")},
        {QStringLiteral("monthOnlyFieldLabel"), QStringLiteral("Limit for ") + monthName},
        {QStringLiteral("everyMonthHelper"), helper.isEmpty() ? QStringLiteral("Leave empty to remove") : helper},
        {QStringLiteral("monthOnlyHelper"),
            QStringLiteral("Used in ") + monthName
                + QStringLiteral(
                    " instead of the every-month budget. Leave empty to go back to the every-month budget.")},
    };
    const QPointer<NavigationHandle> dialog = ControlRules::openDialog(m_page, m_budgetDialog, properties);
    const QVariant answer = co_await resultOf(dialog);
    // An invalid or null answer means there is nothing to save, so the budgets stay as they were.
    if (!self || !store || !answer.isValid() || answer.isNull())
        co_return;
    const QVariantMap map = answer.toMap();
    const bool monthOnly = map.value(QStringLiteral("monthOnly")).toBool();
    const QString text = map.value(QStringLiteral("text")).toString();
    // An emptied field is saved as an amount of 0, which is how a budget is removed.
    const qint64 amount = text.isEmpty() ? 0 : Money::parseMinor(text, currency).value_or(0);
    const QString walletId = store->activeWalletId();
    if (monthOnly) {
        store->setBudget(Budget(walletId, key, amount, currency, Budget::monthKey(month)));
        co_return;
    }
    store->setBudget(Budget(walletId, key, amount, currency));
    // Without this, the one-month budget would go on replacing the every-month one just saved for
    // the shown month.
    if (oneMonth)
        store->setBudget(oneMonth->copyWith({.monthlyLimitMinor = 0}));
}

} // namespace tallyn
