/*
 * Converts transaction types to their stored names and display labels, and stored names back to
 * types. The names written by transactionTypeName are exactly those transactionTypeFromName
 * accepts, so a type survives the round trip.
 */
#include "ledger/transaction_type.h"

namespace tallyn {

QString transactionTypeName(TransactionType type)
{
    switch (type) {
    case TransactionType::expense:
        return QStringLiteral("expense");
    case TransactionType::income:
        return QStringLiteral("income");
    case TransactionType::refund:
        return QStringLiteral("refund");
    }
    // Each enumerator returns above; reaching this with any other value is undefined behaviour.
    Q_UNREACHABLE();
}

QString transactionTypeLabel(TransactionType type)
{
    switch (type) {
    case TransactionType::expense:
        return QStringLiteral("Expense");
    case TransactionType::income:
        return QStringLiteral("Income");
    case TransactionType::refund:
        return QStringLiteral("Refund");
    }
    Q_UNREACHABLE();
}

std::optional<TransactionType> transactionTypeFromName(QStringView name)
{
    // The match is case-sensitive: "Expense", the label, gives none.
    if (name == u"expense")
        return TransactionType::expense;
    if (name == u"income")
        return TransactionType::income;
    if (name == u"refund")
        return TransactionType::refund;
    return std::nullopt;
}

} // namespace tallyn
