/*
 * Sums transactions in one pass and words the results as short lines of text. Each record goes
 * through the builder's add, which feeds the ledger totals and keeps its own count, distinct days
 * and biggest expense; finish then moves the totals out and derives the panel's figures from them.
 * Amounts in the finished summary carry no currency, so the functions that word money must be
 * given the one it was built with.
 */
#include "features/transactions/transactions_summary.h"

#include "analytics/ledger_rules.h"
#include "analytics/local_days.h"
#include "base/date_patterns.h"
#include "base/isolated_text.h"
#include "base/money/money.h"

namespace tallyn {

namespace {

// Only exactly 1 is singular, so 0 gives "0 days". The plural is a bare "s", which limits the
// nouns that can be passed.
QString countOf(qsizetype count, const char *noun)
{
    return QString::number(count) + u' ' + QString::fromLatin1(noun) + (count == 1 ? QString() : QStringLiteral("s"));
}

} // namespace

ShownFiguresBuilder::ShownFiguresBuilder(const QString &currency, const QDateTime &now)
    : m_totals(currency, PeriodSelection(ReportPeriod::allTime).range(now)), m_currency(currency)
{
}

void ShownFiguresBuilder::add(const Transaction &transaction, QDate localDay)
{
    // The record borrows the transaction's own strings just for this call; only the transaction
    // pointer is kept after it.
    add({&transaction, transaction.occurredAt(), transaction.type(), transaction.amountMinor(), &transaction.currency(),
        &transaction.categoryId(), localDay});
}

void ShownFiguresBuilder::add(const ShownRecord &record)
{
    m_totals.add(record.occurredAt, record.type, record.amountMinor, *record.currency, *record.categoryId);
    ++m_count;
    const qint64 day = record.localDay.toJulianDay();
    // An empty m_lastDay differs from every day, so the first record always reaches the set. Days
    // 5, 5, 4 cause two insertions, and a day that comes back later still counts once.
    if (day != m_lastDay) {
        m_days.insert(day);
        m_lastDay = day;
    }
    // The amount first: the currency and the category are compared only for
    // an expense that would be the biggest so far.
    if (record.type == TransactionType::expense && (!m_biggest || record.amountMinor > m_biggestAmount)
        && *record.currency == m_currency && !ledger::isInvestmentCategory(*record.categoryId)) {
        // The strict comparison keeps the first of equal amounts, which is the most recent as long
        // as records arrive newest first.
        m_biggest = record.transaction;
        m_biggestAmount = record.amountMinor;
    }
}

ShownFigures ShownFiguresBuilder::finish() &&
{
    // Moving the totals out leaves the builder used up, which is why finish can be called only on
    // an rvalue.
    ShownFigures figures {std::move(m_totals).finish(), {}};
    const LedgerSummary &summary = figures.totals;
    TransactionsSummary &result = figures.panel;
    result.spent = summary.netSpend();
    result.income = summary.income();
    result.invested = summary.invested();
    result.leftOver = summary.netCashFlow();
    result.count = m_count;
    result.days = int(m_days.size());
    // The expense is copied, so the panel's figures do not point back into the caller's records.
    if (m_biggest)
        result.biggestExpense = *m_biggest;
    // The divisor is the number of days with a shown transaction, also those with income only, not
    // the calendar days between them. For example, 1000 minor units over 3 such days give 333.
    if (result.spent >= 1 && result.days > 0)
        result.pace = qint64(ledger::divideRounded(result.spent, result.days));

    const CategoryTotals &byCategory = summary.byCategory();
    // With 9 categories, 6 are kept and 3 are counted as more; with 4, all are kept and the rest
    // is 0.
    result.topCategories
        = byCategory.first(std::min(byCategory.size(), qsizetype(TransactionsSummary::shownCategories)));
    result.moreCategories = int(byCategory.size() - result.topCategories.size());
    return figures;
}

TransactionsSummary summarizeShown(std::span<const Transaction> shown, const QString &currency, const QDateTime &now)
{
    const LocalDays localDays;
    ShownFiguresBuilder builder(currency, now);
    for (const Transaction &transaction : shown)
        builder.add(transaction, localDays.dateOf(transaction.occurredAt()));
    return std::move(builder).finish().panel;
}

QString summaryCountLine(const TransactionsSummary &summary, const QString &currency)
{
    QString line = countOf(summary.count, "transaction") + QStringLiteral(" on ") + countOf(summary.days, "day");
    if (summary.pace)
        line += QStringLiteral(" \u00B7 about ") + Money::display(*summary.pace, currency)
            + QStringLiteral(" spent a day");
    return line;
}

QString summaryMoreLine(const TransactionsSummary &summary)
{
    if (summary.moreCategories <= 0)
        return {};
    return QStringLiteral("and ") + QString::number(summary.moreCategories) + QStringLiteral(" more categories");
}

QString summaryBiggestLine(const TransactionsSummary &summary, const QString &currency)
{
    if (!summary.biggestExpense)
        return {};
    const Transaction &expense = *summary.biggestExpense;
    return isolated(expense.merchant()) + QStringLiteral(" \u00B7 ") + Money::display(expense.amountMinor(), currency)
        + QStringLiteral(" \u00B7 ") + date_patterns::formatSkeleton(expense.occurredAt().toLocal().date(), u"MMMd");
}

} // namespace tallyn
