#pragma once

#include "analytics/period_range.h"
#include "base/money/wide_minor.h"
#include "ledger/transaction.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <span>
#include <utility>

namespace tallyn {

// Net spending per category identifier, in a fixed order.
using CategoryTotals = QList<std::pair<QString, qint64>>;
// The same while it is summed, exact.
using WideCategoryTotals = QList<std::pair<QString, WideMinor>>;

// The entries above 0, largest first (first seen first among equals), each
// clamped to the money cap `cap`.
CategoryTotals positiveLargestFirst(WideCategoryTotals totals, qint64 cap);
// Every entry clamped to the money cap `cap`, in order.
CategoryTotals clampedTotals(const WideCategoryTotals &totals, qint64 cap);

// The totals of one currency in one range, in minor units of that currency.
// Sums are exact; a figure past the money cap of the currency shows as the
// cap (or its negative).
class LedgerSummary {
public:
    class Builder;

    // Counts the transactions whose local time lies in the range; those in
    // other currencies are only counted in otherCurrencyCount. Wallets and
    // deleted flags are the caller's business.
    static LedgerSummary build(
        const QString &currency, const PeriodRange &range, std::span<const Transaction> transactions);

    qint64 income() const { return clampedMinor(m_income, m_cap); }
    // Gross expenses and refunds outside the investment categories.
    qint64 expenses() const { return clampedMinor(m_expenses, m_cap); }
    qint64 refunds() const { return clampedMinor(m_refunds, m_cap); }
    // Net money put into investments (expenses there add, refunds subtract).
    qint64 invested() const { return clampedMinor(m_invested, m_cap); }
    // Net spending of each category above 0, largest first (first seen first
    // among equals).
    const CategoryTotals &byCategory() const { return m_byCategory; }
    // Transactions of the currency in the range, of every type.
    int count() const { return m_count; }
    int otherCurrencyCount() const { return m_otherCurrencyCount; }

    qint64 netSpend() const { return clampedMinor(m_expenses - m_refunds, m_cap); }
    qint64 netCashFlow() const { return clampedMinor(m_income + m_refunds - m_expenses - m_invested, m_cap); }

private:
    explicit LedgerSummary(qint64 cap) : m_cap(cap) { }

    qint64 m_cap;
    WideMinor m_income = 0;
    WideMinor m_expenses = 0;
    WideMinor m_refunds = 0;
    WideMinor m_invested = 0;
    CategoryTotals m_byCategory;
    int m_count = 0;
    int m_otherCurrencyCount = 0;
};

// The same summary from transactions handed over one at a time, for a caller
// that sums a selection of a list without copying it out. The transactions
// must outlive the builder.
class LedgerSummary::Builder {
public:
    Builder(const QString &currency, const PeriodRange &range);
    ~Builder();

    void add(const Transaction &transaction)
    {
        add(transaction.occurredAt(), transaction.type(), transaction.amountMinor(), transaction.currency(),
            transaction.categoryId());
    }
    // The same from a transaction's fields, for a caller that keeps them
    // side by side rather than reading each record's own data.
    void add(Instant occurredAt, TransactionType type, qint64 amountMinor, const QString &currency,
        const QString &categoryId);
    LedgerSummary finish() &&;

private:
    struct CategorySlots;

    LedgerSummary m_summary;
    QString m_currency;
    PeriodRange m_range;
    std::unique_ptr<CategorySlots> m_categories;
};

// The transactions of a list ordered newest first whose local time lies in
// the range, found by binary search.
std::span<const Transaction> transactionsIn(std::span<const Transaction> newestFirst, const PeriodRange &range);

// The note under figures that leave out records in other currencies, with
// the records' noun in the singular: "3 transaction(s) in other currencies
// are excluded until conversion is available." for 3 and "transaction";
// empty for none.
QString otherCurrenciesNote(qsizetype otherCurrencyCount, QStringView noun);

// One month's income and net spending (expenses minus refunds outside the
// investment categories; may be negative).
struct MonthTotal {
    QDateTime month; // local midnight of the first day
    qint64 income = 0;
    qint64 spent = 0;
};

// One entry per calendar month, the month of now last; empty for a count of
// 0 or less.
QList<MonthTotal> monthlyTrend(
    const QString &currency, const QDateTime &now, std::span<const Transaction> transactions, int count = 6);

} // namespace tallyn
