#pragma once

#include "base/instant.h"
#include "ledger/budget.h"
#include "ledger/goal.h"
#include "ledger/transaction.h"
#include "ledger/wallet.h"

#include <vector>

namespace tallyn {
class Preferences;
}

namespace tallyn::test {

// A whole ledger as a heavy user would have it after five years.
struct SyntheticLedger {
    std::vector<Wallet> wallets;
    // Ordered by occurrence time.
    std::vector<Transaction> transactions;
    std::vector<Budget> budgets;
    std::vector<Goal> goals;
};

// Builds `transactionCount` transactions over the five years up to `now` in
// three wallets (INR, USD, EUR): about a thousand payees whose use follows a
// Zipf-like curve (a few almost daily, a long tail seen once or twice), monthly
// salary, rent, loan and subscription payments on fixed days, refunds, income,
// investments, notes, some tombstones; beside them budgets (overall and per
// category, for every month and for one month) and goals.
//
// The same seed and now give the same ledger on every machine and in every
// time zone: days are laid out in UTC and the generator is its own.
SyntheticLedger makeSyntheticLedger(int transactionCount, Instant now, quint64 seed = 1);

// Writes the ledger into preferences as the store keeps it (the four record
// lists, the theme, a last push on 1 June 2025, the first wallet as the
// active one and a sync cursor that an account server accepts), ready for
// FinanceStore::load.
void storeSyntheticLedger(Preferences &preferences, const SyntheticLedger &ledger);

} // namespace tallyn::test
