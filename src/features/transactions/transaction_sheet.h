#pragma once

#include "app_export.h"
#include "features/transactions/transaction_form_controller.h"
#include "features/transactions/transaction_form_rules.h"
#include "ledger/finance_store.h"

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

Q_MOC_INCLUDE("ui/widgets/toast.h")

class QQmlEngine;
class QQuickItem;

namespace tallyn {

class Navigator;
class NavigationHandle;
class ToastController;

// The transaction form as a bottom sheet above the screen of `context`,
// adding a new transaction or editing `existing` in `store`; the receipts
// and the clock are the run context's. True when the form saved a
// transaction or deleted the edited one; false for any other close,
// "Add again" included, and when there is no navigator to open it in.
TALLYN_APP_EXPORT QCoro::Task<bool> showTransactionSheet(
    QQuickItem *context, FinanceStore &store, TransactionSheetArgs args = {});

// The same, without waiting: the sheet's route, or null when it cannot open.
TALLYN_APP_EXPORT NavigationHandle *openTransactionSheet(
    QQuickItem *context, FinanceStore &store, TransactionSheetArgs args = {});
// The same on a given navigator, for a form that opens as its own closes.
TALLYN_APP_EXPORT NavigationHandle *openTransactionSheet(
    Navigator &navigator, QQmlEngine &engine, const TransactionFormServices &services, TransactionSheetArgs args);

// "Delete transaction?" for the transaction: true only for "Delete".
TALLYN_APP_EXPORT QCoro::Task<bool> confirmDeleteTransaction(QQuickItem *context, Transaction transaction);

// Deletes the transaction as the store holds it now and shows the toast
// with "Undo" through `messenger` (a host taken before any wait). When the
// store holds it live no more, nothing is deleted or shown, and false.
TALLYN_APP_EXPORT bool deleteTransactionWithUndo(
    ToastController *messenger, FinanceStore &store, const Transaction &transaction);

// The transaction form's entry points for QML, as `TransactionForms`, over
// the store of the run context around `context` (nothing outside any).
// Transactions are named by their identifiers; one the store holds live no
// more opens nothing (null).
class TALLYN_APP_EXPORT TransactionFormsUtil : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(TransactionForms)
    QML_SINGLETON

public:
    // `options` holds any of existing (an identifier), initialCategoryId,
    // initialType ("expense", "income" or "refund") and template (an
    // identifier). The route closes with true after a save or a deletion,
    // with false for "Add again" and without a result when dismissed.
    Q_INVOKABLE static tallyn::NavigationHandle *showTransactionSheet(
        QQuickItem *context, const QVariantMap &options = {});
    // The confirmation dialog; it closes with true for "Delete", false for
    // "Cancel", undefined when dismissed.
    Q_INVOKABLE static tallyn::NavigationHandle *confirmDeleteTransaction(
        QQuickItem *context, const QString &transactionId);
    // Deletes the transaction and offers "Undo" in a toast of the window
    // around `context`; false when nothing was deleted.
    Q_INVOKABLE static bool deleteTransactionWithUndo(QQuickItem *context, const QString &transactionId);
};

} // namespace tallyn
