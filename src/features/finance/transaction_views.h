#pragma once

#include "core/chunked_list.h"
#include "features/finance/transaction.h"

#include <QHash>
#include <QList>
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
// built; one that comes in later goes after them.
class TransactionViews {
public:
    // The live transactions of the wallet (of all wallets for none), newest
    // first, built from `stored` when not built yet.
    QList<Transaction> read(const ChunkedList<Transaction> &stored, const std::optional<QString> &walletId) const;

    // A stored record was appended (no `before`), replaced, or removed (no `after`).
    void update(const std::optional<Transaction> &before, const std::optional<Transaction> &after);
    // Many records changed: each list is built again when next read.
    void reset();

private:
    struct Change {
        std::optional<Transaction> before;
        std::optional<Transaction> after;
    };

    void apply(const Change &change) const;
    static void remove(QList<Transaction> &view, const Transaction &record);
    static void insert(QList<Transaction> &view, const Transaction &record);
    // The lists that hold the live records of the wallet: all and the
    // wallet's own, as far as built.
    QList<QList<Transaction> *> viewsOf(const QString &walletId) const;

    // Noted, not yet applied to the built lists.
    mutable std::vector<Change> m_pending;
    mutable std::optional<QList<Transaction>> m_all;
    mutable QHash<QString, QList<Transaction>> m_byWallet;
};

} // namespace tallyn
