/*
 * Feeds the subscriptions card: runs detection over the store's transactions and fills a short
 * list of coming charges, a short list of price changes and the totals. start() connects to the
 * store and the hidden list and rebuilds at once; later changes to either, or to the time, go
 * through scheduleRebuild().
 */
#include "features/subscriptions/subscriptions_card_model.h"

#include "base/money/money.h"
#include "context/app_context.h"

namespace tallyn {

namespace {

SubscriptionRow listedRow(const DetectedSubscription &subscription, const QDateTime &now)
{
    // Counts local calendar days, not hours: at 23:00 a charge due tomorrow morning is 1 day away.
    const int days = subscription.daysUntil(now);
    SubscriptionRow row;
    row.id = subscriptionRowId(subscription);
    row.key = subscription.key;
    row.name = subscription.name;
    row.amountText = Money::display(subscription.amountMinor, subscription.currency);
    row.dueText = cardDueLabel(days, subscription.nextDate.toLocalTime().date());
    row.dueSoon = subscriptionDueSoon(days);
    return row;
}

// Has the same id as the subscription's listed row, which is no clash as the two go to different
// models.
SubscriptionRow changeRow(const DetectedSubscription &subscription)
{
    SubscriptionRow row;
    row.id = subscriptionRowId(subscription);
    row.key = subscription.key;
    row.name = subscription.name;
    row.changeLine = priceChangeLine(subscription);
    row.priceUp = subscription.priceUp();
    return row;
}

} // namespace

SubscriptionsCardModel::SubscriptionsCardModel(QObject *parent)
    : QObject(parent), m_rebuild(*this, [this] { rebuild(); })
{
}

void SubscriptionsCardModel::setNow(const QDateTime &now)
{
    if (m_now == now)
        return;
    m_now = now;
    emit inputsChanged();
    scheduleRebuild();
}

void SubscriptionsCardModel::start()
{
    // Once a store is held, calling start() again only rebuilds and connects nothing twice.
    // Without a store, the next call looks again.
    const AppContext *context = m_store ? nullptr : AppContext::of(this);
    if (context && context->store()) {
        m_store = context->store();
        connect(m_store, &FinanceStore::changed, this, &SubscriptionsCardModel::scheduleRebuild);
        // The run's one list, which start-up loaded: what the page hides
        // leaves the card too.
        m_dismissed = context->dismissedSubscriptions();
        if (m_dismissed)
            connect(m_dismissed, &DismissedSubscriptions::changed, this, &SubscriptionsCardModel::scheduleRebuild);
    }
    rebuild();
}

void SubscriptionsCardModel::scheduleRebuild()
{
    m_rebuild.request();
}

void SubscriptionsCardModel::rebuild()
{
    // This run already covers what a waiting request was made for.
    m_rebuild.cancel();
    QList<DetectedSubscription> found;
    // Without a store or a valid time nothing is found, and the update below empties both lists.
    if (m_store && m_now.isValid()) {
        const QList<Transaction> transactions = m_store->transactions();
        found = detectSubscriptions(transactions, m_now, m_dismissed ? m_dismissed->keys() : QStringList());
    }
    // Totals cover everything found, not just the rows that fit on the card.
    m_totals = SubscriptionTotals::of(found, m_store ? m_store->baseCurrency() : QStringLiteral("INR"));

    QList<SubscriptionRow> listed;
    QList<SubscriptionRow> changes;
    // Soonest charge first, so the limit keeps the nearest ones. Price changes are picked from all
    // found, even those past that limit.
    for (const DetectedSubscription &subscription : std::as_const(found)) {
        if (listed.size() < listedCount)
            listed.append(listedRow(subscription, m_now));
        if (changes.size() < changeCount && subscription.previousMinor)
            changes.append(changeRow(subscription));
    }
    m_rows.update(listed);
    m_changes.update(changes);
    // Last, so that listeners find rows and totals from the same run.
    emit changed();
}

} // namespace tallyn
