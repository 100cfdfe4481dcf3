/*
 * Holds a wallet's payee uses in lists by side and payee text, and ranks the payees used most
 * since a time. The constructor, insert and remove all send a record through sideOf, which turns
 * it away or gives its map and key, so they agree on what is held. The lists stay newest first,
 * and the binary searches rely on it. Records of equal time may stand here in another order than
 * in the wallet's list, so mostUsed is handed that list and looks up places in it to settle ties.
 */
#include "ledger/frequent_payee_index.h"

#include "base/white_space.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace tallyn {

namespace {

// Newest first.
bool newer(const Transaction &a, const Transaction &b)
{
    return a.occurredAt() > b.occurredAt();
}

// Where the record stands in the list, newest first.
qsizetype placeIn(const QList<Transaction> &newestFirst, const Transaction &record)
{
    // newer compares times alone, so the binary search narrows the list to records of the same
    // time and only those are compared in full.
    const auto [first, last] = std::equal_range(newestFirst.cbegin(), newestFirst.cend(), record, newer);
    const auto at = std::find(first, last, record);
    return at == last ? std::numeric_limits<qsizetype>::max() : qsizetype(at - newestFirst.cbegin());
}

} // namespace

FrequentPayeeIndex::FrequentPayeeIndex(const QList<Transaction> &newestFirst, Instant floor) : m_floor(floor)
{
    QString key;
    for (const Transaction &record : newestFirst) {
        // Newest first: every record after this one is older still.
        if (record.occurredAt() < m_floor)
            break;
        if (QHash<QString, QList<Transaction>> *side = sideOf(record, key))
            (*side)[key].append(record);
    }
}

QString FrequentPayeeIndex::keyOf(const Transaction &record)
{
    return trimWhiteSpace(record.merchant()).toLower();
}

QHash<QString, QList<Transaction>> *FrequentPayeeIndex::sideOf(const Transaction &record, QString &key)
{
    // The floor is tested here too, so insert and remove pass over records too old for the
    // constructor to take in. key is set only beyond this check.
    if (record.type() == TransactionType::refund || record.occurredAt() < m_floor)
        return nullptr;
    key = keyOf(record);
    if (key.isEmpty())
        return nullptr;
    return &m_bySide[record.type() == TransactionType::income ? 1 : 0];
}

void FrequentPayeeIndex::insert(const Transaction &record)
{
    QString key;
    if (QHash<QString, QList<Transaction>> *side = sideOf(record, key)) {
        QList<Transaction> &uses = (*side)[key];
        // The record goes behind those of its own time: with times 9, 7, 7, 4 a new 7 lands at
        // index 3.
        uses.insert(std::upper_bound(uses.cbegin(), uses.cend(), record, newer) - uses.cbegin(), record);
    }
}

void FrequentPayeeIndex::remove(const Transaction &record)
{
    QString key;
    QHash<QString, QList<Transaction>> *side = sideOf(record, key);
    if (!side)
        return;
    const auto found = side->find(key);
    if (found == side->end())
        return;
    const auto [first, last] = std::equal_range(found->cbegin(), found->cend(), record, newer);
    // Equality decides among records of one time, so the caller passes the record as it was
    // inserted.
    const auto at = std::find(first, last, record);
    if (at != last)
        found->removeAt(at - found->cbegin());
    if (found->isEmpty())
        side->erase(found);
}

QList<Transaction> FrequentPayeeIndex::mostUsed(
    const QList<Transaction> &newestFirst, bool income, Instant since, qsizetype limit) const
{
    struct Payee {
        qsizetype count = 0;
        const Transaction *latest = nullptr;
        // In the wallet's list; worked out only to break a tie in time.
        mutable qsizetype place = -1;
    };
    Q_ASSERT(since >= m_floor);
    // The place is kept in the payee, as the sort may ask for it many times; -1 means not looked
    // up yet.
    const auto placeOf = [&](const Payee &payee) {
        if (payee.place < 0)
            payee.place = placeIn(newestFirst, *payee.latest);
        return payee.place;
    };
    std::vector<Payee> payees;
    for (const QList<Transaction> &uses : m_bySide[income ? 1 : 0]) {
        // Newest first: the uses since `since` lead the list.
        const auto end = std::partition_point(
            uses.cbegin(), uses.cend(), [&](const Transaction &use) { return use.occurredAt() >= since; });
        const qsizetype count = end - uses.cbegin();
        if (count < 2)
            continue;
        Payee payee {count, &uses.front()};
        // Uses of the same time: the latest is the one the wallet's list meets first.
        for (auto use = uses.cbegin() + 1; use != end && use->occurredAt() == payee.latest->occurredAt(); ++use) {
            const qsizetype place = placeIn(newestFirst, *use);
            if (place < placeOf(payee)) {
                payee.latest = &*use;
                payee.place = place;
            }
        }
        payees.push_back(payee);
    }
    // QHash has no fixed order, so ties are settled here, down to the place in the wallet's list.
    std::sort(payees.begin(), payees.end(), [&](const Payee &a, const Payee &b) {
        if (a.count != b.count)
            return a.count > b.count;
        if (a.latest->occurredAt() != b.latest->occurredAt())
            return a.latest->occurredAt() > b.latest->occurredAt();
        return placeOf(a) < placeOf(b);
    });
    QList<Transaction> result;
    for (size_t i = 0; i < payees.size() && qsizetype(i) < limit; ++i)
        result.append(*payees[i].latest);
    return result;
}

} // namespace tallyn
