#pragma once

#include "analytics/ledger_summary.h"
#include "ledger/transaction.h"

#include <QDateTime>
#include <QList>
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

// The shown transactions, newest first, summed in the currency with the range
// of all time as of now.
TransactionsSummary summarizeShown(std::span<const Transaction> shown, const QString &currency, const QDateTime &now);
// The same from their summary (LedgerSummary::build over them), which the
// list's totals line has built already.
TransactionsSummary summarizeShown(
    std::span<const Transaction> shown, const LedgerSummary &summary, const QString &currency);

// "12 transactions on 5 days · about ₹840.00 spent a day"; without a pace,
// only the counts.
QString summaryCountLine(const TransactionsSummary &summary, const QString &currency);
// "and 3 more categories", empty when none is left out.
QString summaryMoreLine(const TransactionsSummary &summary);
// "Grocer · ₹500.00 · Dec 15": the biggest expense's payee, amount and local
// day; empty when there is none.
QString summaryBiggestLine(const TransactionsSummary &summary, const QString &currency);

} // namespace tallyn
