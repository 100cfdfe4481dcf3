/*
 * Keeps cached lists of live transactions, newest first, and cached counts of them per wallet, so
 * that repeated reads need not go through the stored records. The two are kept up to date
 * differently: update() adjusts the counts at once but queues the change for the lists, and read()
 * works off that queue before it looks at a list. The records passed to read() and counts() are
 * used only while the cache asked for is empty, so each change in them has to be reported through
 * update() or reset(), or the caches go stale. The caches change inside const methods without a
 * lock.
 */
#include "features/finance/transaction_views.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tallyn {

namespace {

// Newest first.
bool newer(const Transaction &a, const Transaction &b)
{
    // Strict on purpose: two records of the same time are not newer than each other, so the binary
    // searches below see them as one group. It has to agree with the order build() produces.
    return a.occurredAt() > b.occurredAt();
}

QList<Transaction> build(const ChunkedList<Transaction> &stored, const std::optional<QString> &walletId)
{
    // Sorting small keys and copying each chosen record once is much cheaper
    // than sorting the records themselves; the stored position keeps ties
    // in stored order.
    std::vector<std::pair<qint64, qsizetype>> order;
    order.reserve(size_t(stored.size()));
    // Points into `stored`, so it is valid only while that list stays unchanged, which holds for
    // the length of this function.
    std::vector<const Transaction *> records;
    records.reserve(size_t(stored.size()));
    for (const Transaction &transaction : stored) {
        if (!transaction.deleted() && (!walletId || transaction.walletId() == *walletId)) {
            // Negating the time makes an ascending sort give newest first. Times 100, 300, 300
            // become (-100, 0), (-300, 1), (-300, 2) and sort to the indexes 1, 2, 0.
            order.emplace_back(-transaction.occurredAt().micros(), qsizetype(records.size()));
            records.push_back(&transaction);
        }
    }
    std::sort(order.begin(), order.end());
    QList<Transaction> view;
    view.reserve(qsizetype(order.size()));
    for (const auto &[occurred, index] : order)
        view.append(*records[size_t(index)]);
    return view;
}

} // namespace

QList<Transaction> TransactionViews::read(
    const ChunkedList<Transaction> &stored, const std::optional<QString> &walletId) const
{
    // Must come before any list is built: `stored` already contains the queued changes, so a list
    // built first and then changed would get an added record twice.
    for (const Change &change : m_pending)
        apply(change);
    m_pending.clear();
    if (!walletId) {
        if (!m_all)
            m_all = build(stored, std::nullopt);
        return *m_all;
    }
    // A wallet without live transactions gets an empty list that is kept as well, so asking for it
    // again does not scan the records.
    auto found = m_byWallet.find(*walletId);
    if (found == m_byWallet.end())
        found = m_byWallet.insert(*walletId, build(stored, walletId));
    return *found;
}

QHash<QString, qsizetype> TransactionViews::counts(const ChunkedList<Transaction> &stored) const
{
    if (m_counts)
        return *m_counts;
    // A few wallets hold many transactions: a short list that tries the last
    // wallet first is cheaper than hashing every identifier.
    std::vector<std::pair<QString, qsizetype>> counts;
    size_t last = 0;
    for (const Transaction &transaction : stored) {
        if (transaction.deleted())
            continue;
        const QString &walletId = transaction.walletId();
        // The size test also covers the first record, when the list is still empty and `last`
        // points at nothing.
        if (last >= counts.size() || counts[last].first != walletId) {
            const auto found = std::find_if(
                counts.cbegin(), counts.cend(), [&](const auto &entry) { return entry.first == walletId; });
            // When nothing is found this equals the size of the list, which is exactly the index
            // the entry appended next will have.
            last = size_t(found - counts.cbegin());
            if (last == counts.size())
                counts.emplace_back(walletId, 0);
        }
        ++counts[last].second;
    }
    QHash<QString, qsizetype> result;
    result.reserve(qsizetype(counts.size()));
    for (const auto &[walletId, count] : counts)
        result.insert(walletId, count);
    m_counts = result;
    return result;
}

