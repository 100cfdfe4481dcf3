/*
 * Writes edits, deletions and undos according to what the store holds at the time of the call, not
 * what the caller last saw.
 */
#include "features/transactions/transaction_writes.h"

#include <algorithm>

namespace tallyn {

void storeEditedTransaction(FinanceStore &store, const Transaction &edited)
{
    if (store.knownTransactionIds().contains(edited.id()))
        store.updateTransaction(edited);
    else
        store.addTransaction(edited);
}

std::optional<Transaction> deleteLiveTransaction(FinanceStore &store, const QString &id)
{
    // The copy is taken before the deletion, so the caller can still restore the live record.
    std::optional<Transaction> stored = store.liveTransaction(id);
    if (stored)
        store.deleteTransaction(id);
    return stored;
}

bool undoDeletion(FinanceStore &store, const Transaction &deleted)
{
    const QList<Wallet> wallets = store.wallets();
    const bool walletLive = std::any_of(
        wallets.cbegin(), wallets.cend(), [&](const Wallet &wallet) { return wallet.id() == deleted.walletId(); });
    // This test precedes both writes, so a record without its wallet is never stored.
    if (!walletLive)
        return false;
    if (store.knownTransactionIds().contains(deleted.id()))
        store.restoreTransaction(deleted);
    else
        store.addTransaction(deleted);
    return true;
}

} // namespace tallyn
