// The sync bookkeeping of FinanceStore: what is pending, the push, the merge
// of a pull and the wipe.

#include "ledger/finance_store.h"

#include <algorithm>

namespace tallyn {

namespace {

// Merges incoming records into the stored list: an incoming record replaces
// the first stored one with its id only when it carries an update time and
// the stored one has none, an earlier one, or the same one with other
// contents; an unknown record is appended unless it is a tombstone and
// keepUnknownTombstones is false. Calls merged with the record replaced (none
// for an append) and the record taken in. Budgets are matched by their
// derived id; the "id" they were sent with is never read.
//
// Two devices can stamp the same time (both raise their clocks to a record
// they pulled, then edit it). The server keeps the copy that reached it first
// and sends it back to the other, so taking the pulled copy on a tie makes
// every device agree with the server.
template <typename Record, typename Merged>
void mergeInto(RecordList<Record> &stored, const QList<Record> &incoming, bool keepUnknownTombstones, Merged merged)
{
    for (const Record &record : incoming) {
        const std::optional<qsizetype> found = stored.indexOf(record.id());
        if (!found) {
            if (record.deleted() && !keepUnknownTombstones)
                continue;
            stored.append(record);
            merged(std::nullopt, record);
            continue;
        }
        const Record &local = stored.at(*found);
        if (!record.updatedAt())
            continue;
        if (local.updatedAt()
            && (*record.updatedAt() < *local.updatedAt()
                || (*record.updatedAt() == *local.updatedAt() && record == local)))
            continue;
        const Record replaced = local;
        stored.replace(*found, record);
        merged(replaced, record);
    }
}

template <typename Record> void removeDroppedTombstones(RecordList<Record> &records, Instant stamp)
{
    records.removeIf(
        [&](const Record &record) { return record.deleted() && record.updatedAt() && *record.updatedAt() < stamp; });
}

// Turns every live record of the wallets into a tombstone by deleted(record);
// false when there was none.
// Only the chunks that hold such records are copied.
template <typename Record, typename Deleted>
bool deleteLiveIn(RecordList<Record> &records, const QSet<QString> &walletIds, Deleted deleted)
{
    bool any = false;
    qsizetype i = 0;
    for (const Record &record : std::as_const(records)) {
        if (!record.deleted() && walletIds.contains(record.walletId())) {
            records.replace(i, deleted(record));
            any = true;
        }
        ++i;
    }
    return any;
}

} // namespace

bool FinanceStore::deleteRecordsOf(const QSet<QString> &walletIds, const std::function<Instant()> &takeStamp)
{
    if (walletIds.isEmpty())
        return false;
    const bool transactionsDeleted = deleteLiveIn(m_transactions, walletIds,
        [&](const Transaction &transaction) { return transaction.copyWith(takeStamp(), {.deleted = true}); });
    if (transactionsDeleted)
        m_views.reset();
    bool any = transactionsDeleted;
    any = deleteLiveIn(m_budgets, walletIds, [&](const Budget &budget) {
        return budget.copyWith({.deleted = true, .updatedAt = takeStamp()});
    }) || any;
    any = deleteLiveIn(m_goals, walletIds, [&](const Goal &goal) {
        return goal.copyWith({.updatedAt = takeStamp(), .deleted = true});
    }) || any;
    return any;
}

bool FinanceStore::isDirty(const std::optional<Instant> &updatedAt) const
{
    return updatedAt && *updatedAt > m_lastPushAt;
}

bool FinanceStore::hasPendingChanges() const
{
    const auto dirty = [this](const auto &record) { return isDirty(record.updatedAt()); };
    return std::any_of(m_wallets.cbegin(), m_wallets.cend(), dirty)
        || std::any_of(m_transactions.cbegin(), m_transactions.cend(), dirty)
        || std::any_of(m_budgets.cbegin(), m_budgets.cend(), dirty)
        || std::any_of(m_goals.cbegin(), m_goals.cend(), dirty);
}

SyncPush FinanceStore::buildPush()
{
    // Taken first: whatever changes while the request is under way is
    // stamped later and stays pending after markPushed.
    SyncPush push;
    push.stamp = stamp();
    const auto collect = [this](const auto &records, auto &out) {
        for (const auto &record : records) {
            if (isDirty(record.updatedAt()))
                out.append(record);
        }
    };
    collect(m_wallets, push.wallets);
    collect(m_transactions, push.transactions);
    collect(m_budgets, push.budgets);
    collect(m_goals, push.goals);
    return push;
}

JsonObject SyncPush::body() const
{
    const auto json = [](const auto &records) {
        JsonArray out;
        out.reserve(size_t(records.size()));
        for (const auto &record : records)
            out.push_back(record.toJson());
        return out;
    };
    return JsonObject {
        {QStringLiteral("wallets"), json(wallets)},
        {QStringLiteral("transactions"), json(transactions)},
        {QStringLiteral("budgets"), json(budgets)},
        {QStringLiteral("goals"), json(goals)},
    };
}

void FinanceStore::markPushed(Instant pushStamp)
{
    m_lastPushAt = pushStamp;
    // A wallet's tombstone stays: records that another device adds to the
    // wallet before it learns of the deletion can arrive long after this
    // push, and applyPull deletes them only while it knows the wallet is gone.
    removeDroppedTombstones(m_transactions, pushStamp);
    removeDroppedTombstones(m_budgets, pushStamp);
    removeDroppedTombstones(m_goals, pushStamp);
    commit(false);
}

void FinanceStore::applyPull(const QList<Wallet> &wallets, const QList<Transaction> &transactions,
    const QList<Budget> &budgets, const QList<Goal> &goals, const std::optional<QString> &cursor)
{
    // Merged records keep the server's update times; the clock moves past
    // them so that a later local edit is stamped after what it edits.
    const auto merged = [this](const auto &, const auto &record) { raiseClock(record.updatedAt()); };
    // The deletion of a wallet this device never held is kept as well: it
    // is what tells that records of the wallet in this or a later pull
    // belong nowhere.
    mergeInto(m_wallets, wallets, true, merged);
    // The reads follow each merged transaction as they follow a local write.
    mergeInto(m_transactions, transactions, false,
        [&](const std::optional<Transaction> &replaced, const Transaction &record) {
            merged(replaced, record);
            m_views.update(replaced, record);
        });
    mergeInto(m_budgets, budgets, false, merged);
    mergeInto(m_goals, goals, false, merged);
    if (cursor)
        m_syncCursor = cursor;
    // A transaction, budget or goal that another device added to a wallet
    // deleted here or elsewhere, however long ago, would be live in no
    // wallet, shown nowhere yet counted in every total. The deletion wins,
    // and goes to the server like any local one.
    QSet<QString> deletedWallets;
    for (const Wallet &wallet : std::as_const(m_wallets)) {
        if (wallet.deleted())
            deletedWallets.insert(wallet.id());
    }
    std::optional<Instant> orphansStamp;
    const bool orphansDeleted = deleteRecordsOf(deletedWallets, [&] {
        if (!orphansStamp)
            orphansStamp = stamp();
        return *orphansStamp;
    });
    commit(orphansDeleted);
}

void FinanceStore::resetLocal()
{
    m_wallets.clear();
    m_transactions.clear();
    m_budgets.clear();
    m_goals.clear();
    m_activeWalletId.reset();
    m_syncCursor.reset();
    m_lastPushAt = Instant();
    m_views.reset();
    commit(false);
}

} // namespace tallyn
