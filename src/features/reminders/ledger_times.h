#pragma once

#include "services/reminders/reminders.h"

namespace tallyn {

class FinanceStore;

// What the reminders read of the ledger: the occurrence times of every
// wallet's live transactions, newest first, taken from the store when asked.
// None once the store has gone.
TransactionTimes transactionTimesOf(FinanceStore *store);

} // namespace tallyn
