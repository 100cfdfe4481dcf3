#pragma once

#include "base/chunked_list.h"
#include "ledger/budget.h"
#include "ledger/goal.h"
#include "ledger/transaction.h"
#include "ledger/wallet.h"

#include <QByteArray>

#include <optional>

namespace tallyn {

class Preferences;

// The ledger's record lists as the preferences hold them, and once decoded
// the records. Taking the stored texts is cheap and happens where the
// preferences are used, on the UI thread; decoding them, most of a load over
// a large ledger, may run on any thread: start-up decodes while the window
// maps. FinanceStore::load takes it, decoded or not.
class StoredLedger {
public:
    explicit StoredLedger(const Preferences &preferences);

    // Decodes the texts taken, once (later calls do nothing). A list that
    // cannot be decoded stays without records; load keeps its value aside.
    void decode();
    bool isDecoded() const { return m_decoded; }

private:
    friend class FinanceStore;

    template <typename Record> struct List {
        std::optional<QByteArray> text;
        std::optional<ChunkedList<Record>> records;
    };

    List<Wallet> m_wallets;
    List<Transaction> m_transactions;
    List<Budget> m_budgets;
    List<Goal> m_goals;
    bool m_decoded = false;
};

} // namespace tallyn
