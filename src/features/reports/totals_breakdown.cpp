/*
 * Prepares the texts and numbers of the totals card, either per time bucket or per category. The
 * time view draws on two sources: bucketTotals supplies the rows, while rangeSpending goes through
 * the transactions again for the headline figures, because the bucket list of a long range is cut.
 * The category view takes its amounts from a LedgerSummary and adds transaction counts. Sums are
 * held as WideMinor, and those of the time view are clamped to the currency's maximum before they
 * are formatted. The row subtitles are built separately, from one bucket or one category at a
 * time.
 */
#include "features/reports/totals_breakdown.h"

#include "analytics/ledger_rules.h"
#include "analytics/period_selection_texts.h"
#include "base/calendar.h"
#include "base/date_patterns.h"
#include "base/instant.h"
#include "base/money/currencies.h"
#include "base/money/money.h"
#include "features/reports/report_numbers.h"
#include "ledger/category.h"

#include <QHash>

#include <optional>

namespace tallyn {

namespace {

const QString dash = QStringLiteral("—");

QString unitWord(BreakdownBucket bucket)
{
    switch (bucket) {
    case BreakdownBucket::day:
        return QStringLiteral("day");
    case BreakdownBucket::month:
        return QStringLiteral("month");
    case BreakdownBucket::year:
        break;
    }
    return QStringLiteral("year");
}

// The first day of the bucket that holds a day.
QDate bucketDay(BreakdownBucket bucket, QDate day)
{
    switch (bucket) {
    case BreakdownBucket::day:
        return day;
    case BreakdownBucket::month:
        return QDate(day.year(), day.month(), 1);
    case BreakdownBucket::year:
        break;
    }
    return QDate(day.year(), 1, 1);
}

// The net spending of a whole range per day, month or year, with no cap on
// the number of buckets, so that the figures cover days that a long range's
// list of buckets leaves out.
struct RangeSpending {
    // Goes below 0 when refunds exceed expenses.
    WideMinor sum = 0;
    // Every bucket from that of the range's start to the range's end, the
    // empty ones too.
    qint64 bucketCount = 0;
    // The first day of the bucket with the greatest net spending (the
    // earliest on a tie); none when no bucket spent more than 0.
    std::optional<QDate> highestDay;
    // Starting at 0 is what keeps buckets with zero or negative net spending from becoming the
    // highest.
    WideMinor highest = 0;
};

RangeSpending rangeSpending(const QString &currency, BreakdownBucket bucket, const PeriodRange &range,
    std::span<const Transaction> transactions)
{
    RangeSpending spending;
    // An empty or reversed range returns with a bucketCount of 0, which the caller has to check
    // before dividing.
    if (range.endInstant() <= range.startInstant())
        return spending;
    const QDate first = range.start().date();
    // The range's end is exclusive, so one microsecond is taken off to land on the last day inside
    // it: an end at midnight on 1 April gives 31 March. Without this each count below could
    // include one bucket too many.
    const QDate last = Instant::fromMicros(range.endInstant().micros() - 1).toLocal().date();
    switch (bucket) {
    case BreakdownBucket::day:
        spending.bucketCount = first.daysTo(last) + 1;
        break;
    case BreakdownBucket::month:
        // November 2024 to February 2025 gives 12 + 2 - 11 + 1 = 4 months. Part months at either
        // end count as whole buckets.
        spending.bucketCount = qint64(last.year() - first.year()) * 12 + last.month() - first.month() + 1;
        break;
    case BreakdownBucket::year:
        spending.bucketCount = last.year() - first.year() + 1;
        break;
    }
    // Only the buckets that hold spending or refunds.
    QHash<QDate, WideMinor> netByBucket;
    for (const Transaction &transaction : transactions) {
        const TransactionType type = transaction.type();
        // Income, other currencies, moments outside the range and investment categories do not
        // count as spending.
        if (type == TransactionType::income || transaction.currency() != currency
            || !range.contains(transaction.occurredAt()) || ledger::isInvestmentCategory(transaction.categoryId()))
            continue;
        // A bucket met for the first time starts at 0. Transactions are grouped by their local
        // date, in line with the local days used for bucketCount.
        WideMinor &net = netByBucket[bucketDay(bucket, transaction.occurredAt().toLocal().date())];
        // What is left besides expenses is subtracted: an expense of 500 and a refund of 120 in
        // one bucket net to 380.
        net += type == TransactionType::expense ? transaction.amountMinor() : -transaction.amountMinor();
    }
    for (auto it = netByBucket.cbegin(); it != netByBucket.cend(); ++it) {
        spending.sum += it.value();
        // QHash iterates in no fixed order, so the earlier date has to be picked explicitly;
        // otherwise equal buckets could give a different highest day from one run to the next.
        const bool earlierTie
            = spending.highestDay && it.value() == spending.highest && it.key() < *spending.highestDay;
        if (it.value() > spending.highest || earlierTie) {
            spending.highestDay = it.key();
            spending.highest = it.value();
        }
    }
    return spending;
}

QString countText(qsizetype count)
{
    return QString::number(count) + (count == 1 ? QStringLiteral(" transaction") : QStringLiteral(" transactions"));
}

} // namespace

QString totalsViewLabel(TotalsView view)
{
    switch (view) {
    case TotalsView::day:
        return QStringLiteral("Daily");
    case TotalsView::month:
        return QStringLiteral("Monthly");
    case TotalsView::year:
        return QStringLiteral("Yearly");
    case TotalsView::category:
        break;
    }
    return QStringLiteral("Category");
}

TotalsView suggestedView(const PeriodRange &range)
{
    // The cast carries the bucket's numeric value over, so the first three views must keep the
    // same values as the BreakdownBucket entries. Reordering either enum would select the wrong
    // tab.
    return TotalsView(suggestedBucket(range));
}

// withYear affects days alone, since month and year names contain the year in any case.
QString bucketLabel(const QDateTime &start, BreakdownBucket bucket, bool withYear)
{
    switch (bucket) {
    case BreakdownBucket::day:
        return date_patterns::format(start.date(), withYear ? u"EEE, d MMM y" : u"EEE, d MMM");
    case BreakdownBucket::month:
        return date_patterns::format(start.date(), u"MMMM y");
    case BreakdownBucket::year:
        break;
    }
    return QString::number(start.date().year());
}

bool spansYears(const PeriodRange &range)
{
    if (range.endInstant() <= range.startInstant())
        return false;
    // Takes a microsecond off the exclusive end, as rangeSpending does: the whole of 2024 ends at
    // midnight on 1 January 2025, yet its last day is still in 2024, so the answer is false.
    return Instant::fromMicros(range.endInstant().micros() - 1).toLocal().date().year() != range.start().date().year();
}

PeriodSelection bucketSelection(const BucketTotal &bucket)
{
    const QDate end = bucket.end().date();
    // The bucket's end is exclusive, hence the day before it. For an end on 1 April this passes
    // day 0 of April, so the result depends on calendar::makeDate rolling that back to 31 March.
    return PeriodSelection::custom(bucket.start().date(), calendar::makeDate(end.year(), end.month(), end.day() - 1));
}

TimeTotals TimeTotals::build(const QString &currency, BreakdownBucket bucket, const PeriodRange &range,
    std::span<const Transaction> transactions)
{
    TimeTotals totals;
    totals.buckets = bucketTotals(currency, bucket, range, transactions);
    totals.withYear = bucket == BreakdownBucket::day && spansYears(range);
    // Optional rather than 0 because net spending can be negative: with buckets of -500 and -200
    // the greatest is -200, which a start at 0 would hide. It falls back to 0 only when no bucket
    // holds a transaction.
    std::optional<qint64> greatest;
    // The buckets are oldest first, so counting down puts the newest row on top. Empty buckets get
    // no row but stay in buckets, and rows holds indexes into that full list.
    for (qsizetype i = totals.buckets.size() - 1; i >= 0; --i) {
        const BucketTotal &entry = totals.buckets[i];
        if (entry.count() == 0)
            continue;
        totals.rows.append(i);
        greatest = std::max(greatest.value_or(entry.spent()), entry.spent());
    }
    totals.greatestNet = greatest.value_or(0);
    // The figures cover every day of the range, also those before the
    // newest buckets that a long range keeps.
    const RangeSpending spending = rangeSpending(currency, bucket, range, transactions);
    const qint64 cap = Currencies::maxMinor(currency);
    // Empty buckets count too: 3100 spent within a 31-day range averages 100 per day, however few
    // days had spending. The test guards the division for an empty range.
    const qint64 average
        = spending.bucketCount == 0 ? 0 : clampedMinor(ledger::divideRounded(spending.sum, spending.bucketCount), cap);
    const QString unit = unitWord(bucket);
    totals.figures[0] = {QStringLiteral("Total spent"), Money::display(clampedMinor(spending.sum, cap), currency), {}};
    totals.figures[1] = {QStringLiteral("Average per ") + unit, Money::display(average, currency), {}};
    // The dash remains when no bucket has net spending above 0, for example in a range that holds
    // nothing but refunds.
    totals.figures[2] = {QStringLiteral("Highest ") + unit, dash, {}};
    if (spending.highestDay) {
        totals.figures[2].value = Money::displayCompact(clampedMinor(spending.highest, cap), currency);
        totals.figures[2].caption = bucketLabel(calendar::startOfDay(*spending.highestDay), bucket, totals.withYear);
    }
    return totals;
}

QString timeRowSubtitle(const BucketTotal &bucket, const QString &currency)
{
    QStringList parts {countText(bucket.count())};
    if (bucket.income() > 0)
        parts.append(u'+' + Money::displayCompact(bucket.income(), currency) + QStringLiteral(" in"));
    // Tested against 0 rather than for a positive value, so a negative net investment is shown as
    // well.
    if (bucket.invested() != 0)
        parts.append(Money::displayCompact(bucket.invested(), currency) + QStringLiteral(" invested"));
    return parts.join(QStringLiteral(" · "));
}

CategoryTotalsView CategoryTotalsView::build(
    const QString &currency, const PeriodRange &range, std::span<const Transaction> transactions)
{
    return build(currency, range, LedgerSummary::build(currency, range, transactions), transactions);
}

// The summary must have been built for the same currency and range as the arguments; nothing here
// checks it, and a mismatch would pair the amounts of one period with the counts of another.
CategoryTotalsView CategoryTotalsView::build(const QString &currency, const PeriodRange &range,
    const LedgerSummary &summary, std::span<const Transaction> transactions)
{
    CategoryTotalsView view;
    view.entries = summary.byCategory();
    view.invested = summary.invested();
    // Counting does not consult entries, so counts can hold categories that have no row. Refunds
    // raise the count just as expenses do.
    for (const Transaction &transaction : transactions) {
        if (transaction.currency() == currency && transaction.type() != TransactionType::income
            && range.contains(transaction.occurredAt()))
            ++view.counts[transaction.categoryId()];
    }
    // Summed from the listed entries instead of taken from netSpend, so that the shares are
    // measured against the rows on show.
    for (const auto &entry : view.entries)
        view.entriesSum += entry.second;
    view.figures[0] = {QStringLiteral("Total spent"), Money::display(summary.netSpend(), currency), {}};
    view.figures[1] = {QStringLiteral("Categories"), QString::number(view.entries.size()), {}};
    view.figures[2] = {QStringLiteral("Biggest"), dash, {}};
    if (!view.entries.isEmpty()) {
        // Relies on entries being sorted largest first.
        view.figures[2].value = Money::displayCompact(view.entries.first().second, currency);
        view.figures[2].caption = Categories::byId(view.entries.first().first).label;
    }
    return view;
}

QString categoryRowSubtitle(qint64 amount, int count, WideMinor entriesSum, const QString &currency)
{
    QString share = QStringLiteral("0");
    // Without a positive sum the share stays "0", which also avoids dividing by zero.
    if (entriesSum > 0) {
        // Below a tenth the share keeps a decimal: 4.5% beside 38%.
        share = WideMinor(amount) * 10 < entriesSum ? reports::percentOneDecimal(amount, entriesSum)
                                                    : reports::percentWhole(amount, entriesSum);
    }
    QString text = share + QStringLiteral("% · ") + countText(count);
    // For a single transaction the average would merely repeat the amount. With 420 over 3 it is
    // 140.
    if (count >= 2)
        text += QStringLiteral(" · avg ")
            + Money::displayCompact(qint64(ledger::divideRounded(amount, count)), currency);
    return text;
}

QString showAllText(qsizetype count, bool expanded)
{
    return expanded ? QStringLiteral("Show less") : QStringLiteral("Show all ") + QString::number(count);
}

QString totalsFootnote(const PeriodSelection &period)
{
    return QStringLiteral("Period: ") + periodTitle(period) + QStringLiteral(" · tap a row to see its transactions");
}

} // namespace tallyn
