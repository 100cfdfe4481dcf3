#pragma once

#include "analytics/breakdowns.h"
#include "analytics/ledger_summary.h"
#include "analytics/period_range.h"
#include "ledger/transaction.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

#include <array>
#include <span>

// The totals card's figures: the spending of a period per day, month or year,
// or per category, with the rows that open the transactions behind them.
namespace tallyn {

// The card's views, in the order of its tabs; the first three are the
// breakdown buckets of the same name.
enum class TotalsView { day, month, year, category };

// "Daily", "Monthly", "Yearly", "Category".
QString totalsViewLabel(TotalsView view);
// The view of the suggested bucket of the range (daily up to 31 days, yearly
// beyond 1098, else monthly).
TotalsView suggestedView(const PeriodRange &range);

// A time bucket's name from its start: 2025 for a year, March 2025 for a
// month, Tue, 4 Mar for a day, or Tue, 4 Mar 2025 with its year.
QString bucketLabel(const QDateTime &start, BreakdownBucket bucket, bool withYear);
// Whether the range's days fall in more than one calendar year: its days are
// then named with their year.
bool spansYears(const PeriodRange &range);
// The days of a bucket as a custom selection: its first day to the calendar
// day before its end, whatever daylight saving does in between.
PeriodSelection bucketSelection(const BucketTotal &bucket);

// One headline figure of the card.
struct TotalsFigure {
    QString label;
    QString value;
    // None when empty.
    QString caption;
};

// The time view of a range: every bucket, oldest first (empty ones too; of a
// long range the newest 5000), the three figures over the whole range, and
// the buckets that hold a transaction, newest first.
struct TimeTotals {
    QList<BucketTotal> buckets;
    // Whether the buckets are named with their year.
    bool withYear = false;
    std::array<TotalsFigure, 3> figures;
    // Indexes into buckets.
    QList<qsizetype> rows;
    // The greatest net spending of the buckets that hold a transaction; the
    // rows' strips are measured against it.
    qint64 greatestNet = 0;

    static TimeTotals build(const QString &currency, BreakdownBucket bucket, const PeriodRange &range,
        std::span<const Transaction> transactions);
};

// "3 transactions · +₹1.2K in · ₹500 invested": the count, the income when
// there is any, the net invested amount when it is not 0.
QString timeRowSubtitle(const BucketTotal &bucket, const QString &currency);

// The category view of a range: the categories with net spending, largest
// first, with the number of expenses and refunds of each, the net invested
// amount and the three figures.
struct CategoryTotalsView {
    CategoryTotals entries;
    QHash<QString, int> counts;
    // The sum of the entries: what each share is a part of.
    WideMinor entriesSum = 0;
    qint64 invested = 0;
    std::array<TotalsFigure, 3> figures;

    static CategoryTotalsView build(
        const QString &currency, const PeriodRange &range, std::span<const Transaction> transactions);
    // The same from the range's summary, worked out before.
    static CategoryTotalsView build(const QString &currency, const PeriodRange &range, const LedgerSummary &summary,
        std::span<const Transaction> transactions);
};

// "38% · 3 transactions · avg ₹140": the share of the entries' sum (with one
// decimal below 10 %), the count and, from 2 on, the rounded average.
QString categoryRowSubtitle(qint64 amount, int count, WideMinor entriesSum, const QString &currency);

// The button under a long list: "Show all 11" while collapsed, "Show less"
// while expanded.
QString showAllText(qsizetype count, bool expanded);

// "Period: This month · tap a row to see its transactions".
QString totalsFootnote(const PeriodSelection &period);

} // namespace tallyn
