#include "features/transactions/transactions_summary.h"

#include "analytics/ledger_rules.h"
#include "analytics/local_days.h"
#include "base/date_patterns.h"
#include "base/isolated_text.h"
#include "base/money/money.h"

#include <QSet>

namespace tallyn {

namespace {

QString countOf(qsizetype count, const char *noun)
{
    return QString::number(count) + u' ' + QString::fromLatin1(noun) + (count == 1 ? QString() : QStringLiteral("s"));
}

} // namespace

TransactionsSummary summarizeShown(std::span<const Transaction> shown, const QString &currency, const QDateTime &now)
{
    return summarizeShown(
        shown, LedgerSummary::build(currency, PeriodSelection(ReportPeriod::allTime).range(now), shown), currency);
}

TransactionsSummary summarizeShown(
    std::span<const Transaction> shown, const LedgerSummary &summary, const QString &currency)
{
    TransactionsSummary result;
    result.spent = summary.netSpend();
    result.income = summary.income();
    result.invested = summary.invested();
    result.leftOver = summary.netCashFlow();
    result.count = int(shown.size());

    const LocalDays localDays;
    // The list is in time order, so a day is mostly the one before: only a
    // change of day is looked up in the set.
    QSet<qint64> days;
    std::optional<qint64> lastDay;
    const Transaction *biggest = nullptr;
    for (const Transaction &transaction : shown) {
        const qint64 day = localDays.dateOf(transaction.occurredAt()).toJulianDay();
        if (day != lastDay) {
            days.insert(day);
            lastDay = day;
        }
        // The amount first: the currency and the category are compared only
        // for an expense that would be the biggest so far.
        if (transaction.type() == TransactionType::expense
            && (!biggest || transaction.amountMinor() > biggest->amountMinor()) && transaction.currency() == currency
            && !ledger::isInvestmentCategory(transaction.categoryId()))
            biggest = &transaction;
    }
    result.days = int(days.size());
    if (biggest)
        result.biggestExpense = *biggest;
    if (result.spent >= 1 && result.days > 0)
        result.pace = qint64(ledger::divideRounded(result.spent, result.days));

    const CategoryTotals &byCategory = summary.byCategory();
    result.topCategories
        = byCategory.first(std::min(byCategory.size(), qsizetype(TransactionsSummary::shownCategories)));
    result.moreCategories = int(byCategory.size() - result.topCategories.size());
    return result;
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
