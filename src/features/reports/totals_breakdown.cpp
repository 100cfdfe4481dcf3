#include "features/reports/totals_breakdown.h"

#include "analytics/ledger_rules.h"
#include "analytics/period_selection_texts.h"
#include "base/calendar.h"
#include "base/date_patterns.h"
#include "base/money/currencies.h"
#include "base/money/money.h"
#include "features/reports/report_numbers.h"
#include "ledger/category.h"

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
    return TotalsView(suggestedBucket(range));
}

QString bucketLabel(const QDateTime &start, BreakdownBucket bucket)
{
    switch (bucket) {
    case BreakdownBucket::day:
        return date_patterns::format(start.date(), u"EEE, d MMM");
    case BreakdownBucket::month:
        return date_patterns::format(start.date(), u"MMMM y");
    case BreakdownBucket::year:
        break;
    }
    return QString::number(start.date().year());
}

PeriodSelection bucketSelection(const BucketTotal &bucket)
{
    const QDate end = bucket.end().date();
    return PeriodSelection::custom(bucket.start().date(), calendar::makeDate(end.year(), end.month(), end.day() - 1));
}

TimeTotals TimeTotals::build(const QString &currency, BreakdownBucket bucket, const PeriodRange &range,
    std::span<const Transaction> transactions)
{
    TimeTotals totals;
    totals.buckets = bucketTotals(currency, bucket, range, transactions);
    WideMinor sum = 0;
    qsizetype highest = -1;
    for (qsizetype i = 0; i < totals.buckets.size(); ++i) {
        const qint64 net = totals.buckets[i].spent();
        sum += net;
        if (highest < 0 || net > totals.buckets[highest].spent())
            highest = i;
    }
    std::optional<qint64> greatest;
    for (qsizetype i = totals.buckets.size() - 1; i >= 0; --i) {
        const BucketTotal &entry = totals.buckets[i];
        if (entry.count() == 0)
            continue;
        totals.rows.append(i);
        greatest = std::max(greatest.value_or(entry.spent()), entry.spent());
    }
    totals.greatestNet = greatest.value_or(0);
    const qint64 cap = Currencies::maxMinor(currency);
    const qint64 average
        = totals.buckets.isEmpty() ? 0 : clampedMinor(ledger::divideRounded(sum, totals.buckets.size()), cap);
    const QString unit = unitWord(bucket);
    totals.figures[0] = {QStringLiteral("Total spent"), Money::display(clampedMinor(sum, cap), currency), {}};
    totals.figures[1] = {QStringLiteral("Average per ") + unit, Money::display(average, currency), {}};
    totals.figures[2] = {QStringLiteral("Highest ") + unit, dash, {}};
    if (highest >= 0 && totals.buckets[highest].spent() >= 1) {
        const BucketTotal &top = totals.buckets[highest];
        totals.figures[2].value = Money::displayCompact(top.spent(), currency);
        totals.figures[2].caption = bucketLabel(top.start(), bucket);
    }
    return totals;
}

QString timeRowSubtitle(const BucketTotal &bucket, const QString &currency)
{
    QStringList parts {countText(bucket.count())};
    if (bucket.income() > 0)
        parts.append(u'+' + Money::displayCompact(bucket.income(), currency) + QStringLiteral(" in"));
    if (bucket.invested() != 0)
        parts.append(Money::displayCompact(bucket.invested(), currency) + QStringLiteral(" invested"));
    return parts.join(QStringLiteral(" · "));
}

CategoryTotalsView CategoryTotalsView::build(
    const QString &currency, const PeriodRange &range, std::span<const Transaction> transactions)
{
    return build(currency, range, LedgerSummary::build(currency, range, transactions), transactions);
}

CategoryTotalsView CategoryTotalsView::build(const QString &currency, const PeriodRange &range,
    const LedgerSummary &summary, std::span<const Transaction> transactions)
{
    CategoryTotalsView view;
    view.entries = summary.byCategory();
    view.invested = summary.invested();
    for (const Transaction &transaction : transactions) {
        if (transaction.currency() == currency && transaction.type() != TransactionType::income
            && range.contains(transaction.occurredAt()))
            ++view.counts[transaction.categoryId()];
    }
    for (const auto &entry : view.entries)
        view.entriesSum += entry.second;
    view.figures[0] = {QStringLiteral("Total spent"), Money::display(summary.netSpend(), currency), {}};
    view.figures[1] = {QStringLiteral("Categories"), QString::number(view.entries.size()), {}};
    view.figures[2] = {QStringLiteral("Biggest"), dash, {}};
    if (!view.entries.isEmpty()) {
        view.figures[2].value = Money::displayCompact(view.entries.first().second, currency);
        view.figures[2].caption = Categories::byId(view.entries.first().first).label;
    }
    return view;
}

QString categoryRowSubtitle(qint64 amount, int count, WideMinor entriesSum, const QString &currency)
{
    QString share = QStringLiteral("0");
    if (entriesSum > 0) {
        // Below a tenth the share keeps a decimal: 4.5% beside 38%.
        share = WideMinor(amount) * 10 < entriesSum ? reports::percentOneDecimal(amount, entriesSum)
                                                    : reports::percentWhole(amount, entriesSum);
    }
    QString text = share + QStringLiteral("% · ") + countText(count);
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
