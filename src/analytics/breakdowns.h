#pragma once

#include "analytics/ledger_summary.h"
#include "analytics/period_range.h"
#include "ledger/transaction.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <array>
#include <optional>
#include <span>

// Slices of one currency's transactions for the reports and the home screen.
// Spending is expenses minus refunds outside the investment categories;
// expenses and refunds there are money invested; an income is income
// whatever its category, except in the investment summary, where an income
// in an investment category is money withdrawn. Transactions in other
// currencies are left out. Sums are exact; a figure past the money cap of the
// currency shows as the cap (or its negative).
namespace tallyn {

enum class BreakdownBucket { day, month, year };

// "Day", "Month", "Year".
QString breakdownBucketLabel(BreakdownBucket bucket);
// "By day", "By month", "By year".
QString breakdownBucketLongLabel(BreakdownBucket bucket);

// The totals of one day, month or year, shown within the money cap `cap`.
class BucketTotal {
public:
    BucketTotal(const QDateTime &start, const QDateTime &end, qint64 cap) : m_start(start), m_end(end), m_cap(cap) { }

    const QDateTime &start() const { return m_start; }
    const QDateTime &end() const { return m_end; }
    qint64 income() const { return clampedMinor(m_income, m_cap); }
    qint64 expenses() const { return clampedMinor(m_expenses, m_cap); }
    qint64 refunds() const { return clampedMinor(m_refunds, m_cap); }
    qint64 invested() const { return clampedMinor(m_invested, m_cap); }
    int count() const { return m_count; }
    // Net spending of every category touched, zero and negative included, in
    // first-seen order.
    CategoryTotals byCategory() const { return clampedTotals(m_byCategory, m_cap); }

    qint64 spent() const { return clampedMinor(m_expenses - m_refunds, m_cap); }
    // The categories with net spending above 0, largest first.
    CategoryTotals positiveCategories() const;

private:
    friend QList<BucketTotal> bucketTotals(
        const QString &, BreakdownBucket, const PeriodRange &, std::span<const Transaction>);
    void add(const Transaction &transaction);

    QDateTime m_start;
    QDateTime m_end;
    qint64 m_cap;
    WideMinor m_income = 0;
    WideMinor m_expenses = 0;
    WideMinor m_refunds = 0;
    WideMinor m_invested = 0;
    int m_count = 0;
    WideCategoryTotals m_byCategory;
};

// Net spending of a category in a range and in the range before it.
struct CategoryChange {
    QString categoryId;
    qint64 current = 0;
    qint64 previous = 0;
};

// A place money was invested at, by payee.
struct InvestmentPlace {
    QString name;
    qint64 total = 0;
    int count = 0;
};

// The investment activity of one currency.
class InvestmentSummary {
public:
    static InvestmentSummary build(
        const QString &currency, const QDateTime &now, std::span<const Transaction> transactions);

    // Net invested in the current calendar month and year, and over all time.
    qint64 thisMonth() const { return clampedMinor(m_thisMonth, m_cap); }
    qint64 thisYear() const { return clampedMinor(m_thisYear, m_cap); }
    qint64 invested() const { return clampedMinor(m_invested, m_cap); }
    // Income in investment categories over all time.
    qint64 withdrawn() const { return clampedMinor(m_withdrawn, m_cap); }
    // Twelve months (local midnight of the first day, net invested), the
    // current month last.
    const QList<std::pair<QDateTime, qint64>> &monthly() const { return m_monthly; }
    // Places with a net total above 0, largest first.
    const QList<InvestmentPlace> &places() const { return m_places; }
    // Up to 8 investment transactions, withdrawals included, newest first.
    const QList<Transaction> &recent() const { return m_recent; }

    qint64 netInvested() const { return clampedMinor(m_invested - m_withdrawn, m_cap); }
    bool isEmpty() const { return m_invested == 0 && m_withdrawn == 0 && m_recent.isEmpty(); }

private:
    explicit InvestmentSummary(qint64 cap) : m_cap(cap) { }

    qint64 m_cap;
    WideMinor m_thisMonth = 0;
    WideMinor m_thisYear = 0;
    WideMinor m_invested = 0;
    WideMinor m_withdrawn = 0;
    QList<std::pair<QDateTime, qint64>> m_monthly;
    QList<InvestmentPlace> m_places;
    QList<Transaction> m_recent;
};

// One bucket per day, month or year from the bucket of the range's start to
// the range's end, oldest first; of a longer range only the newest 5000.
// Only transactions inside the range (and those buckets) are counted.
QList<BucketTotal> bucketTotals(const QString &currency, BreakdownBucket bucket, const PeriodRange &range,
    std::span<const Transaction> transactions);

// Days for up to 31 days, years beyond 1098 days, months in between.
BreakdownBucket suggestedBucket(const PeriodRange &range);

// The stretch of the range worth drawing: no empty future beyond today (but up
// to the day after the last entry), and for all time from the first entry's
// day. Nothing when the range holds no transaction of the currency.
std::optional<PeriodRange> visibleRange(
    const QString &currency, const QDateTime &now, const PeriodRange &range, std::span<const Transaction> transactions);

// The range of the same length just before: whole months before a range of
// whole months, otherwise the same number of calendar days.
PeriodRange previousRange(const PeriodRange &range);

// Each category with net spending in the range or the one before, by
// current spending, then previous spending, largest first.
QList<CategoryChange> compareCategories(
    const QString &currency, const PeriodRange &range, std::span<const Transaction> transactions);

// Net spending per local weekday, Monday first.
std::array<qint64, 7> weekdaySpend(
    const QString &currency, const PeriodRange &range, std::span<const Transaction> transactions);

} // namespace tallyn
