#pragma once

#include "base/chunked_list.h"
#include "base/instant.h"
#include "ledger/frequent_payee_index.h"
#include "ledger/merchant_memory.h"
#include "ledger/transaction.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace tallyn {

// The store's reads of live transactions, newest first: of all wallets, and
// of each wallet asked for. Each is built once from the stored records and
// then kept up to date record by record: the changes are noted as they
// happen and applied when a list is next read, so a commit pays nothing for
// them, and a read after a change hands out the same shared list changed in a
// few places instead of filtering and sorting the whole ledger again. (A list
// still held by a reader is copied once before it changes, as any shared
// QList is.) Records equal in time keep their stored order when a list is
// built; one that comes in later goes after them. The number of live records
// of each wallet is counted once and then kept up to date the same way.
//
// Beside the list of all wallets, and in its order, the live records of each
// payee key, and the merchant memory learned from them: a change makes the
// memory learn again only the payees it touches.
class TransactionViews {
public:
    // The live transactions of the wallet (of all wallets for none), newest
    // first, built from `stored` when not built yet.
    QList<Transaction> read(const ChunkedList<Transaction> &stored, const std::optional<QString> &walletId) const;
    // The number of live records of every wallet that has any, counted from
    // `stored` when not counted yet.
    QHash<QString, qsizetype> counts(const ChunkedList<Transaction> &stored) const;
    // The live records of every payee with a non-empty key, by key, each in
    // the order of the list of all wallets (newest first).
    QHash<QString, QList<Transaction>> byPayee(const ChunkedList<Transaction> &stored) const;
    // What MerchantMemory::from teaches over the list of all wallets.
    MerchantMemory merchantMemory(const ChunkedList<Transaction> &stored) const;
    // The wallet's payees used at least twice since `since` on the side,
    // as FrequentPayeeIndex::mostUsed finds them in the wallet's list.
    QList<Transaction> frequentPayees(const ChunkedList<Transaction> &stored, const QString &walletId, bool income,
        Instant since, qsizetype limit) const;

    // A stored record was appended (no `before`), replaced, or removed (no `after`).
    void update(const std::optional<Transaction> &before, const std::optional<Transaction> &after);
    // Many records changed: each list is built again when next read.
    void reset();

private:
    struct Change {
        std::optional<Transaction> before;
        std::optional<Transaction> after;
    };

    // Forgets the built lists, not the counts.
    void dropLists();
    void count(const QString &walletId, qsizetype delta);
    void applyPending() const;
    void apply(const Change &change) const;
    // Moves the record between the payees' lists as the change moved it in
    // the list of all wallets.
    void applyToPayees(const Change &change) const;
    void buildPayees(const ChunkedList<Transaction> &stored) const;
    static void remove(QList<Transaction> &view, const Transaction &record);
    static void insert(QList<Transaction> &view, const Transaction &record);
    // The lists that hold the live records of the wallet: all and the
    // wallet's own, as far as built.
    QList<QList<Transaction> *> viewsOf(const QString &walletId) const;

    // Noted, not yet applied to the built lists.
    mutable std::vector<Change> m_pending;
    mutable std::optional<QList<Transaction>> m_all;
    mutable QHash<QString, QList<Transaction>> m_byWallet;
    // Of wallets whose list is built, and dropped with it.
    mutable QHash<QString, FrequentPayeeIndex> m_frequentByWallet;
    mutable std::optional<QHash<QString, qsizetype>> m_counts;
    // Built with the memory from m_all, and dropped with it.
    mutable std::optional<QHash<QString, QList<Transaction>>> m_byPayee;
    mutable std::optional<MerchantMemory> m_memory;
    // The payees whose lists changed since the memory learned them.
    mutable QSet<QString> m_relearn;
};

} // namespace tallyn
