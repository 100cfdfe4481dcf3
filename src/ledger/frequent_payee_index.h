#pragma once

#include "base/instant.h"
#include "ledger/transaction.h"

#include <QHash>
#include <QList>
#include <QString>

#include <array>

namespace tallyn {

// The live transactions of one wallet that frequent payees are counted from:
// expenses and incomes (refunds never count), by side and by payee text
// (trimmed, lower case; an empty one is left out), each list newest first.
// Kept up to date record by record beside the wallet's list, so the payees
// used most since a time are found by looking at each payee once instead of
// walking the wallet's transactions.
//
// Only transactions from a floor time on are held: the time asked about
// moves forward with the clock, so what lies before the first one asked
// about is never counted and is not walked to build the index.
class FrequentPayeeIndex {
public:
    // From the wallet's live transactions, newest first, those from `floor` on.
    FrequentPayeeIndex(const QList<Transaction> &newestFirst, Instant floor);

    // The index answers for times from here on.
    Instant floor() const { return m_floor; }

    void insert(const Transaction &record);
    void remove(const Transaction &record);

    // The payees used at least twice since `since` on the side, most used
    // first; equal counts keep the order in which the wallet's list (which
    // this index follows, newest first) meets the payees, so the more
    // recently used comes first. Each is its latest use; at most `limit`.
    // `since` is not before floor().
    QList<Transaction> mostUsed(
        const QList<Transaction> &newestFirst, bool income, Instant since, qsizetype limit) const;

    // The payee text that counts: trimmed, lower case.
    static QString keyOf(const Transaction &record);

private:
    // Which side's map holds the record; none for a refund or a blank payee.
    QHash<QString, QList<Transaction>> *sideOf(const Transaction &record, QString &key);

    Instant m_floor;
    // Expenses first, then incomes.
    std::array<QHash<QString, QList<Transaction>>, 2> m_bySide;
};

} // namespace tallyn
