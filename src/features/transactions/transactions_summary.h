#pragma once

#include "analytics/ledger_summary.h"
#include "ledger/transaction.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>
#include <span>
#include <utility>

namespace tallyn {

// The figures of the summary panel beside a wide transactions list: the
// sums of the shown transactions in the base currency, over how many days,
// at what pace, where the money went and the biggest expense.
struct TransactionsSummary {
    // How many top categories the panel shows.
    static constexpr int shownCategories = 6;

    qint64 spent = 0; // net spending
    qint64 income = 0;
    qint64 invested = 0;
    qint64 leftOver = 0; // net cash flow: income − net spending − invested
    // Shown transactions of every currency, and their distinct local days.
    int count = 0;
    int days = 0;
    // Net spending per day, rounded to the nearest minor unit, when at least
    // one minor unit was spent.
    std::optional<qint64> pace;
    // Categories with positive net spending, largest first, at most six, and
    // how many more there are.
    QList<std::pair<QString, qint64>> topCategories;
    int moreCategories = 0;
    // The largest expense in the base currency outside the investment
    // categories; the most recent of equal ones.
    std::optional<Transaction> biggestExpense;

    friend bool operator==(const TransactionsSummary &, const TransactionsSummary &) = default;
};

// What the shown figures read of one record, as the list keeps it side by
// side with the others; the record itself is only kept, for the biggest
// expense.
struct ShownRecord {
    const Transaction *transaction;
    Instant occurredAt;
    TransactionType type;
    qint64 amountMinor;
    const QString *currency;
    const QString *categoryId;
    QDate localDay;
};

// The figures of the shown transactions that the list's totals line and the
// summary panel read.
struct ShownFigures {
    LedgerSummary totals;
    TransactionsSummary panel;
};

// Sums the shown transactions handed over one at a time, newest first, each
// with its local day, in the currency with the range of all time as of now:
// one pass for both the totals line and the panel, over the list's own
// records. They must outlive the builder.
class ShownFiguresBuilder {
public:
    ShownFiguresBuilder(const QString &currency, const QDateTime &now);

    void add(const Transaction &transaction, QDate localDay);
    void add(const ShownRecord &record);
    ShownFigures finish() &&;

private:
    LedgerSummary::Builder m_totals;
    QString m_currency;
    int m_count = 0;
    // The list is in time order, so a day is mostly the one before: only a
    // change of day is looked up in the set.
    QSet<qint64> m_days;
    std::optional<qint64> m_lastDay;
    const Transaction *m_biggest = nullptr;
    qint64 m_biggestAmount = 0;
};

// The shown transactions, newest first, summed in the currency with the range
// of all time as of now.
TransactionsSummary summarizeShown(std::span<const Transaction> shown, const QString &currency, const QDateTime &now);

// "12 transactions on 5 days · about ₹840.00 spent a day"; without a pace,
// only the counts.
QString summaryCountLine(const TransactionsSummary &summary, const QString &currency);
// "and 3 more categories", empty when none is left out.
QString summaryMoreLine(const TransactionsSummary &summary);
// "Grocer · ₹500.00 · Dec 15": the biggest expense's payee, amount and local
// day; empty when there is none.
QString summaryBiggestLine(const TransactionsSummary &summary, const QString &currency);

} // namespace tallyn
