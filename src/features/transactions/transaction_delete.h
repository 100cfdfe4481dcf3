#pragma once

#include "app_export.h"
#include "features/finance/transaction.h"

#include <QString>

#include <qcorotask.h>

class QQuickItem;

namespace tallyn {

class FinanceStore;
class ToastController;

// The confirmation's text: the payee in straight double quotes, then " will
// be removed. You can undo this briefly."
TALLYN_APP_EXPORT QString deleteConfirmationText(const QString &payee);
// The undo toast's message: "Deleted" and the payee in straight double quotes.
TALLYN_APP_EXPORT QString deletedToastText(const QString &payee);

// Asks "Delete transaction?" above the context's screen: true only when the
// user pressed "Delete"; false for "Cancel", a dismissal, or no navigator.
TALLYN_APP_EXPORT QCoro::Task<bool> confirmDeleteTransaction(QQuickItem *context, Transaction transaction);

// Deletes the transaction as the store holds it now and shows the undo toast
// through `messenger` (a window's toast host, taken before any wait). A
// transaction no longer live in the store (deleted meanwhile, or gone with
// its wallet) is left alone, without a toast. "Undo" within the toast's 5 s
// brings back the record as it was deleted, live and stamped anew: from its
// tombstone, or added again under its identifier once a push has dropped the
// tombstone. Undo does nothing once the record's wallet is not live (the
// ledger was wiped by a sign-out), so no record of one account enters the
// next. The receipt file stays. True when it deleted.
TALLYN_APP_EXPORT bool deleteTransactionWithUndo(
    ToastController *messenger, FinanceStore &store, const Transaction &transaction);

} // namespace tallyn
