/*
 * Opens a sheet above the context's screen for the request and suspends the caller until that
 * sheet closes. The sheet gets a title and, for an edit, the row of the existing transaction. The
 * answer is false however the sheet was closed.
 */
#include "features/transactions/transaction_form_entry.h"

#include "core/navigation/navigator.h"
#include "core/widgets/control_rules.h"
#include "features/finance/finance_store.h"
#include "features/transactions/screen_component.h"
#include "features/transactions/transaction_row.h"

#include <QPointer>
#include <QQuickItem>

namespace tallyn {

QCoro::Task<bool> openTransactionForm(QQuickItem *context, FinanceStore *store, TransactionFormRequest request)
{
    Q_UNUSED(store);
    QVariantMap properties {{QStringLiteral("title"),
        request.existing ? QStringLiteral("Edit transaction") : QStringLiteral("New transaction")}};
    if (request.existing)
        properties.insert(QStringLiteral("row"), QVariant::fromValue(transactionRow(*request.existing, nullptr)));
    QPointer<NavigationHandle> handle
        = ControlRules::openSheet(context, screenComponent(context, "TransactionFormStandIn.qml"), properties);
    // Waited for only to learn that the sheet has closed; its result is not read.
    co_await resultOf(handle);
    co_return false;
}

} // namespace tallyn
