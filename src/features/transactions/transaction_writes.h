#pragma once

#include "ledger/finance_store.h"
#include "ledger/transaction.h"

#include <QString>

#include <optional>

namespace tallyn {

// The writes of the transaction form and of the list's swipe, on top of the
// store's own: they look at the record as the store holds it when they run,
// since sync may have changed or removed it while a form or a dialog was
// open.

// Stores an edited transaction: replaces the stored record (also its
// tombstone, which makes it live again), or adds it back under its
// identifier when the store no longer holds it (deleted elsewhere and the
// tombstone dropped after a push).
void storeEditedTransaction(FinanceStore &store, const Transaction &edited);

// Deletes the live transaction with the identifier and gives it as it was
// stored before; none, deleting nothing, when none is live.
std::optional<Transaction> deleteLiveTransaction(FinanceStore &store, const QString &id);

// Brings a deleted transaction back, live, with a new update time: its
// tombstone made live when the store still holds it, else the transaction
// added again. Nothing, and false, once its wallet is not live (a sign-out
// wiped the ledger): no record of one account enters the next.
bool undoDeletion(FinanceStore &store, const Transaction &deleted);

} // namespace tallyn
