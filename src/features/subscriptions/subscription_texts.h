#pragma once

#include "analytics/ledger_summary.h"
#include "features/subscriptions/subscription_detection.h"

#include <QDate>
#include <QList>
#include <QString>

namespace tallyn {

// What the subscriptions card and page say about the subscriptions found in
// the active wallet. Amounts are written without a sign, each in its own
// currency; a code outside the currency table is written as its code and
// the amount.

// What tells one detected subscription from the others in a list: its
// currency and payee key, "INR:stream box".
QString subscriptionRowId(const DetectedSubscription &subscription);

// Whether a charge `daysUntil` days away stands out: due in 0 to 3 days.
bool subscriptionDueSoon(int daysUntil);

// The card's due label: "late", "today", "in 3 d", or the next day as
// "Mar 5" from 8 days on.
QString cardDueLabel(int daysUntil, QDate nextDay);

// The page's due text: "was due Mar 5", "due today", "due tomorrow",
// "due in 3 days", or "next Mar 5" from 8 days on.
QString pageDueText(int daysUntil, QDate nextDay);

// The card's line for a changed price: "Stream Box went up from ₹499.00 to
// ₹649.00"; empty without a previous amount.
QString priceChangeLine(const DetectedSubscription &subscription);

// The page row's lead-in to the previous amount: " · up from " or
// " · down from "; empty without a previous amount.
QString priceChangeLead(const DetectedSubscription &subscription);

// What a subscription charged other than monthly costs a month:
// "₹1,000.00/mo"; empty for a monthly one.
QString perMonthText(const DetectedSubscription &subscription);

// A hidden subscription's subtitle: "₹499.00 · monthly".
QString hiddenSubtitle(const DetectedSubscription &subscription);

// The button that lists the hidden subscriptions: "Show 2 hidden", or
// "Hide the 2 hidden" while they are listed.
QString hiddenToggleText(qsizetype hiddenCount, bool listed);

// The totals of a list of subscriptions in the wallet's base currency: only
// those charged in it are added, the others are counted as excluded. The
// number found covers all of them.
struct SubscriptionTotals {
    QString currency;
    qint64 monthlyMinor = 0;
    qsizetype found = 0;
    qsizetype excluded = 0;

    static SubscriptionTotals of(const QList<DetectedSubscription> &subscriptions, const QString &baseCurrency);

    qint64 yearlyMinor() const { return monthlyMinor * 12; }
    // "₹1,234.00 a month".
    QString monthlyLine() const;
    // "₹14,808.00".
    QString yearlyText() const;
    // "3 recurring · ₹14,808.00 a year".
    QString recurringLine() const;
    // "3 found".
    QString foundText() const;
    QString excludedNote() const { return otherCurrenciesNote(excluded, u"subscription"); }

    friend bool operator==(const SubscriptionTotals &, const SubscriptionTotals &) = default;
};

} // namespace tallyn
