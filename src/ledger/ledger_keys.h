#pragma once

#include <QString>

// The preference keys under which the ledger's record lists are stored.
namespace tallyn::ledgerkeys {

inline const QString wallets = QStringLiteral("tallyn.wallets.v2");
inline const QString transactions = QStringLiteral("tallyn.transactions.v2");
inline const QString budgets = QStringLiteral("tallyn.budgets.v2");
inline const QString goals = QStringLiteral("tallyn.goals.v1");

} // namespace tallyn::ledgerkeys
