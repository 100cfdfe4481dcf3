#pragma once

#include "ledger/transaction.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>

namespace tallyn {

// The rhythm of a recurring payment.
enum class BillingPeriod { weekly, monthly, quarterly, yearly };

// The nominal length in days: 7, 30, 91, 365.
int billingPeriodDays(BillingPeriod period);
// "week", "month", "quarter", "year".
QString billingPeriodUnit(BillingPeriod period);
// "Weekly", "Monthly", "Quarterly", "Yearly".
QString billingPeriodLabel(BillingPeriod period);
// What an amount charged once per period costs per month, rounded half
// away from zero, within the widest money cap (Currencies::widestMaxMinor).
qint64 monthlyOf(BillingPeriod period, qint64 amountMinor);

// A recurring payment found in the ledger. Its amounts show within the money
// cap of its currency.
struct DetectedSubscription {
    // The payee key of the latest charge; the user hides a subscription by it.
    QString key;
    // The payee of the latest charge, trimmed.
    QString name;
    QString currency;
    // The latest charge.
    qint64 amountMinor = 0;
    // The charge before it, only when the two differ by more than 2 %.
    std::optional<qint64> previousMinor;
    BillingPeriod period = BillingPeriod::monthly;
    // The expected next charge, local time.
    QDateTime nextDate;

    qint64 monthlyMinor() const;
    bool priceUp() const { return previousMinor && *previousMinor < amountMinor; }
    // Calendar days from the local day of now to that of nextDate; negative
    // when overdue.
    int daysUntil(const QDateTime &now) const;
};

// Charges to the same payee in the same currency at a regular weekly,
// monthly, quarterly or yearly rhythm and a steady price, soonest next
// charge first. Payees whose key is in `dismissed` (the few the user hid)
// are left out in every currency.
QList<DetectedSubscription> detectSubscriptions(
    std::span<const Transaction> transactions, const QDateTime &now, const QStringList &dismissed = {});

// The sum of the monthly equivalents (of subscriptions of one currency),
// within the money cap of that currency.
qint64 monthlyTotal(const QList<DetectedSubscription> &subscriptions);

} // namespace tallyn
