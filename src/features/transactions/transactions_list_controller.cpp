/*
 * Drives the transactions list page: it feeds the store's transactions and the current filter into
 * the row model, and derives the totals line and the summary panel from the rows shown. Store
 * changes and the day watch lead to refresh, which rebuilds only while the page is active and
 * otherwise marks the list stale for the next activation. Filter setters copy the model's filter,
 * change one part and go through applyFilter. Both paths end in shownUpdated, which drops the
 * cached figures so that they are made again from the new rows.
 */
#include "features/transactions/transactions_list_controller.h"

#include "analytics/period_selection_texts.h"
#include "base/detached_task.h"
#include "context/app_context.h"
#include "features/transactions/transaction_sheet.h"
#include "ledger/category.h"
#include "ui/navigation/navigator.h"
#include "ui/run_context.h"
#include "ui/widgets/toast.h"

#include <QQmlEngine>

#include <algorithm>

namespace tallyn {

const QString TransactionsListController::noTransactionsText
    = QStringLiteral("No transactions yet. Use the + button to add one.");
const QString TransactionsListController::noMatchText = QStringLiteral("Nothing matches these filters.");

TransactionsListController::TransactionsListController(QObject *parent)
    : QObject(parent), m_dayWatch(*this, [this] { refresh(); })
{
    // Both models are members of this object, so the QML engine must never delete them.
    QQmlEngine::setObjectOwnership(&m_model, QQmlEngine::CppOwnership);
    QQmlEngine::setObjectOwnership(&m_summaryCategories, QQmlEngine::CppOwnership);
}

TransactionsListController::~TransactionsListController() = default;

void TransactionsListController::classBegin()
{
    // QML sets the properties between this call and componentComplete; refresh does nothing until
    // then, so the initial filters are read with their final values.
    m_complete = false;
}

void TransactionsListController::componentComplete()
{
    m_complete = true;
    start();
}

void TransactionsListController::start()
{
    // The lookup starts from the context item when one is set, else from this object. It is
    // skipped once a store is held, which also keeps the signal from being connected twice.
    const AppContext *app
        = m_store ? nullptr : AppContext::of(m_context ? static_cast<const QObject *>(m_context) : this);
    if (app && app->store()) {
        m_store = app->store();
        connect(m_store, &FinanceStore::changed, this, &TransactionsListController::storeUpdated);
        m_model.setReceipts(app->receipts());
    }
    refresh();
}

void TransactionsListController::setContext(QQuickItem *context)
{
    if (m_context == context)
        return;
    m_context = context;
    m_dayWatch.setPlace(m_context);
    emit contextChanged();
}

void TransactionsListController::setActive(bool active)
{
    if (m_active == active)
        return;
    m_active = active;
    emit activeChanged();
    m_dayWatch.setShown(m_active);
    // Changes that came in while the page was inactive are caught up in one rebuild; without any,
    // the rows stay as they are.
    if (m_active && m_stale)
        refresh();
}

QDateTime TransactionsListController::now() const
{
    return PeriodSelectorUtil::now(RunContext::clockOf(m_context ? static_cast<const QObject *>(m_context) : this));
}

void TransactionsListController::storeUpdated()
{
    // Marked before the test, so a change during inactivity is remembered; refresh clears the mark
    // when it rebuilds.
    m_stale = true;
    if (m_active)
        refresh();
}

void TransactionsListController::refresh()
{
    if (!m_complete)
        return;
    // This runs even while inactive, so the filter properties are right from the start. It also
    // comes before the transactions are set, so the first rows are already filtered.
    if (!m_started) {
        // The initial filters are read once, at first use.
        m_started = true;
        TransactionFilter initial;
        if (!m_initialCategoryId.isEmpty())
            initial.categoryIds.insert(m_initialCategoryId);
        initial.period = m_initialPeriod.selection;
        m_model.setFilter(initial, now());
        emit filterChanged();
    }
    if (!m_active) {
        m_stale = true;
        return;
    }
    m_stale = false;
    m_dayWatch.markBuilt(now());
    if (m_store)
        m_model.setTransactions(m_store->transactions(), m_store->baseCurrency(), now());
    else
        m_model.setTransactions({}, QStringLiteral("INR"), now());
    // Taken from the whole ledger and not from the shown rows, which is how emptyText tells an
    // empty wallet from filters that match nothing.
    m_walletHasTransactions = m_model.ledger().size() > 0;
    shownUpdated();
}

void TransactionsListController::applyFilter(const TransactionFilter &filter)
{
    // An equal filter stops here, so setting the same value again causes no row changes or
    // signals.
    if (filter == m_model.filter())
        return;
    m_model.setFilter(filter, now());
    emit filterChanged();
    shownUpdated();
}

void TransactionsListController::shownUpdated()
{
    // Dropped before the signal, because handlers may read the figures at once and would otherwise
    // get those of the earlier rows.
    m_figures.reset();
    emit shownChanged();
    if (m_summaryShown) {
        updateSummary();
    } else {
        // While the panel is hidden its texts are only dropped; the next call of summary() makes
        // them.
        m_summary.reset();
        emit summaryChanged();
    }
}

void TransactionsListController::updateSummary()
{
    SummaryPanelTexts texts = summaryPanelTexts(shownFigures().panel, m_model.currency());
    m_summaryCategories.setCategories(texts.categories);
    // An empty cache compares unequal to any texts, so the first fill is always announced.
    if (m_summary == texts)
        return;
    m_summary = std::move(texts);
    emit summaryChanged();
}

void TransactionsListController::setSummaryShown(bool shown)
{
    if (m_summaryShown == shown)
        return;
    m_summaryShown = shown;
    emit summaryShownChanged();
    if (m_summaryShown)
        updateSummary();
}

void TransactionsListController::setQuery(const QString &query)
{
    TransactionFilter filter = m_model.filter();
    filter.query = query;
    applyFilter(filter);
}

QString TransactionsListController::type() const
{
    const std::optional<TransactionType> &type = m_model.filter().type;
    return type ? transactionTypeName(*type) : QStringLiteral("all");
}

void TransactionsListController::setType(const QString &type)
{
    TransactionFilter filter = m_model.filter();
    // A name that gives no type removes the type filter, and type() then reads "all".
    filter.type = transactionTypeFromName(type);
    applyFilter(filter);
}

void TransactionsListController::setPeriod(const PeriodValue &period)
{
    TransactionFilter filter = m_model.filter();
    filter.period = period.selection;
    applyFilter(filter);
}

QStringList TransactionsListController::categoryIds() const
{
    QStringList ids(m_model.filter().categoryIds.cbegin(), m_model.filter().categoryIds.cend());
    // A QSet has no fixed order, so sorting gives the same choice the same list each time.
    ids.sort();
    return ids;
}

QString TransactionsListController::periodTitle() const
{
    return tallyn::periodTitle(m_model.filter().period);
}

QString TransactionsListController::categoryLabel() const
{
    return categoryFilterLabel(m_model.filter().categoryIds);
}

QString TransactionsListController::categoryIcon() const
{
    const QSet<QString> &ids = m_model.filter().categoryIds;
    // A single category shows its own icon; none or several share the general one.
    return ids.size() == 1 ? Categories::byId(*ids.cbegin()).icon : QStringLiteral("category_outlined");
}

QColor TransactionsListController::categoryIconColor(const QStringList &categoryIds, const ColorScheme &scheme)
{
    if (categoryIds.size() == 1)
        return QColor::fromRgb(Categories::byId(categoryIds.first()).color);
    return categoryIds.isEmpty() ? scheme.primary : scheme.onSecondaryContainer;
}

QString TransactionsListController::scope() const
{
    return filterScopeText(m_model.filter());
}

bool TransactionsListController::isCategoryChosen(const QString &categoryId) const
{
    return m_model.filter().categoryIds.contains(categoryId);
}

void TransactionsListController::toggleCategory(const QString &categoryId)
{
    TransactionFilter filter = m_model.filter();
    // remove returns false when the category was not chosen, and only then is it added.
    if (!filter.categoryIds.remove(categoryId))
        filter.categoryIds.insert(categoryId);
    applyFilter(filter);
}

void TransactionsListController::clearCategories()
{
    TransactionFilter filter = m_model.filter();
    filter.categoryIds.clear();
    applyFilter(filter);
}

void TransactionsListController::clearFilters()
{
    applyFilter(TransactionFilter {});
}

const ShownFigures &TransactionsListController::shownFigures() const
{
    // Figures are made on first need and shared by the totals line and the summary, so the shown
    // rows are walked once per change.
    if (!m_figures) {
        const ListLedger &ledger = m_model.ledger();
        ShownFiguresBuilder builder(m_model.currency(), now());
        for (const int position : m_model.visible())
            builder.add(ledger.shownRecordOf(position));
        m_figures = std::move(builder).finish();
    }
    return *m_figures;
}

QString TransactionsListController::totalsLine() const
{
    // The line appears only when a filter is on and at least one row is left.
    if (!filtersOn() || nothingShown())
        return {};
    return tallyn::totalsLine(int(m_model.visible().size()), shownFigures().totals, m_model.currency());
}

QString TransactionsListController::emptyText() const
{
    return m_walletHasTransactions ? noMatchText : noTransactionsText;
}

bool TransactionsListController::offerClearFilters() const
{
    return m_walletHasTransactions && filtersOn() && nothingShown();
}

SummaryPanelTexts TransactionsListController::summary() const
{
    if (!m_summary)
        m_summary = summaryPanelTexts(shownFigures().panel, m_model.currency());
    return *m_summary;
}

double TransactionsListController::summaryPanelWidth(double pageWidth)
{
    // A page 999 wide has no panel, 1000 gives 340 and 1500 gives 420.
    if (pageWidth < 1000)
        return 0;
    return pageWidth < 1500 ? 340 : 420;
}

bool TransactionsListController::swipeDeletes(double draggedLeft, double rowWidth, double velocityLeft)
{
    // On a row 400 wide, a drag of 160 to the left deletes at any speed. A shorter one needs a
    // leftward velocity of 700, and without leftward travel speed alone does nothing.
    return draggedLeft > 0 && (draggedLeft >= 0.4 * rowWidth || velocityLeft >= 700);
}

void TransactionsListController::open(const QString &transactionId)
{
    const Transaction *shown = m_model.shownTransaction(transactionId);
    if (!shown)
        return;
    if (m_store)
        startDetached(showTransactionSheet(m_context, *m_store, TransactionSheetArgs {.existing = *shown}));
}

void TransactionsListController::requestDelete(const QString &transactionId)
{
    startDetached(deleteWithConfirmation(transactionId));
}

QCoro::Task<bool> TransactionsListController::deleteWithConfirmation(QString transactionId)
{
    const Transaction *shown = m_model.shownTransaction(transactionId);
    if (!shown || !m_store) {
        // Settled is reported here too, so each request gets an answer even when no dialog opens.
        emit deleteSettled(transactionId, false);
        co_return false;
    }
    // Copied because the model may replace its transactions while the dialog is open, which would
    // leave the pointer dangling.
    const Transaction transaction = *shown;
    // The page, this controller and the store can all go away during the wait, so they are watched
    // through guards and checked again afterwards.
    const QPointer<TransactionsListController> self(this);
    const RouteGuard page(m_context);
    // The window's toast host outlives the page.
    const QPointer<ToastController> messenger = ToastUtil::hostOf(m_context);
    const QPointer<FinanceStore> store = m_store;
    const bool confirmed = co_await confirmDeleteTransaction(m_context, transaction);
    // The tests run from left to right and the deletion comes last, so nothing is deleted unless
    // the user confirmed, the page is still open and the store still exists.
    const bool deleting
        = confirmed && self && page.isOpen() && store && deleteTransactionWithUndo(messenger, *store, transaction);
    // The signal needs a living controller, but the result is returned either way.
    if (self)
        emit self->deleteSettled(transactionId, deleting);
    co_return deleting;
}

} // namespace tallyn
