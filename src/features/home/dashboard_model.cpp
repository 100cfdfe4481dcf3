/*
 * Turns notifications from the store, the session and the tile choice, along with calendar
 * changes, into rebuilds of the home page. Each rebuild takes one snapshot of the ledger at one
 * moment, hands it to DashboardFigures::build and copies the result into three keyed row models;
 * the property getters read the stored figures directly. Requests are dropped until start() has
 * found a store through the page's context, and start() then makes the first rebuild itself. A new
 * width bypasses all this: it compares the layout before and after.
 */
#include "features/home/dashboard_model.h"

#include "base/detached_task.h"
#include "context/app_context.h"
#include "features/home/glance_prefs.h"
#include "features/transactions/transaction_row.h"
#include "ledger/finance_store.h"
#include "services/auth/auth_store.h"

#include <algorithm>

namespace tallyn {

namespace {

// A missing start or end becomes an invalid date, whose text is empty, so a selection without
// dates is its period's number followed by two colons. Custom ranges of the same period differ by
// their dates.
QString keyOf(const PeriodSelection &selection)
{
    return QString::number(int(selection.period())) + QLatin1Char(':')
        + selection.start().value_or(QDate()).toString(Qt::ISODate) + QLatin1Char(':')
        + selection.end().value_or(QDate()).toString(Qt::ISODate);
}

// The store's notifications keep the figures current while the page is
// hidden, but not the calendar: shown again on another day, or in another
// part of it, the greeting, "today" and the periods are read afresh.
bool sameDayPart(const QDateTime &built, const QDateTime &now)
{
    // The day is compared as well because the same greeting word comes back every day: opened at
    // the same hour tomorrow, the page would otherwise keep yesterday's "today".
    return DayWatch::sameDay(built, now) && greetingWord(built) == greetingWord(now);
}

} // namespace

// The names given to the row models leave out "key", which rebuild() puts into every row beside
// them. m_rebuild and m_dayWatch are declared last in the class, so they are destroyed before the
// models and figures their callbacks work on.
DashboardModel::DashboardModel(QObject *parent)
    : QObject(parent),
      m_glancePrefs(new GlancePrefs(this)),
      m_tiles({"label", "icon", "accent", "amount", "caption", "period"}),
      m_budgets({"label", "total", "amounts", "fraction"}),
      m_recent({"row"}),
      m_rebuild(*this, [this] { rebuild(); }),
      m_dayWatch(
          *this, [this] { scheduleRebuild(); }, &sameDayPart)
{
    connect(m_glancePrefs, &GlancePrefs::changed, this, &DashboardModel::scheduleRebuild);
}

DashboardModel::~DashboardModel() = default;

void DashboardModel::setPage(QQuickItem *page)
{
    if (m_page == page)
        return;
    m_page = page;
    m_dayWatch.follow(m_page);
    emit pageChanged();
}

void DashboardModel::setAvailableWidth(double width)
{
    if (m_availableWidth == width)
        return;
    // layout() reads m_availableWidth, so the old layout must be taken before the assignment.
    const HomeLayout before = layout();
    m_availableWidth = width;
    if (layout() != before)
        emit layoutChanged();
}

void DashboardModel::setSelection(const PeriodValue &selection)
{
    if (m_selection == selection)
        return;
    m_selection = selection;
    // The new selection is announced at once, but heroKey keeps naming the old one until rebuild()
    // has figures to match.
    emit selectionChanged();
    scheduleRebuild();
}

int DashboardModel::tileColumns() const
{
    // With no tiles shown this still gives one column, and with all five it gives four, leaving
    // the fifth to a second row.
    return std::clamp(m_tiles.rowCount(), 1, maxTileColumns);
}

QVariantList DashboardModel::safeHeadsUps() const
{
    QVariantList lines;
    // The loop below dereferences the optional, so a missing view has to end here with an empty
    // list.
    if (!hasSafeToSpend())
        return lines;
    for (const HeadsUpLine &line : m_figures.safeToSpend->headsUps)
        lines.append(QVariantMap {{QStringLiteral("text"), line.text}, {QStringLiteral("passing"), line.passing}});
    return lines;
}

QVariantList DashboardModel::explorerTotals() const
{
    QVariantList totals;
    for (const auto &[id, amount] : m_figures.whereItWent)
        totals.append(QVariantMap {{QStringLiteral("category"), id}, {QStringLiteral("amount"), double(amount)}});
    return totals;
}

void DashboardModel::start()
{
    if (m_started)
        return;
    // The cast gives both branches one pointer type; without a page the lookup begins at the model
    // itself.
    AppContext *context = AppContext::of(m_page ? static_cast<QObject *>(m_page.data()) : this);
    if (!context || !context->store())
        return;
    // Set only after a store was found, so a call made too early leaves no trace and a later one
    // can still start the page. It also has to precede init(), whose changed signal
    // scheduleRebuild() would otherwise drop.
    m_started = true;
    m_store = context->store();
    m_session = context->session();
    connect(m_store, &FinanceStore::changed, this, &DashboardModel::scheduleRebuild);
    if (m_session)
        connect(m_session, &AuthStore::changed, this, &DashboardModel::scheduleRebuild);
    startDetached(m_glancePrefs->init(context->preferences()));
    rebuild();
}

// Dropping early requests loses nothing, since the rebuild at the end of start() reads the
// selection and tile choice as they are by then.
void DashboardModel::scheduleRebuild()
{
    if (m_started)
        m_rebuild.request();
}

void DashboardModel::rebuild()
{
    // Null before start() and again once the store is destroyed; the last figures then stay and no
    // signal is sent.
    if (!m_store)
        return;
    AppContext *context = AppContext::of(m_page ? static_cast<QObject *>(m_page.data()) : this);
    const QDateTime now
        = PeriodSelectorUtil::now(RunContext::clockOf(m_page ? static_cast<QObject *>(m_page.data()) : this));
    const QDate today = now.date();
    const std::optional<Wallet> wallet = m_store->activeWallet();
    // The layout also depends on hasTransactions, which build() may change: a first transaction
    // can end the empty layout without any change of width.
    const HomeLayout before = layout();

    m_snapshot = LedgerSnapshot(m_store->transactions(), m_store->baseCurrency(), now);
    // Marked with the same moment the figures use, so that sameDayPart compares against what the
    // page really shows.
    m_dayWatch.markBuilt(now);
    DashboardInputs inputs;
    inputs.now = now;
    inputs.selection = m_selection.selection;
    inputs.currency = m_snapshot.currency;
    // This is a span and owns nothing, so m_snapshot must be filled before it and stay untouched
    // until build() returns.
    inputs.transactions = m_snapshot.transactions();
    inputs.budgets = m_store->budgetsIn(today);
    inputs.totalBudget = m_store->totalBudgetIn(today);
    if (m_session && m_session->user())
        inputs.displayName = m_session->user()->displayName;
    // Without an active wallet the name stays empty and the colour 0.
    if (wallet) {
        inputs.walletName = wallet->name();
        inputs.walletColor = wallet->color();
    }
    inputs.shownTiles = m_glancePrefs->shown();
    m_figures = DashboardFigures::build(inputs);
    ++m_rebuilds;

    QList<QVariantMap> tiles;
    for (const GlanceFigure &tile : m_figures.tiles) {
        tiles.append({{QStringLiteral("key"), glanceTileName(tile.tile)},
            {QStringLiteral("label"), glanceTileLabel(tile.tile)}, {QStringLiteral("icon"), glanceTileIcon(tile.tile)},
            {QStringLiteral("accent"), int(glanceTileAccent(tile.tile))},
            {QStringLiteral("amount"), double(tile.amount)}, {QStringLiteral("caption"), tile.caption},
            {QStringLiteral("period"), QVariant::fromValue(PeriodValue(tile.period))}});
    }
    m_tiles.setRows(tiles);

    QList<QVariantMap> budgets;
    for (const BudgetLine &line : m_figures.budgets) {
        budgets.append({{QStringLiteral("key"), line.key}, {QStringLiteral("label"), line.label},
            {QStringLiteral("total"), line.total}, {QStringLiteral("amounts"), line.amounts},
            {QStringLiteral("fraction"), line.fraction}});
    }
    m_budgets.setRows(budgets);

    const Receipts *receipts = context ? context->receipts() : nullptr;
    QList<QVariantMap> recent;
    for (const Transaction &transaction : m_figures.recent) {
        recent.append({{QStringLiteral("key"), transaction.id()},
            {QStringLiteral("row"), QVariant::fromValue(transactionRow(transaction, receipts))}});
    }
    m_recent.setRows(recent);

    const QString heroKey = keyOf(m_selection.selection);
    // By now m_figures holds the new values, so a hero card made anew on this signal reads them
    // and not the previous period's.
    if (heroKey != m_heroKey) {
        m_heroKey = heroKey;
        emit heroKeyChanged();
    }
    emit changed();
    if (layout() != before)
        emit layoutChanged();
}

} // namespace tallyn
