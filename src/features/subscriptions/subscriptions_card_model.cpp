#include "features/subscriptions/subscriptions_card_model.h"

#include "base/money/money.h"
#include "base/watched_object.h"

namespace tallyn {

namespace {

SubscriptionRow listedRow(const DetectedSubscription &subscription, const QDateTime &now)
{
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

void SubscriptionsCardModel::setStore(FinanceStore *store)
{
    if (!rewatch(m_store, store, this, &FinanceStore::changed, &SubscriptionsCardModel::scheduleRebuild))
        return;
    emit inputsChanged();
    scheduleRebuild();
}

void SubscriptionsCardModel::setDismissed(DismissedSubscriptions *dismissed)
{
    if (!rewatch(
            m_dismissed, dismissed, this, &DismissedSubscriptions::changed, &SubscriptionsCardModel::scheduleRebuild))
        return;
    emit inputsChanged();
    scheduleRebuild();
}

void SubscriptionsCardModel::setNow(const QDateTime &now)
{
    if (m_now == now)
        return;
    m_now = now;
    emit inputsChanged();
    scheduleRebuild();
}

void SubscriptionsCardModel::componentComplete()
{
    rebuild();
}

void SubscriptionsCardModel::scheduleRebuild()
{
    m_rebuild.request();
}

void SubscriptionsCardModel::rebuild()
{
    m_rebuild.cancel();
    QList<DetectedSubscription> found;
    if (m_store && m_now.isValid()) {
        const QList<Transaction> transactions = m_store->transactions();
        found = detectSubscriptions(transactions, m_now, m_dismissed ? m_dismissed->keys() : QStringList());
    }
    m_totals = SubscriptionTotals::of(found, m_store ? m_store->baseCurrency() : QStringLiteral("INR"));

    QList<SubscriptionRow> listed;
    QList<SubscriptionRow> changes;
    for (const DetectedSubscription &subscription : std::as_const(found)) {
        if (listed.size() < listedCount)
            listed.append(listedRow(subscription, m_now));
        if (changes.size() < changeCount && subscription.previousMinor)
            changes.append(changeRow(subscription));
    }
    m_rows.update(listed);
    m_changes.update(changes);
    emit changed();
}

} // namespace tallyn