void TransactionViews::update(const std::optional<Transaction> &before, const std::optional<Transaction> &after)
{
    // A deleted record counts as absent on either side, so marking one deleted gives -1, restoring
    // it gives +1, and a move between wallets gives both.
    if (before && !before->deleted())
        count(before->walletId(), -1);
    if (after && !after->deleted())
        count(after->walletId(), 1);
    // Beyond a few dozen changes, sorting afresh costs less than shifting
    // the lists for each of them.
    constexpr size_t manyChanges = 32;
    // With no list built there is nothing to bring up to date; the next read builds from records
    // that already hold this change.
    if (!m_all && m_byWallet.isEmpty())
        return;
    // The queue holds up to 32 changes; the 33rd drops it together with the lists, and the next
    // read of each list sorts afresh.
    if (m_pending.size() == manyChanges)
        dropLists();
    else
        m_pending.push_back({before, after});
}

void TransactionViews::reset()
{
    dropLists();
    m_counts.reset();
}

void TransactionViews::dropLists()
{
    m_pending.clear();
    m_all.reset();
    m_byWallet.clear();
}

void TransactionViews::count(const QString &walletId, qsizetype delta)
{
    // Without cached counts the change needs no note, since counts() will find it in the stored
    // records.
    if (!m_counts)
        return;
    const auto found = m_counts->find(walletId);
    if (found == m_counts->end())
        m_counts->insert(walletId, delta);
    else if ((*found += delta) == 0)
        m_counts->erase(found);
}

void TransactionViews::apply(const Change &change) const
{
    const std::optional<Transaction> &before = change.before;
    const std::optional<Transaction> &after = change.after;
    const bool wasLive = before && !before->deleted();
    const bool isLive = after && !after->deleted();
    if (wasLive && isLive && before->walletId() == after->walletId() && before->occurredAt() == after->occurredAt()) {
        // Same place in every list it is in.
        for (QList<Transaction> *view : viewsOf(before->walletId())) {
            const auto [first, last] = std::equal_range(view->cbegin(), view->cend(), *before, newer);
            const auto at = std::find(first, last, *before);
            if (at != last)
                view->replace(at - view->cbegin(), *after);
        }
        return;
    }
    if (wasLive) {
        // Uses the old wallet here and the new one below, so a record that changes wallet leaves
        // one list and enters the other, while in the list of all wallets it is taken out and put
        // back.
        for (QList<Transaction> *view : viewsOf(before->walletId()))
            remove(*view, *before);
    }
    if (isLive) {
        for (QList<Transaction> *view : viewsOf(after->walletId()))
            insert(*view, *after);
    }
}

void TransactionViews::remove(QList<Transaction> &view, const Transaction &record)
{
    // Narrows the search to records of the same time by binary search, then compares whole records
    // within that group. A record that is not found leaves the list as it is.
    const auto [first, last] = std::equal_range(view.cbegin(), view.cend(), record, newer);
    const auto at = std::find(first, last, record);
    if (at != last)
        view.removeAt(at - view.cbegin());
}

void TransactionViews::insert(QList<Transaction> &view, const Transaction &record)
{
    // The upper bound lies behind all records of the same time, which puts a later arrival last
    // among its equals.
    const auto at = std::upper_bound(view.cbegin(), view.cend(), record, newer);
    view.insert(at - view.cbegin(), record);
}

QList<QList<Transaction> *> TransactionViews::viewsOf(const QString &walletId) const
{
    // The pointers lead into the caches themselves, so use them before m_all is reset or
    // m_byWallet gains or loses an entry.
    QList<QList<Transaction> *> views;
    if (m_all)
        views.append(&*m_all);
    if (const auto found = m_byWallet.find(walletId); found != m_byWallet.end())
        views.append(&*found);
    return views;
}

} // namespace tallyn
