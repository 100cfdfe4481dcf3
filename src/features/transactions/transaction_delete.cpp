/*
 * Asks before deleting a transaction, deletes it and offers an undo in a toast. The two halves are
 * separate calls: confirmDeleteTransaction() only brings back the answer, and
 * deleteTransactionWithUndo() deletes without asking. The undo carries its own copy of the record
 * and looks at the store's state at the moment it is pressed.
 */
#include "features/transactions/transaction_delete.h"

#include "core/navigation/navigator.h"
#include "core/widgets/control_rules.h"
#include "core/widgets/toast.h"
#include "features/finance/finance_store.h"
#include "features/transactions/screen_component.h"

#include <QPointer>
#include <QQuickItem>

#include <algorithm>
#include <optional>

namespace tallyn {

namespace {

std::optional<Transaction> liveRecord(const FinanceStore &store, const QString &id)
{
    const QList<Transaction> live = store.allTransactions();
    const auto found = std::find_if(live.cbegin(), live.cend(), [&](const Transaction &t) { return t.id() == id; });
    if (found == live.cend())
        return std::nullopt;
    return *found;
}

bool walletIsLive(const FinanceStore &store, const QString &walletId)
{
    const QList<Wallet> wallets = store.wallets();
    return std::any_of(wallets.cbegin(), wallets.cend(), [&](const Wallet &w) { return w.id() == walletId; });
}

void undoDelete(FinanceStore &store, const Transaction &deleted)
{
    // The wallet may have gone while the toast was up; the undo then does nothing rather than
    // bring back a transaction without its wallet.
    if (!walletIsLive(store, deleted.walletId()))
        return;
    // An id the store still knows is restored; one it no longer knows has to be added as a new
    // record.
    if (store.knownTransactionIds().contains(deleted.id()))
        store.restoreTransaction(deleted);
    else
        store.addTransaction(deleted);
}

} // namespace

QString deleteConfirmationText(const QString &payee)
{
    return u'"' + payee + QStringLiteral("\" will be removed. You can undo this briefly.");
}

QString deletedToastText(const QString &payee)
{
    return QStringLiteral("Deleted \"") + payee + u'"';
}

QCoro::Task<bool> confirmDeleteTransaction(QQuickItem *context, Transaction transaction)
{
    QPointer<NavigationHandle> handle = ControlRules::openDialog(context,
        screenComponent(context, "DeleteTransactionDialog.qml"),
        {{QStringLiteral("question"), deleteConfirmationText(transaction.merchant())}});
    const QVariant answer = co_await resultOf(handle);
    // Only a real bool counts as consent. A dialog closed without an answer is a no, and so is a
    // string such as "true", which toBool() alone would accept.
    co_return answer.metaType() == QMetaType::fromType<bool>() && answer.toBool();
}

bool deleteTransactionWithUndo(ToastController *messenger, FinanceStore &store, const Transaction &transaction)
{
    // The toast and the undo use the stored record, since the caller's copy may be out of date. If
    // the record is already gone, nothing is deleted and no toast appears.
    const std::optional<Transaction> stored = liveRecord(store, transaction.id());
    if (!stored)
        return false;
    store.deleteTransaction(stored->id());
    // The toast's action can be pressed after the store is destroyed, so it holds a guarded
    // pointer.
    QPointer<FinanceStore> storeGuard(&store);
    showToast(messenger, deletedToastText(stored->merchant()),
        ToastOptions {.kind = ToastKind::info,
            .icon = QStringLiteral("delete_rounded"),
            .actionLabel = QStringLiteral("Undo"),
            .onAction =
                [storeGuard, deleted = *stored] {
                    if (storeGuard)
                        undoDelete(*storeGuard, deleted);
                }});
    return true;
}

} // namespace tallyn
