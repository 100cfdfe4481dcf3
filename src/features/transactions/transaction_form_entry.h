#pragma once

#include "app_export.h"
#include "features/finance/transaction.h"

#include <QString>

#include <qcorotask.h>

#include <optional>

class QQuickItem;

namespace tallyn {

class FinanceStore;

// What the list and the add menu ask of the transaction form: a transaction
// to edit, or a new one of a type, with a category when one is preset.
struct TransactionFormRequest {
    std::optional<Transaction> existing {};
    std::optional<QString> initialCategoryId {};
    TransactionType initialType = TransactionType::expense;
};

// Opens the transaction form for the request above the context's screen and
// finishes when it closes: true when it saved or deleted a transaction. The
// list and the add menu open the form only through here. Until the form is
// built, a sheet with its title and, for an edit, the transaction's row
// stands in for it and answers false.
TALLYN_APP_EXPORT QCoro::Task<bool> openTransactionForm(
    QQuickItem *context, FinanceStore *store, TransactionFormRequest request);

} // namespace tallyn
