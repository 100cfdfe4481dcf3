/*
 * Finds payees that charge at a steady rhythm and price and predicts their next charge. Expenses
 * are grouped by payee and currency; each group is then reduced to one charge per local day and
 * tested for rhythm, number of charges, price and lapse, and the first failed test drops it. The
 * survivors are sorted by next date. Monthly equivalents are computed in a wide type and clamped
 * only at the end, so that sums do not overflow on the way. Groups and charges point into the
 * caller's transactions, which must outlive the detection.
 */
#include "features/finance/subscription_detection.h"

#include "core/calendar.h"
#include "core/money/currencies.h"
#include "features/finance/ledger_rules.h"
#include "features/finance/local_days.h"
#include "features/finance/smart_capture.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <vector>

namespace tallyn {

namespace {

// Bounds in days, both inclusive. Gaps between two windows, such as 9 to 25 days, count for no
// rhythm.
struct GapWindow {
    BillingPeriod period;
    int minDays;
    int maxDays;
};

// Looked up in this order: the first rhythm that fits wins.
constexpr std::array<GapWindow, 4> gapWindows {{
    {BillingPeriod::weekly, 6, 8},
    {BillingPeriod::monthly, 26, 35},
    {BillingPeriod::quarterly, 84, 98},
    {BillingPeriod::yearly, 355, 376},
}};

constexpr qint64 microsPerDay = qint64(86'400) * 1'000'000;

struct Charge {
    const Transaction *transaction;
    QDate day;
};

// One payee in one currency.
struct Group {
    QString key;
    QString currency;
    std::vector<const Transaction *> transactions;
};

// Rounds to whole minor units but does not clamp: a weekly 300 gives 300 * 52 / 12 = 1300, a
// yearly 1200 gives 100. The yearly case is the return after the switch.
WideMinor exactMonthlyOf(BillingPeriod period, WideMinor amountMinor)
{
    switch (period) {
    case BillingPeriod::weekly:
        return ledger::divideRounded(amountMinor * 52, 12);
    case BillingPeriod::monthly:
        return amountMinor;
    case BillingPeriod::quarterly:
        return ledger::divideRounded(amountMinor, 3);
    case BillingPeriod::yearly:
        break;
    }
    return ledger::divideRounded(amountMinor, 12);
}

// One skipped charge need not break a rhythm: gaps of 30, 31, 30 and 61 days have 3 of 4 in the
// monthly window, and 30 >= 28. With 2 of 3 it is 20 against 21, which fails. The test for
// inWindow > 0 keeps an empty list from matching.
std::optional<BillingPeriod> periodOf(const std::vector<int> &gaps)
{
    for (const GapWindow &window : gapWindows) {
        const auto inWindow = std::count_if(
            gaps.begin(), gaps.end(), [&window](int gap) { return gap >= window.minDays && gap <= window.maxDays; });
        // At least 70 % of the gaps.
        if (inWindow > 0 && inWindow * 10 >= qint64(gaps.size()) * 7)
            return window.period;
    }
    return std::nullopt;
}

// Returns nothing as soon as one test fails. The group is not const because its transactions may
// be sorted in place, which the day and gap steps rely on.
std::optional<DetectedSubscription> detect(Group &group, const QDateTime &now, LocalDays &days)
{
    const auto earlier = [](const Transaction *a, const Transaction *b) { return a->occurredAt() < b->occurredAt(); };
    // Ledgers are mostly kept in time order already.
    if (!std::is_sorted(group.transactions.begin(), group.transactions.end(), earlier))
        std::stable_sort(group.transactions.begin(), group.transactions.end(), earlier);

    // One charge per local day, the earliest of the day.
    std::vector<Charge> charges;
    for (const Transaction *transaction : group.transactions) {
        const QDate day = days.dateOf(transaction->occurredAt());
        if (charges.empty() || charges.back().day != day)
            charges.push_back(Charge {transaction, day});
    }
    // Below two charges there is no gap to judge, and with none the size - 1 below would wrap
    // around.
    if (charges.size() < 2)
        return std::nullopt;

    std::vector<int> gaps;
    gaps.reserve(charges.size() - 1);
    for (size_t i = 1; i < charges.size(); ++i)
        gaps.push_back(int(charges[i - 1].day.daysTo(charges[i].day)));
    const std::optional<BillingPeriod> period = periodOf(gaps);
    if (!period)
        return std::nullopt;

    // One charge in that category marks the whole group, whatever the others say.
    const bool markedSubscription = std::any_of(charges.begin(), charges.end(),
        [](const Charge &charge) { return charge.transaction->categoryId() == u"subscriptions"; });
    // Two monthly charges have a single fitting gap, too little evidence unless the user's
    // category backs it. A yearly rhythm would take two years to show three charges, so two are
    // enough.
    const size_t minimum = (*period == BillingPeriod::yearly || markedSubscription) ? 2 : 3;
    if (charges.size() < minimum)
        return std::nullopt;

    // A steady price: every charge within 35 % of the (upper) median.
    std::vector<WideMinor> amounts;
    amounts.reserve(charges.size());
    for (const Charge &charge : charges)
        amounts.push_back(charge.transaction->amountMinor());
    std::sort(amounts.begin(), amounts.end());
    // Of an even number the larger middle value is taken: 100 and 200 give 200.
    const WideMinor median = amounts[amounts.size() / 2];
    for (const WideMinor amount : amounts) {
        const WideMinor difference = amount > median ? amount - median : median - amount;
        // 7/20 is 35 %, kept in whole numbers: with a median of 1000, amounts from 650 to 1350
        // pass.
        if (difference * 20 > median * 7)
            return std::nullopt;
    }

    const Transaction &latest = *charges.back().transaction;
    const Transaction &before = *charges[charges.size() - 2].transaction;
    const int periodDays = billingPeriodDays(*period);
    const QDateTime latestLocal = latest.occurredAt().toLocal();
    // The period is a fixed number of days, not a calendar month. The day number can run past the
    // month's end, such as 25 + 30 = 55, and makeLocal has to carry it over. Working in local
    // fields keeps the hour and minute of the latest charge.
    const QDateTime nextDate = calendar::makeLocal(latestLocal.date().year(), latestLocal.date().month(),
        latestLocal.date().day() + periodDays, latestLocal.time().hour(), latestLocal.time().minute());

    // Lapsed once the next charge is overdue by more than a third of the
    // period, kept within 5 to 60 days.
    const int graceDays = std::clamp((periodDays + 2) / 3, 5, 60);
    // The grace is 5 days for weekly (3 raised to 5), 10 for monthly, 31 for quarterly and 60 for
    // yearly (122 cut to 60). A monthly charge is thus dropped about 40 days after the latest one.
    if (Instant::fromDateTime(nextDate).micros() + graceDays * microsPerDay < Instant::fromDateTime(now).micros())
        return std::nullopt;

    DetectedSubscription subscription;
    subscription.key = group.key;
    subscription.name = latest.merchant().trimmed();
    subscription.currency = latest.currency();
    // The price change is judged on the amounts as shown.
    const qint64 cap = Currencies::maxMinor(subscription.currency);
    subscription.amountMinor = clampedMinor(latest.amountMinor(), cap);
    const qint64 previous = clampedMinor(before.amountMinor(), cap);
    // Rises and falls both count. From 1000 to 1020 gives 20 * 50 = 1000, which is not more than
    // 1000, so no change is noted; 1021 is.
    const qint64 change = subscription.amountMinor - previous;
    // More than 2 % of the earlier charge.
    if ((change < 0 ? -change : change) * 50 > previous)
        subscription.previousMinor = previous;
    subscription.period = *period;
    subscription.nextDate = nextDate;
    return subscription;
}

} // namespace

// The nominal length that the next date and the grace are based on. Each value lies inside its gap
// window, so a charge made on the predicted day fits the rhythm.
int billingPeriodDays(BillingPeriod period)
{
    switch (period) {
    case BillingPeriod::weekly:
        return 7;
    case BillingPeriod::monthly:
        return 30;
    case BillingPeriod::quarterly:
        return 91;
    case BillingPeriod::yearly:
        break;
    }
    return 365;
}

QString billingPeriodUnit(BillingPeriod period)
{
    switch (period) {
    case BillingPeriod::weekly:
        return QStringLiteral("week");
    case BillingPeriod::monthly:
        return QStringLiteral("month");
    case BillingPeriod::quarterly:
        return QStringLiteral("quarter");
    case BillingPeriod::yearly:
        break;
    }
    return QStringLiteral("year");
}

QString billingPeriodLabel(BillingPeriod period)
{
    switch (period) {
    case BillingPeriod::weekly:
        return QStringLiteral("Weekly");
    case BillingPeriod::monthly:
        return QStringLiteral("Monthly");
    case BillingPeriod::quarterly:
        return QStringLiteral("Quarterly");
    case BillingPeriod::yearly:
        break;
    }
    return QStringLiteral("Yearly");
}

// No currency is known here, so the widest limit applies; monthlyMinor uses the currency's own.
qint64 monthlyOf(BillingPeriod period, qint64 amountMinor)
{
    return clampedMinor(exactMonthlyOf(period, amountMinor), Currencies::widestMaxMinor);
}

qint64 DetectedSubscription::monthlyMinor() const
{
    return clampedMinor(exactMonthlyOf(period, amountMinor), Currencies::maxMinor(currency));
}

// Counts local calendar days, not spans of 24 hours: from 23:00 to 01:00 the next day is 1.
// Negative once the date has passed.
int DetectedSubscription::daysUntil(const QDateTime &now) const
{
    return int(now.toLocalTime().date().daysTo(nextDate.toLocalTime().date()));
}

// The dismissed list holds payee keys, so hiding a payee hides it in all its currencies.
QList<DetectedSubscription> detectSubscriptions(
    std::span<const Transaction> transactions, const QDateTime &now, const QStringList &dismissed)
{
    // Each record carries its payee key, shared by the records of one payee
    // text: a payee is found by the key's text first and by the key itself
    // only for a text not met yet. Its groups (one per currency) come in
    // order of first appearance.
    struct Payee {
        bool counted = false; // a non-empty key that is not hidden
        std::vector<size_t> groups;
    };
    std::vector<Payee> payees;
    QHash<const QChar *, size_t> payeeByKeyText;
    QHash<QString, size_t> payeeByKey;
    std::vector<Group> groups;
    for (const Transaction &transaction : transactions) {
        if (transaction.deleted() || transaction.type() != TransactionType::expense
            || ledger::isInvestmentCategory(transaction.categoryId()))
            continue;
        const QString &key = transaction.merchantKey();
        auto byText = payeeByKeyText.find(key.constData());
        if (byText == payeeByKeyText.end()) {
            auto byKey = payeeByKey.find(key);
            if (byKey == payeeByKey.end()) {
                byKey = payeeByKey.insert(key, payees.size());
                // A hidden payee is entered too, so its later records are skipped without
                // searching the dismissed list again.
                payees.push_back(Payee {!key.isEmpty() && !dismissed.contains(key), {}});
            }
            byText = payeeByKeyText.insert(key.constData(), *byKey);
        }
        // Taken only after the push_back above, which may move the payees. For the same reason
        // groups are referred to by index, not by address.
        Payee &payee = payees[*byText];
        if (!payee.counted)
            continue;
        const auto found = std::find_if(payee.groups.begin(), payee.groups.end(),
            [&](size_t index) { return groups[index].currency == transaction.currency(); });
        if (found != payee.groups.end()) {
            groups[*found].transactions.push_back(&transaction);
            continue;
        }
        payee.groups.push_back(groups.size());
        groups.push_back(Group {key, transaction.currency(), {&transaction}});
    }

    QList<DetectedSubscription> subscriptions;
    // Shared by all groups, so that local midnights found for one serve the next.
    LocalDays days;
    for (Group &group : groups) {
        if (std::optional<DetectedSubscription> subscription = detect(group, now, days))
            subscriptions.append(std::move(*subscription));
    }
    // Equal dates keep the order in which the groups first appeared.
    std::stable_sort(
        subscriptions.begin(), subscriptions.end(), [](const DetectedSubscription &a, const DetectedSubscription &b) {
            return Instant::fromDateTime(a.nextDate) < Instant::fromDateTime(b.nextDate);
        });
    return subscriptions;
}

// Adds the unclamped monthly amounts and clamps once, so a capped single amount does not distort
// the sum. Nothing is converted: the list must hold one currency, and the first entry's sets the
// limit.
qint64 monthlyTotal(const QList<DetectedSubscription> &subscriptions)
{
    if (subscriptions.isEmpty())
        return 0;
    WideMinor total = 0;
    for (const DetectedSubscription &subscription : subscriptions)
        total += exactMonthlyOf(subscription.period, subscription.amountMinor);
    return clampedMinor(total, Currencies::maxMinor(subscriptions.first().currency));
}

} // namespace tallyn
