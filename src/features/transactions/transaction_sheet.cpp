/*
 * Opens the transaction form and the delete confirmation as routes of the navigator around an
 * item, and carries out deletions with an "Undo" toast. The coroutine versions open the same
 * routes and then wait for their results, while the QML entry points return the handle at once.
 * QML names transactions by identifier, so each call looks the record up in the store of the
 * surrounding context before anything opens. A missing context, store or live record ends the call
 * without a route or a write.
 */
#include "features/transactions/transaction_sheet.h"

#include "context/app_context.h"
#include "features/transactions/transaction_writes.h"
#include "ui/navigation/navigator.h"
#include "ui/navigation/shared_component.h"
#include "ui/run_context.h"
#include "ui/widgets/toast.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

namespace tallyn {

namespace {

const char *const sheetUrl = "qrc:/qt/qml/Tallyn/TransactionSheet.qml";
const char *const confirmUrl = "qrc:/qt/qml/Tallyn/DeleteTransactionDialog.qml";

// The store comes from the caller, while receipts and clock are looked up around the item. Without
// an app context the receipts are null and the form still opens; without an item there is nothing
// to open it in.
std::optional<TransactionFormServices> servicesOf(QQuickItem *context, FinanceStore &store)
{
    if (!context)
        return std::nullopt;
    const AppContext *app = AppContext::of(context);
    return TransactionFormServices {&store, app ? app->receipts() : nullptr, &RunContext::clockOf(context)};
}

FinanceStore *storeAround(const QQuickItem *context)
{
    const AppContext *app = AppContext::of(context);
    return app ? app->store() : nullptr;
}

NavigationHandle *openConfirmation(QQuickItem *context, const Transaction &transaction)
{
    Navigator *navigator = Navigator::of(context);
    // The null test comes first because qmlEngine needs an object to look at.
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!navigator || !engine)
        return nullptr;
    return navigator->openDialog(sharedComponent(*engine, confirmUrl),
        {{QStringLiteral("question"), transaction_form::deleteQuestion(transaction.merchant())}});
}

// A transaction named by QML; none when the identifier is empty or the
// store holds it live no more.
std::optional<Transaction> named(FinanceStore &store, const QVariant &id)
{
    const QString text = id.toString();
    if (text.isEmpty())
        return std::nullopt;
    return store.liveTransaction(text);
}

// Deletes the live transaction with the identifier and offers "Undo".
bool deleteWithUndo(ToastController *messenger, FinanceStore &store, const QString &id)
{
    // This is the record as it stood before the deletion, and both the toast's text and the undo
    // are made from it.
    const std::optional<Transaction> deleted = deleteLiveTransaction(store, id);
    if (!deleted)
        return false;
    ToastOptions options;
    options.kind = ToastKind::info;
    options.icon = QStringLiteral("delete_rounded");
    options.actionLabel = QStringLiteral("Undo");
    // The toast may outlast the store, so the store is held weakly and tested when the action
    // runs. The record is captured by value because the local copy is gone by then.
    options.onAction = [store = QPointer<FinanceStore>(&store), restored = *deleted] {
        if (store)
            undoDeletion(*store, restored);
    };
    showToast(messenger, transaction_form::deletedMessage(deleted->merchant()), std::move(options));
    return true;
}

} // namespace

QCoro::Task<bool> showTransactionSheet(QQuickItem *context, FinanceStore &store, TransactionSheetArgs args)
{
    // The handle is held weakly because the route can be destroyed while this coroutine is
    // suspended. The item and the store are used only before the wait.
    const QPointer<NavigationHandle> handle = openTransactionSheet(context, store, std::move(args));
    const QVariant result = co_await resultOf(handle);
    co_return result.toBool();
}

NavigationHandle *openTransactionSheet(QQuickItem *context, FinanceStore &store, TransactionSheetArgs args)
{
    Navigator *navigator = Navigator::of(context);
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    const std::optional<TransactionFormServices> services = servicesOf(context, store);
    if (!navigator || !engine || !services)
        return nullptr;
    return openTransactionSheet(*navigator, *engine, *services, std::move(args));
}

NavigationHandle *openTransactionSheet(
    Navigator &navigator, QQmlEngine &engine, const TransactionFormServices &services, TransactionSheetArgs args)
{
    auto *controller = new TransactionFormController(services, std::move(args));
    // The controller has no parent yet and is about to be passed to QML, so the engine is told not
    // to collect it.
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    NavigationHandle *handle = navigator.openSheet(
        sharedComponent(engine, sheetUrl), {{QStringLiteral("controller"), QVariant::fromValue(controller)}});
    // No sheet has taken the controller over at this point, so it has to be deleted here or it
    // would leak.
    if (!handle) {
        delete controller;
        return nullptr;
    }
    // The form goes with its sheet.
    controller->setParent(handle->item());
    // The form gets both the item and its handle only now, since neither exists until the sheet is
    // open.
    controller->attach(handle->item(), handle);
    return handle;
}

QCoro::Task<bool> confirmDeleteTransaction(QQuickItem *context, Transaction transaction)
{
    const QPointer<NavigationHandle> handle = openConfirmation(context, transaction);
    const QVariant result = co_await resultOf(handle);
    // Only a real boolean true confirms. QVariant would also turn a number such as 1 or a
    // non-empty text into true, which must not count as consent to delete.
    co_return result.metaType() == QMetaType::fromType<bool>() && result.toBool();
}

bool deleteTransactionWithUndo(ToastController *messenger, FinanceStore &store, const Transaction &transaction)
{
    return deleteWithUndo(messenger, store, transaction.id());
}

NavigationHandle *TransactionFormsUtil::showTransactionSheet(QQuickItem *context, const QVariantMap &options)
{
    FinanceStore *store = storeAround(context);
    if (!store)
        return nullptr;
    TransactionSheetArgs args;
    // A key that is present but names no live transaction opens nothing, rather than falling back
    // to a blank form for adding. The template below follows the same rule.
    if (options.contains(QStringLiteral("existing"))) {
        args.existing = named(*store, options.value(QStringLiteral("existing")));
        if (!args.existing)
            return nullptr;
    }
    if (options.contains(QStringLiteral("template"))) {
        args.templateTransaction = named(*store, options.value(QStringLiteral("template")));
        if (!args.templateTransaction)
            return nullptr;
    }
    const QString category = options.value(QStringLiteral("initialCategoryId")).toString();
    if (!category.isEmpty())
        args.initialCategoryId = category;
    const QString type = options.value(QStringLiteral("initialType")).toString();
    // A missing name, or one that gives no type, starts the form as an expense.
    args.initialType = transactionTypeFromName(type).value_or(TransactionType::expense);
    return openTransactionSheet(context, *store, std::move(args));
}

NavigationHandle *TransactionFormsUtil::confirmDeleteTransaction(QQuickItem *context, const QString &transactionId)
{
    const FinanceStore *store = storeAround(context);
    if (!store)
        return nullptr;
    const std::optional<Transaction> transaction = store->liveTransaction(transactionId);
    // The dialog only asks; deleting is a separate call made after it closes with true.
    return transaction ? openConfirmation(context, *transaction) : nullptr;
}

bool TransactionFormsUtil::deleteTransactionWithUndo(QQuickItem *context, const QString &transactionId)
{
    FinanceStore *store = storeAround(context);
    if (!store)
        return false;
    return deleteWithUndo(ToastUtil::hostOf(context), *store, transactionId);
}

} // namespace tallyn
