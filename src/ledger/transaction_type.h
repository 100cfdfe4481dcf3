#pragma once

#include <QString>
#include <QStringView>

#include <optional>

namespace tallyn {

// The kind of a transaction, stored and sent by its name.
enum class TransactionType { expense, income, refund };

QString transactionTypeName(TransactionType type);
// The type as the screens and exports show it: "Expense", "Income" or "Refund".
QString transactionTypeLabel(TransactionType type);
// The type of a stored name; none for any other text.
std::optional<TransactionType> transactionTypeFromName(QStringView name);

} // namespace tallyn
