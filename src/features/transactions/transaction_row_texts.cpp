/*
 * Writes a transaction row's texts, with the moment in local time and the sign taken from the
 * type.
 */
#include "features/transactions/transaction_row_texts.h"

#include "base/date_patterns.h"
#include "base/money/money.h"
#include "ledger/category.h"

namespace tallyn {

TransactionRowTexts transactionRowTexts(const Transaction &transaction)
{
    // Day and time come from this one conversion, so they agree around midnight.
    const QDateTime local = transaction.occurredAt().toLocal();
    return {
        transaction.merchant(),
        Categories::byId(transaction.categoryId()).label + QStringLiteral(" \u00B7 ")
            + date_patterns::formatSkeleton(local.date(), u"MMMd") + u' '
            + date_patterns::formatSkeleton(local.time(), u"jm"),
        Money::display(signedAmount(transaction), transaction.currency(), true),
    };
}

qint64 signedAmount(const Transaction &transaction)
{
    // 45000 becomes -45000 for an expense and stays 45000 otherwise.
    return transaction.type() == TransactionType::expense ? -transaction.amountMinor() : transaction.amountMinor();
}

} // namespace tallyn
