/*
 * Turns detected subscriptions into the wording of the card and the page, and adds up the totals
 * shown with them. The functions keep no state: due texts depend on a day count the caller has
 * worked out, price texts on whether detection recorded a previous amount.
 * SubscriptionTotals::of() does the adding once, and its text methods only format the result.
 */
#include "features/subscriptions/subscription_texts.h"

#include "base/date_patterns.h"
#include "base/money/money.h"

namespace tallyn {

namespace {

QString dayText(QDate day)
{
    return date_patterns::formatSkeleton(day, u"MMMd");
}

QString amountText(qint64 amountMinor, const QString &currency)
{
    return Money::display(amountMinor, currency);
}

} // namespace

QString subscriptionRowId(const DetectedSubscription &subscription)
{
    // Detection groups by payee and currency, so a payee charged in two currencies gets two
    // different ids.
    return subscription.currency + u':' + subscription.key;
}

bool subscriptionDueSoon(int daysUntil)
{
    return daysUntil >= 0 && daysUntil <= 3;
}

QString cardDueLabel(int daysUntil, QDate nextDay)
{
    if (daysUntil < 0)
        return QStringLiteral("late");
    if (daysUntil == 0)
        return QStringLiteral("today");
    if (daysUntil > 7)
        return dayText(nextDay);
    // Only 1 to 7 days get here, so tomorrow reads "in 1 d".
    return QStringLiteral("in ") + QString::number(daysUntil) + QStringLiteral(" d");
}

QString pageDueText(int daysUntil, QDate nextDay)
{
    if (daysUntil < 0)
        return QStringLiteral("was due ") + dayText(nextDay);
    if (daysUntil == 0)
        return QStringLiteral("due today");
    if (daysUntil == 1)
        return QStringLiteral("due tomorrow");
    if (daysUntil > 7)
        return QStringLiteral("next ") + dayText(nextDay);
    // Only 2 to 7 days get here, so the plural holds.
    return QStringLiteral("due in ") + QString::number(daysUntil) + QStringLiteral(" days");
}

QString priceChangeLine(const DetectedSubscription &subscription)
{
    if (!subscription.previousMinor)
        return {};
    // A previous amount is recorded only when the price differs by more than 2 %, so a price that
    // is not up went down.
    return subscription.name
        + (subscription.priceUp() ? QStringLiteral(" went up from ") : QStringLiteral(" went down from "))
        + amountText(*subscription.previousMinor, subscription.currency) + QStringLiteral(" to ")
        + amountText(subscription.amountMinor, subscription.currency);
}

QString priceChangeLead(const DetectedSubscription &subscription)
{
    if (!subscription.previousMinor)
        return {};
    return subscription.priceUp() ? QStringLiteral(" \u00B7 up from ") : QStringLiteral(" \u00B7 down from ");
}

QString perMonthText(const DetectedSubscription &subscription)
{
    if (subscription.period == BillingPeriod::monthly)
        return {};
    // A weekly ₹100.00 is 10000 minor units: 10000 * 52 / 12 rounds to 43333, shown as
    // "₹433.33/mo".
    return amountText(subscription.monthlyMinor(), subscription.currency) + QStringLiteral("/mo");
}

QString hiddenSubtitle(const DetectedSubscription &subscription)
{
    return amountText(subscription.amountMinor, subscription.currency) + QStringLiteral(" \u00B7 ")
        + billingPeriodLabel(subscription.period).toLower();
}

QString hiddenToggleText(qsizetype hiddenCount, bool listed)
{
    return (listed ? QStringLiteral("Hide the ") : QStringLiteral("Show ")) + QString::number(hiddenCount)
        + QStringLiteral(" hidden");
}

SubscriptionTotals SubscriptionTotals::of(const QList<DetectedSubscription> &subscriptions, const QString &baseCurrency)
{
    SubscriptionTotals totals;
    totals.currency = baseCurrency;
    totals.found = subscriptions.size();
    // monthlyTotal() takes its cap from the first subscription's currency, so it must be given one
    // currency only. With none counted the total is 0.
    QList<DetectedSubscription> counted;
    for (const DetectedSubscription &subscription : subscriptions) {
        if (subscription.currency == baseCurrency)
            counted.append(subscription);
    }
    totals.excluded = totals.found - counted.size();
    totals.monthlyMinor = monthlyTotal(counted);
    return totals;
}

QString SubscriptionTotals::monthlyLine() const
{
    return amountText(monthlyMinor, currency) + QStringLiteral(" a month");
}

QString SubscriptionTotals::yearlyText() const
{
    // Twelve times the rounded monthly total, so it agrees with the monthly line: a lone yearly
    // charge of ₹100.00 gives 833 minor units a month and shows as ₹99.96.
    return amountText(yearlyMinor(), currency);
}

QString SubscriptionTotals::recurringLine() const
{
    // The count takes in every currency, the yearly amount only the base currency.
    return QString::number(found) + QStringLiteral(" recurring \u00B7 ") + yearlyText() + QStringLiteral(" a year");
}

QString SubscriptionTotals::foundText() const
{
    return QString::number(found) + QStringLiteral(" found");
}

} // namespace tallyn
