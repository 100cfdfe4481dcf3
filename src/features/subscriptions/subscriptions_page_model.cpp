/*
 * Turns one detection run over the followed store into two row lists, shown and hidden, plus the
 * totals of the shown ones. Store, dismissed-list and day changes go through scheduleRebuild,
 * while start rebuilds at once. Hiding and restoring don't touch the rows: they change the
 * dismissed list, whose signal leads back to rebuild, so the lists have a single place where they
 * are filled.
 */
#include "features/subscriptions/subscriptions_page_model.h"

#include "base/instant.h"
#include "base/isolated_text.h"
#include "base/money/money.h"
#include "context/app_context.h"
#include "platform/clock.h"
#include "ui/run_context.h"
#include "ui/widgets/message_bar_host.h"
#include "ui/widgets/message_bar_lookup.h"

#include <algorithm>

namespace tallyn {

namespace {

QString rowIdOf(const DetectedSubscription &subscription)
{
    return subscriptionRowId(subscription);
}

SubscriptionRow pageRow(const DetectedSubscription &subscription, const QDateTime &now)
{
    // Counted once from the caller's now, so the due text and the due-soon flag of a row can't
    // disagree.
    const int days = subscription.daysUntil(now);
    SubscriptionRow row;
    row.id = rowIdOf(subscription);
    row.key = subscription.key;
    row.name = subscription.name;
    row.amountText = Money::display(subscription.amountMinor, subscription.currency);
    row.periodText = billingPeriodLabel(subscription.period);
    row.dueText = pageDueText(days, subscription.nextDate.toLocalTime().date());
    row.dueSoon = subscriptionDueSoon(days);
    row.changeLead = priceChangeLead(subscription);
    // Tests whether an earlier price exists, not its value; without one the text stays empty.
    if (subscription.previousMinor)
        row.changeAmountText = Money::display(*subscription.previousMinor, subscription.currency);
    row.priceUp = subscription.priceUp();
    row.perMonthText = perMonthText(subscription);
    return row;
}

// Fills only what a hidden row needs. The key matters most, as showAgain takes it, whereas hide
// takes the row id.
SubscriptionRow hiddenRow(const DetectedSubscription &subscription)
{
    SubscriptionRow row;
    row.id = rowIdOf(subscription);
    row.key = subscription.key;
    row.name = subscription.name;
    row.subtitle = hiddenSubtitle(subscription);
    return row;
}

} // namespace

// The day watch asks for a scheduled rebuild instead of running one, so a day change and a store
// change in the same turn share it.
SubscriptionsPageModel::SubscriptionsPageModel(QObject *parent)
    : QObject(parent), m_rebuild(*this, [this] { rebuild(); }), m_dayWatch(*this, [this] { scheduleRebuild(); })
{
}

void SubscriptionsPageModel::setPage(QQuickItem *page)
{
    // Setting the page neither looks up the context nor rebuilds. It has to be set before start
    // for the store to be looked up from it.
    if (m_page == page)
        return;
    m_page = page;
    m_dayWatch.follow(m_page);
    emit inputsChanged();
}

QDateTime SubscriptionsPageModel::localNow() const
{
    return Instant::fromMicros(RunContext::clockOf(this).nowMicros()).toLocal();
}

QString SubscriptionsPageModel::hiddenToggleText() const
{
    // The qualifier is needed: inside the class the plain name finds this member, which hides the
    // free function and takes no arguments.
    return tallyn::hiddenToggleText(m_hiddenRows.rowCount(), m_hiddenListed);
}

void SubscriptionsPageModel::start()
{
    // With a store already followed the lookup is skipped, so calling start again doesn't connect
    // the signals twice; it only rebuilds.
    const AppContext *context
        = m_store ? nullptr : AppContext::of(m_page ? static_cast<QObject *>(m_page.data()) : this);
    if (context && context->store()) {
        m_store = context->store();
        connect(m_store, &FinanceStore::changed, this, &SubscriptionsPageModel::scheduleRebuild);
        m_dismissed = context->dismissedSubscriptions();
        if (m_dismissed)
            connect(m_dismissed, &DismissedSubscriptions::changed, this, &SubscriptionsPageModel::scheduleRebuild);
    }
    rebuild();
}

void SubscriptionsPageModel::scheduleRebuild()
{
    m_rebuild.request();
}

void SubscriptionsPageModel::rebuild()
{
    // Drops a rebuild still waiting, since this run already covers it.
    m_rebuild.cancel();
    QList<DetectedSubscription> shown;
    QList<DetectedSubscription> hidden;
    if (m_store) {
        // A single now serves the day watch, the detection and the row texts, so midnight passing
        // during the run can't mix two days.
        const QDateTime now = localNow();
        m_dayWatch.markBuilt(now);
        const QList<Transaction> transactions = m_store->transactions();
        const QStringList dismissedKeys = m_dismissed ? m_dismissed->keys() : QStringList();
        // One detection with nothing hidden, split by the hidden keys: each
        // payee's subscriptions are found apart from the others', so the
        // shown ones are those a detection leaving the hidden payees out
        // finds, in the same order.
        for (DetectedSubscription &subscription : detectSubscriptions(transactions, now))
            (dismissedKeys.contains(subscription.key) ? hidden : shown).append(std::move(subscription));
        QList<SubscriptionRow> rows;
        rows.reserve(shown.size());
        for (const DetectedSubscription &subscription : std::as_const(shown))
            rows.append(pageRow(subscription, now));
        m_rows.update(rows);
    } else {
        m_rows.update({});
    }
    // Only shown subscriptions count, so hiding one lowers the totals. Without a store the list is
    // empty and INR merely gives the totals a currency.
    m_totals = SubscriptionTotals::of(shown, m_store ? m_store->baseCurrency() : QStringLiteral("INR"));
    QList<SubscriptionRow> hiddenList;
    hiddenList.reserve(hidden.size());
    for (const DetectedSubscription &subscription : std::as_const(hidden))
        hiddenList.append(hiddenRow(subscription));
    m_hiddenRows.update(hiddenList);
    // Comes last because the getters behind this signal read the rows, the hidden count and the
    // totals, which must all be new by then.
    emit changed();
}

void SubscriptionsPageModel::hide(const QString &rowId)
{
    if (!m_dismissed)
        return;
    const QList<SubscriptionRow> &rows = m_rows.rows();
    const auto row
        = std::find_if(rows.begin(), rows.end(), [&rowId](const SubscriptionRow &each) { return each.id == rowId; });
    if (row == rows.end())
        return;
    // Copied because the row lies in the model's list, which a rebuild replaces, and Undo needs
    // the key much later.
    const QString key = row->key;
    const QString name = row->name;
    m_dismissed->dismiss(key);
    MessageBarHost *bar = messageBarOf(m_page);
    if (!bar)
        return;
    MessageBarHost::Options options;
    options.actionLabel = QStringLiteral("Undo");
    options.persistent = true;
    // The bar outlives the page and may outlive the list: Undo then does
    // nothing.
    options.onAction = [dismissed = QPointer<DismissedSubscriptions>(m_dismissed), key] {
        if (dismissed)
            dismissed->restore(key);
    };
    bar->show(isolated(name) + QStringLiteral(" hidden"), options);
}

void SubscriptionsPageModel::showAgain(const QString &key)
{
    if (m_dismissed)
        m_dismissed->restore(key);
}

void SubscriptionsPageModel::toggleHiddenList()
{
    // Only the flag flips; rebuild fills the hidden rows whether or not they are listed, so no
    // detection is needed here.
    m_hiddenListed = !m_hiddenListed;
    emit changed();
}

} // namespace tallyn
