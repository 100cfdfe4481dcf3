#include "features/subscriptions/subscription_detection.h"

#include "analytics/ledger_rules.h"
#include "analytics/local_days.h"
#include "analytics/smart_capture.h"
#include "base/calendar.h"
#include "base/money/currencies.h"

#include <QHash>

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace tallyn {

namespace {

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

// A candidate charge with its time beside it, so that sorting a group and
// walking its days read one contiguous array instead of the records.
struct Entry {
    qint64 micros;
    const Transaction *transaction;
};

// One payee in one currency: its entries are [begin, end) of the grouped
// array.
struct Group {
    QString key;
    QString currency;
    qsizetype begin = 0;
    qsizetype end = 0;
    // The next group of the same payee (another currency), or -1.
    qsizetype nextOfPayee = -1;
};

// The payees met so far, by payee key. A key is found by its text's address
// first: records of one payee text share one key text, so nearly every
// record is found without hashing or comparing characters. A text met for
// the first time is looked up by its characters, as records read on
// different threads hold their own copies of a key.
class Payees {
public:
    struct Payee {
        bool counted = false; // a non-empty key that is not hidden
        qsizetype firstGroup = -1;
    };

    explicit Payees(const QStringList &dismissed) : m_dismissed(dismissed), m_slots(1024) { }

    Payee &of(const QString &key)
    {
        const QChar *text = key.constData();
        if (!text)
            return m_payees[byCharacters(key)];
        const size_t mask = m_slots.size() - 1;
        for (size_t i = hashOf(text) & mask;; i = (i + 1) & mask) {
            Slot &slot = m_slots[i];
            if (slot.text == text && slot.size == key.size())
                return m_payees[slot.payee];
            if (!slot.text) {
                const size_t payee = byCharacters(key);
                slot = Slot {text, key.size(), payee};
                if (++m_used * 2 > m_slots.size())
                    grow();
                return m_payees[payee];
            }
        }
    }

private:
    struct Slot {
        const QChar *text = nullptr;
        qsizetype size = 0;
        size_t payee = 0;
    };

    static size_t hashOf(const QChar *text)
    {
        // Fibonacci hashing of the address, whose low bits are alignment.
        return size_t((quintptr(text) >> 3) * 0x9E3779B97F4A7C15ULL >> 32);
    }

    size_t byCharacters(const QString &key)
    {
        const auto found = m_byKey.constFind(key);
        if (found != m_byKey.cend())
            return *found;
        m_payees.push_back(Payee {!key.isEmpty() && !m_dismissed.contains(key), -1});
        m_byKey.insert(key, m_payees.size() - 1);
        return m_payees.size() - 1;
    }

    void grow()
    {
        std::vector<Slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        const size_t mask = m_slots.size() - 1;
        for (const Slot &slot : old) {
            if (!slot.text)
                continue;
            size_t i = hashOf(slot.text) & mask;
            while (m_slots[i].text)
                i = (i + 1) & mask;
            m_slots[i] = slot;
        }
    }

    const QStringList &m_dismissed;
    std::vector<Slot> m_slots;
    size_t m_used = 0;
    std::vector<Payee> m_payees;
    QHash<QString, size_t> m_byKey;
};

// Currency codes are short, and records read on different threads hold
// their own copies: compared in place rather than through a library call.
bool sameText(const QString &a, const QString &b)
{
    return a.constData() == b.constData() || (a.size() == b.size() && std::equal(a.cbegin(), a.cend(), b.cbegin()));
}

// The records' live, non-investment expenses of named payees that are not
// hidden, grouped by payee key and currency: groups in order of first
// appearance, each group's entries in the given order.
std::vector<Entry> groupCharges(
    std::span<const Transaction> transactions, const QStringList &dismissed, std::vector<Group> &groups)
{
    // The records are read once; their entries wait here with their group.
    struct Pending {
        Entry entry;
        size_t group;
    };
    std::vector<Pending> pending;
    pending.reserve(transactions.size());
    Payees payees(dismissed);
    for (const Transaction &transaction : transactions) {
        if (transaction.deleted() || transaction.type() != TransactionType::expense
            || ledger::isInvestmentCategory(transaction.categoryId()))
            continue;
        Payees::Payee &payee = payees.of(transaction.merchantKey());
        if (!payee.counted)
            continue;
        qsizetype group = payee.firstGroup;
        qsizetype last = -1;
        while (group >= 0 && !sameText(groups[size_t(group)].currency, transaction.currency())) {
            last = group;
            group = groups[size_t(group)].nextOfPayee;
        }
        if (group < 0) {
            group = qsizetype(groups.size());
            groups.push_back(Group {transaction.merchantKey(), transaction.currency()});
            (last < 0 ? payee.firstGroup : groups[size_t(last)].nextOfPayee) = group;
        }
        ++groups[size_t(group)].end;
        pending.push_back(Pending {Entry {transaction.occurredAt().micros(), &transaction}, size_t(group)});
    }

    // Each group's entries side by side, in the order given.
    qsizetype offset = 0;
    for (Group &group : groups) {
        group.begin = offset;
        offset += group.end;
        group.end = group.begin;
    }
    std::vector<Entry> entries(pending.size());
    for (const Pending &each : pending)
        entries[size_t(groups[each.group].end++)] = each.entry;
    return entries;
}

// Sorts a group's entries by time, oldest first, keeping the given order
// of equal times. Ledgers come oldest first or newest first (the store's
// order), so both are handled without a sort.
void sortByTime(Entry *begin, Entry *end)
{
    const auto earlier = [](const Entry &a, const Entry &b) { return a.micros < b.micros; };
    const auto later = [](const Entry &a, const Entry &b) { return a.micros > b.micros; };
    if (std::is_sorted(begin, end, earlier))
        return;
    if (!std::is_sorted(begin, end, later)) {
        std::stable_sort(begin, end, earlier);
        return;
    }
    // Newest first: reversed, each run of equal times is then backwards.
    std::reverse(begin, end);
    for (Entry *run = begin; run != end;) {
        Entry *runEnd = run + 1;
        while (runEnd != end && runEnd->micros == run->micros)
            ++runEnd;
        std::reverse(run, runEnd);
        run = runEnd;
    }
}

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

// What detection of one group needs, kept from group to group so that its
// buffers are allocated once.
struct Scratch {
    LocalDays days;
    std::vector<const Transaction *> charges;
    std::vector<int> gaps;
    std::vector<WideMinor> amounts;
};

std::optional<DetectedSubscription> detect(
    const Group &group, Entry *begin, Entry *end, const QDateTime &now, Scratch &scratch)
{
    if (end - begin < 2)
        return std::nullopt;
    sortByTime(begin, end);

    // One charge per local day, the earliest of the day.
    std::vector<const Transaction *> &charges = scratch.charges;
    std::vector<int> &gaps = scratch.gaps;
    charges.clear();
    gaps.clear();
    qint64 lastDay = 0;
    for (const Entry *entry = begin; entry != end; ++entry) {
        const qint64 day = scratch.days.dateOf(Instant::fromMicros(entry->micros)).toJulianDay();
        if (!charges.empty()) {
            if (day == lastDay)
                continue;
            gaps.push_back(int(day - lastDay));
        }
        charges.push_back(entry->transaction);
        lastDay = day;
    }
    if (charges.size() < 2)
        return std::nullopt;

    const std::optional<BillingPeriod> period = periodOf(gaps);
    if (!period)
        return std::nullopt;

    const bool markedSubscription = std::any_of(charges.begin(), charges.end(),
        [](const Transaction *charge) { return charge->categoryId() == u"subscriptions"; });
    const size_t minimum = (*period == BillingPeriod::yearly || markedSubscription) ? 2 : 3;
    if (charges.size() < minimum)
        return std::nullopt;

    // A steady price: every charge within 35 % of the (upper) median.
    std::vector<WideMinor> &amounts = scratch.amounts;
    amounts.clear();
    for (const Transaction *charge : charges)
        amounts.push_back(charge->amountMinor());
    std::sort(amounts.begin(), amounts.end());
    const WideMinor median = amounts[amounts.size() / 2];
    for (const WideMinor amount : amounts) {
        const WideMinor difference = amount > median ? amount - median : median - amount;
        if (difference * 20 > median * 7)
            return std::nullopt;
    }

    const Transaction &latest = *charges.back();
    const Transaction &before = *charges[charges.size() - 2];
    const int periodDays = billingPeriodDays(*period);
    const QDateTime latestLocal = latest.occurredAt().toLocal();
    const QDateTime nextDate = calendar::makeLocal(latestLocal.date().year(), latestLocal.date().month(),
        latestLocal.date().day() + periodDays, latestLocal.time().hour(), latestLocal.time().minute());

    // Lapsed once the next charge is overdue by more than a third of the
    // period, kept within 5 to 60 days.
    const int graceDays = std::clamp((periodDays + 2) / 3, 5, 60);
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
    const qint64 change = subscription.amountMinor - previous;
    // More than 2 % of the earlier charge.
    if ((change < 0 ? -change : change) * 50 > previous)
        subscription.previousMinor = previous;
    subscription.period = *period;
    subscription.nextDate = nextDate;
    return subscription;
}

} // namespace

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

qint64 monthlyOf(BillingPeriod period, qint64 amountMinor)
{
    return clampedMinor(exactMonthlyOf(period, amountMinor), Currencies::widestMaxMinor);
}

qint64 DetectedSubscription::monthlyMinor() const
{
    return clampedMinor(exactMonthlyOf(period, amountMinor), Currencies::maxMinor(currency));
}

int DetectedSubscription::daysUntil(const QDateTime &now) const
{
    return int(now.toLocalTime().date().daysTo(nextDate.toLocalTime().date()));
}

QList<DetectedSubscription> detectSubscriptions(
    std::span<const Transaction> transactions, const QDateTime &now, const QStringList &dismissed)
{
    std::vector<Group> groups;
    std::vector<Entry> entries = groupCharges(transactions, dismissed, groups);

    QList<DetectedSubscription> subscriptions;
    Scratch scratch;
    for (const Group &group : groups) {
        Entry *const begin = entries.data() + group.begin;
        if (std::optional<DetectedSubscription> subscription
            = detect(group, begin, begin + (group.end - group.begin), now, scratch))
            subscriptions.append(std::move(*subscription));
    }
    std::stable_sort(
        subscriptions.begin(), subscriptions.end(), [](const DetectedSubscription &a, const DetectedSubscription &b) {
            return Instant::fromDateTime(a.nextDate) < Instant::fromDateTime(b.nextDate);
        });
    return subscriptions;
}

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
