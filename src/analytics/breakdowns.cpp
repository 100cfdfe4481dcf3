/*
 * Groups one currency's transactions by calendar bucket, category, weekday and place of
 * investment, and works out the ranges to group or compare. Sums run in WideMinor and are held to
 * the currency's largest amount only when they are handed out, so the order of additions does not
 * matter. Investment categories are kept apart from spending. Bucket and month bounds are local
 * midnights from dayStart(), and a transaction finds its bucket by binary search in the ascending
 * list of starts. Nothing is kept between calls.
 */
#include "analytics/breakdowns.h"

#include "analytics/ledger_rules.h"
#include "analytics/local_days.h"
#include "base/calendar.h"
#include "base/money/currencies.h"

#include <QHash>

#include <algorithm>
#include <vector>

namespace tallyn {

namespace {

// By day this is a little under 14 years.
constexpr int maxBuckets = 5000;
constexpr qint64 microsPerDay = qint64(86'400) * 1'000'000;

// Callers pass months and days outside the calendar, such as month 13, day 32 or month -9, and
// rely on makeDate() to carry them into the neighbouring months and years.
QDateTime dayStart(int year, int month, int day)
{
    return calendar::startOfDay(calendar::makeDate(year, month, day));
}

QDateTime bucketStart(BreakdownBucket bucket, QDate date)
{
    switch (bucket) {
    case BreakdownBucket::day:
        return dayStart(date.year(), date.month(), date.day());
    case BreakdownBucket::month:
        return dayStart(date.year(), date.month(), 1);
    case BreakdownBucket::year:
        break;
    }
    return dayStart(date.year(), 1, 1);
}

// Steps by calendar date and not by 24 hours, so each bucket ends exactly where the next one
// starts, even when a clock change makes a day 23 or 25 hours long.
QDateTime nextBucketStart(BreakdownBucket bucket, QDate start)
{
    switch (bucket) {
    case BreakdownBucket::day:
        return dayStart(start.year(), start.month(), start.day() + 1);
    case BreakdownBucket::month:
        return dayStart(start.year(), start.month() + 1, 1);
    case BreakdownBucket::year:
        break;
    }
    return dayStart(start.year() + 1, 1, 1);
}

// The reference points into the list and may dangle after the next append, so callers use it at
// once.
WideMinor &totalOf(WideCategoryTotals &totals, const QString &categoryId)
{
    for (auto &entry : totals) {
        if (entry.first == categoryId)
            return entry.second;
    }
    totals.append({categoryId, 0});
    return totals.last().second;
}

} // namespace

QString breakdownBucketLabel(BreakdownBucket bucket)
{
    switch (bucket) {
    case BreakdownBucket::day:
        return QStringLiteral("Day");
    case BreakdownBucket::month:
        return QStringLiteral("Month");
    case BreakdownBucket::year:
        break;
    }
    return QStringLiteral("Year");
}

QString breakdownBucketLongLabel(BreakdownBucket bucket)
{
    switch (bucket) {
    case BreakdownBucket::day:
        return QStringLiteral("By day");
    case BreakdownBucket::month:
        return QStringLiteral("By month");
    case BreakdownBucket::year:
        break;
    }
    return QStringLiteral("By year");
}

CategoryTotals BucketTotal::positiveCategories() const
{
    return positiveLargestFirst(m_byCategory, m_cap);
}

// Expenses and refunds are summed separately, while the category holds their net: an expense of
// 1000 and a refund of 300 leave 1000 in m_expenses, 300 in m_refunds and 700 in the category.
// Investment categories change only m_invested and the count, and income gets no category entry.
void BucketTotal::add(const Transaction &transaction)
{
    ++m_count;
    const qint64 amount = transaction.amountMinor();
    switch (transaction.type()) {
    case TransactionType::income:
        m_income += amount;
        break;
    case TransactionType::expense:
        if (ledger::isInvestmentCategory(transaction.categoryId())) {
            m_invested += amount;
        } else {
            m_expenses += amount;
            totalOf(m_byCategory, transaction.categoryId()) += amount;
        }
        break;
    case TransactionType::refund:
        if (ledger::isInvestmentCategory(transaction.categoryId())) {
            m_invested -= amount;
        } else {
            m_refunds += amount;
            // A refund counts in the bucket where it occurred, so the category goes below zero
            // here when the purchase lies in an earlier bucket.
            totalOf(m_byCategory, transaction.categoryId()) -= amount;
        }
        break;
    }
}

QList<BucketTotal> bucketTotals(const QString &currency, BreakdownBucket bucket, const PeriodRange &range,
    std::span<const Transaction> transactions)
{
    QList<BucketTotal> buckets;
    const qint64 cap = Currencies::maxMinor(currency);
    // Bucket starts on the time line, ascending: a transaction belongs to the
    // last bucket starting at or before it.
    std::vector<Instant> starts;
    // A longer range keeps its newest buckets: its start moves up to the
    // bucket 4999 before the one that holds its last moment.
    const QDate last = Instant::fromMicros(range.endInstant().micros() - 1).toLocal().date();
    QDate first = range.start().date();
    switch (bucket) {
    case BreakdownBucket::day:
        first = std::max(first, last.addDays(1 - maxBuckets));
        break;
    case BreakdownBucket::month:
        // The month goes far below 1: for a last date in June it is 6 + 1 - 5000 = -4993, which
        // makeDate() carries back through the years.
        first = std::max(first, calendar::makeDate(last.year(), last.month() + 1 - maxBuckets, 1));
        break;
    case BreakdownBucket::year:
        first = std::max(first, QDate(last.year() + 1 - maxBuckets, 1, 1));
        break;
    }
    // The first bucket starts at or before the range: one from 15 March by month gets a bucket
    // from 1 March. The test with range.contains() below keeps the transactions of 1 to 14 March
    // out of it.
    QDateTime start = bucketStart(bucket, first);
    while (Instant::fromDateTime(start) < range.endInstant() && buckets.size() < maxBuckets) {
        QDateTime next = nextBucketStart(bucket, start.date());
        buckets.append(BucketTotal(start, next, cap));
        starts.push_back(Instant::fromDateTime(start));
        start = std::move(next);
    }
    if (buckets.isEmpty())
        return buckets;
    const Instant lastEnd = Instant::fromDateTime(buckets.last().end());

    for (const Transaction &transaction : transactions) {
        const Instant at = transaction.occurredAt();
        if (transaction.currency() != currency || !range.contains(at) || at >= lastEnd)
            continue;
        // Finds the first start later than `at`; the bucket is the one before it. With starts on 1
        // January, 1 February and 1 March, 10 February gives index 2 and so bucket 1, and midnight
        // on 1 February also falls in bucket 1.
        const auto after = std::upper_bound(starts.begin(), starts.end(), at);
        // The range may begin before the oldest bucket kept, and such transactions have no bucket.
        if (after == starts.begin())
            continue;
        buckets[after - starts.begin() - 1].add(transaction);
    }
    return buckets;
}

BreakdownBucket suggestedBucket(const PeriodRange &range)
{
    // The division rounds down, so a 31-day month lengthened by an hour at a clock change still
    // counts as 31 days and is shown by day.
    const qint64 days = (range.endInstant().micros() - range.startInstant().micros()) / microsPerDay;
    if (days <= 31)
        return BreakdownBucket::day;
    // Three calendar years have at most 1096 days and so stay by month.
    if (days > 1098)
        return BreakdownBucket::year;
    return BreakdownBucket::month;
}

// Trims a range to the part worth showing, and gives none when it holds no transaction in this
// currency. The end is first pulled back to tomorrow's midnight and then pushed out again past the
// last transaction: on 10 June a range for the whole year ends at the start of 11 June, or of 21
// June when an entry is dated 20 June.
std::optional<PeriodRange> visibleRange(
    const QString &currency, const QDateTime &now, const PeriodRange &range, std::span<const Transaction> transactions)
{
    std::optional<Instant> first;
    std::optional<Instant> last;
    for (const Transaction &transaction : transactions) {
        const Instant at = transaction.occurredAt();
        if (transaction.currency() != currency || !range.contains(at))
            continue;
        if (!first || at < *first)
            first = at;
        if (!last || at > *last)
            last = at;
    }
    if (!first)
        return std::nullopt;

    QDateTime start = range.start();
    // Only a range that reaches back to 1970 or earlier starts at its first transaction; a later
    // start stays, even if the first days are empty.
    if (range.start().date().year() <= 1970)
        start = calendar::startOfDay(first->toLocal().date());
    const QDate today = now.toLocalTime().date();
    const QDateTime tomorrow = calendar::startOfDay(today.addDays(1));
    QDateTime end = range.end();
    if (end > tomorrow)
        end = tomorrow;
    const QDateTime dayAfterLast = calendar::startOfDay(last->toLocal().date().addDays(1));
    if (dayAfterLast > end)
        end = dayAfterLast;
    return PeriodRange(start, end);
}

// Steps back by whole months when both ends are firsts of a month, since months differ in length:
// 1 April to 1 July gives 1 January to 1 April. Other ranges step back by their number of days: 10
// to 17 March gives 3 to 10 March.
PeriodRange previousRange(const PeriodRange &range)
{
    const QDateTime &start = range.start();
    const QDateTime &end = range.end();
    const auto firstOfMonthAtMidnight
        = [](const QDateTime &time) { return time.date().day() == 1 && time.time().hour() == 0; };
    if (firstOfMonthAtMidnight(start) && firstOfMonthAtMidnight(end)) {
        const int months = (end.date().year() - start.date().year()) * 12 + end.date().month() - start.date().month();
        if (months > 0)
            return {dayStart(start.date().year(), start.date().month() - months, 1), start};
    }
    const qint64 days = start.date().daysTo(end.date());
    return {dayStart(start.date().year(), start.date().month(), int(start.date().day() - days)), start};
}

QList<CategoryChange> compareCategories(
    const QString &currency, const PeriodRange &range, std::span<const Transaction> transactions)
{
    const CategoryTotals current = LedgerSummary::build(currency, range, transactions).byCategory();
    const CategoryTotals previous = LedgerSummary::build(currency, previousRange(range), transactions).byCategory();

    QList<CategoryChange> changes;
    // Maps a category to its index in `changes`, which holds because entries are only appended
    // until the sort below.
    QHash<QString, qsizetype> positions;
    for (const auto &[categoryId, amount] : current) {
        positions.insert(categoryId, changes.size());
        changes.append(CategoryChange {categoryId, amount, 0});
    }
    for (const auto &[categoryId, amount] : previous) {
        const auto it = positions.constFind(categoryId);
        if (it != positions.cend()) {
            changes[*it].previous = amount;
        } else {
            // A category found only in the earlier period still gets a row, with 0 as its current
            // amount.
            positions.insert(categoryId, changes.size());
            changes.append(CategoryChange {categoryId, 0, amount});
        }
    }
    std::stable_sort(changes.begin(), changes.end(), [](const CategoryChange &a, const CategoryChange &b) {
        if (a.current != b.current)
            return a.current > b.current;
        return a.previous > b.previous;
    });
    return changes;
}

std::array<qint64, 7> weekdaySpend(
    const QString &currency, const PeriodRange &range, std::span<const Transaction> transactions)
{
    std::array<WideMinor, 7> byWeekday {};
    LocalDays days;
    for (const Transaction &transaction : transactions) {
        if (transaction.currency() != currency || !range.contains(transaction.occurredAt())
            || transaction.type() == TransactionType::income || ledger::isInvestmentCategory(transaction.categoryId()))
            continue;
        // QDate numbers Monday 1 to Sunday 7, so index 0 of the result is Monday.
        const int weekday = days.dateOf(transaction.occurredAt()).dayOfWeek();
        const WideMinor amount = transaction.amountMinor();
        // A refund lowers the weekday on which it occurred, not that of the purchase.
        byWeekday[size_t(weekday - 1)] += transaction.type() == TransactionType::expense ? amount : -amount;
    }
    const qint64 cap = Currencies::maxMinor(currency);
    std::array<qint64, 7> shown {};
    std::transform(
        byWeekday.begin(), byWeekday.end(), shown.begin(), [cap](WideMinor total) { return clampedMinor(total, cap); });
    return shown;
}

// Collects all the investment figures in one pass. Income in an investment category is a
// withdrawal: it adds to m_withdrawn and may be listed as recent, but lowers no invested, monthly
// or place total. A refund does lower them.
InvestmentSummary InvestmentSummary::build(
    const QString &currency, const QDateTime &now, std::span<const Transaction> transactions)
{
    const QDate today = now.toLocalTime().date();
    const PeriodRange month = PeriodRange::forPeriod(ReportPeriod::thisMonth, now);
    const PeriodRange year = PeriodRange::forPeriod(ReportPeriod::thisYear, now);

    InvestmentSummary summary(Currencies::maxMinor(currency));
    std::vector<Instant> monthStarts;
    std::array<WideMinor, 12> monthly {};
    // Counts down so that the starts ascend, as the binary search needs. In February the first
    // month is 2 - 11 = -9, which is March of the year before.
    for (int k = 11; k >= 0; --k) {
        const QDateTime start = dayStart(today.year(), today.month() - k, 1);
        summary.m_monthly.append({start, 0});
        monthStarts.push_back(Instant::fromDateTime(start));
    }
    const Instant monthsEnd = month.endInstant();

    // A place while it is summed.
    struct Place {
        QString name;
        WideMinor total = 0;
        int count = 0;
    };
    QHash<QString, qsizetype> placeIndex;
    QList<Place> places;
    std::vector<const Transaction *> recent;

    for (const Transaction &transaction : transactions) {
        if (transaction.currency() != currency || !ledger::isInvestmentCategory(transaction.categoryId()))
            continue;
        recent.push_back(&transaction);
        if (transaction.type() == TransactionType::income) {
            summary.m_withdrawn += transaction.amountMinor();
            continue;
        }
        const WideMinor amount = transaction.amountMinor();
        const WideMinor signedAmount = transaction.type() == TransactionType::expense ? amount : -amount;
        const Instant at = transaction.occurredAt();
        if (month.contains(at))
            summary.m_thisMonth += signedAmount;
        if (year.contains(at))
            summary.m_thisYear += signedAmount;
        // The search would put anything after this month into its last slot, so later entries are
        // kept out here; they still count in m_invested.
        if (at < monthsEnd) {
            const auto after = std::upper_bound(monthStarts.begin(), monthStarts.end(), at);
            if (after != monthStarts.begin())
                monthly[size_t(after - monthStarts.begin() - 1)] += signedAmount;
        }
        summary.m_invested += signedAmount;

        const QString payee = transaction.merchant().trimmed();
        const QString name = payee.isEmpty() ? QStringLiteral("Unnamed") : payee;
        // Payees that differ only in case share a place, which shows the spelling met first.
        const QString key = name.toLower();
        auto it = placeIndex.constFind(key);
        if (it == placeIndex.cend()) {
            it = placeIndex.insert(key, places.size());
            places.append(Place {name, 0, 0});
        }
        places[*it].total += signedAmount;
        ++places[*it].count;
    }

    for (size_t k = 0; k < monthly.size(); ++k)
        summary.m_monthly[qsizetype(k)].second = clampedMinor(monthly[k], summary.m_cap);
    // Places whose refunds cancel what was paid in are dropped. This has to wait until the pass is
    // over, because removal shifts the positions held in placeIndex.
    places.removeIf([](const Place &place) { return place.total <= 0; });
    std::stable_sort(places.begin(), places.end(), [](const Place &a, const Place &b) { return a.total > b.total; });
    for (const Place &place : places)
        summary.m_places.append(InvestmentPlace {place.name, clampedMinor(place.total, summary.m_cap), place.count});

    // Newest first; entries of the same moment keep their order from the input. Only the first
    // eight are copied into the summary.
    std::stable_sort(recent.begin(), recent.end(),
        [](const Transaction *a, const Transaction *b) { return a->occurredAt() > b->occurredAt(); });
    for (size_t i = 0; i < recent.size() && i < 8; ++i)
        summary.m_recent.append(*recent[i]);
    return summary;
}

} // namespace tallyn
