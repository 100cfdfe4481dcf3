/*
 * Answers reads of live transactions from lists that are built on demand and then patched. A
 * writer calls update(), which adjusts the counts at once but only queues the change for the
 * lists. read() drains that queue before it touches a list, and the payee, memory and
 * frequent-payee reads go through it for that reason. The payee lists and the memory derive from
 * the list of all wallets, so they are built after it and dropped with it. A built list does not
 * look at the stored records again, so each stored change must reach update() or be covered by
 * reset().
 */
#include "ledger/transaction_views.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace tallyn {

namespace {

// Newest first.
bool newer(const Transaction &a, const Transaction &b)
{
    return a.occurredAt() > b.occurredAt();
}

QList<Transaction> build(const ChunkedList<Transaction> &stored, const std::optional<QString> &walletId)
{
    // Sorting small keys and copying each chosen record once is much cheaper
    // than sorting the records themselves; the stored position keeps ties
    // in stored order.
    std::vector<std::pair<qint64, qsizetype>> order;
    order.reserve(size_t(stored.size()));
    // These point into `stored`, which must not change while this runs.
    std::vector<const Transaction *> records;
    records.reserve(size_t(stored.size()));
    for (const Transaction &transaction : stored) {
        if (!transaction.deleted() && (!walletId || transaction.walletId() == *walletId)) {
            // The time is negated so that an ascending sort puts the newest first: times 100, 300,
            // 300 give (-100, 0), (-300, 1), (-300, 2), which sort to positions 1, 2, 0.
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
    // This must come before any build: `stored` already holds the queued changes, so applying them
    // to a list built from it would enter a new record twice.
    applyPending();
    if (!walletId) {
        if (!m_all)
            m_all = build(stored, std::nullopt);
        return *m_all;
    }
    auto found = m_byWallet.find(*walletId);
    if (found == m_byWallet.end())
        found = m_byWallet.insert(*walletId, build(stored, walletId));
    return *found;
}

QHash<QString, qsizetype> TransactionViews::counts(const ChunkedList<Transaction> &stored) const
{
    // The queue needs no draining here, because update() has already adjusted these counts.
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
        // The bounds test covers the first live record, when the list is still empty. Wallets A,
        // A, B, A search the list three times: the second A matches `last`.
        if (last >= counts.size() || counts[last].first != walletId) {
            const auto found = std::find_if(
                counts.cbegin(), counts.cend(), [&](const auto &entry) { return entry.first == walletId; });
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

QHash<QString, QList<Transaction>> TransactionViews::byPayee(const ChunkedList<Transaction> &stored) const
{
    buildPayees(stored);
    return *m_byPayee;
}

MerchantMemory TransactionViews::merchantMemory(const ChunkedList<Transaction> &stored) const
{
    buildPayees(stored);
    if (!m_memory) {
        m_memory = MerchantMemory::from(*m_all);
    } else {
        // Only the payees noted since the last call are learned again. One whose last record is
        // gone has no list any more, so value() passes an empty one.
        for (const QString &key : std::as_const(m_relearn))
            m_memory->relearn(key, m_byPayee->value(key));
    }
    // This holds for both branches: a memory just learned from the whole list already covers
    // payees noted before it existed.
    m_relearn.clear();
    return *m_memory;
}

QList<Transaction> TransactionViews::frequentPayees(
    const ChunkedList<Transaction> &stored, const QString &walletId, bool income, Instant since, qsizetype limit) const
{
    // Called for its effect: it applies the queue, which also patches the frequent-payee index,
    // and makes sure the wallet has an entry for the lookup below.
    read(stored, walletId);
    const QList<Transaction> &list = *m_byWallet.constFind(walletId);
    auto index = m_frequentByWallet.find(walletId);
    // An index serves any `since` at or after its floor. With a floor of 100, a request from 150
    // reuses it, while one from 50 replaces it with an index reaching back to 50.
    if (index == m_frequentByWallet.end() || since < index->floor())
        index = m_frequentByWallet.insert(walletId, FrequentPayeeIndex(list, since));
    return index->mostUsed(list, income, since, limit);
}

void TransactionViews::buildPayees(const ChunkedList<Transaction> &stored) const
{
    read(stored, std::nullopt);
    if (m_byPayee)
        return;
    // The records of one payee text share their key's text: it is looked up
    // by that text's address first.
    std::vector<std::pair<QString, QList<Transaction>>> lists;
    QHash<QString, size_t> byKey;
    QHash<const QChar *, size_t> byKeyText;
    for (const Transaction &transaction : std::as_const(*m_all)) {
        const QString &key = transaction.merchantKey();
        if (key.isEmpty())
            continue;
        auto byText = byKeyText.find(key.constData());
        // A new address may still carry a known key held in another buffer, so the text decides
        // then. The addresses stay valid because m_all keeps the records alive throughout.
        if (byText == byKeyText.end()) {
            auto found = byKey.find(key);
            if (found == byKey.end()) {
                found = byKey.insert(key, lists.size());
                lists.emplace_back(key, QList<Transaction>());
            }
            byText = byKeyText.insert(key.constData(), *found);
        }
        lists[*byText].second.append(transaction);
    }
    QHash<QString, QList<Transaction>> byPayee;
    byPayee.reserve(qsizetype(lists.size()));
    for (auto &[key, list] : lists)
        byPayee.insert(key, std::move(list));
    m_byPayee = std::move(byPayee);
    // A memory is patched from these lists, so new lists start without one and without payees to
    // relearn.
    m_memory.reset();
    m_relearn.clear();
}

void TransactionViews::update(const std::optional<Transaction> &before, const std::optional<Transaction> &after)
{
    // A replacement within one wallet counts -1 and then +1. If it was the wallet's only record,
    // the entry is erased and inserted again with 1.
    if (before && !before->deleted())
        count(before->walletId(), -1);
    if (after && !after->deleted())
        count(after->walletId(), 1);
    // Beyond a few dozen changes, sorting afresh costs less than shifting
    // the lists for each of them.
    constexpr size_t manyChanges = 32;
    // With no list built there is nothing to patch: the next read builds from stored records that
    // include this change.
    if (!m_all && m_byWallet.isEmpty())
        return;
    // The queue holds up to 32 changes. The 33rd discards it together with the lists and is not
    // queued itself, since the rebuild will pick it up from the stored records.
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
    // The queue goes with the lists, as its changes would otherwise be applied again to lists
    // rebuilt from the stored records.
    m_pending.clear();
    m_all.reset();
    m_byWallet.clear();
    m_frequentByWallet.clear();
    m_byPayee.reset();
    m_memory.reset();
    m_relearn.clear();
}

void TransactionViews::count(const QString &walletId, qsizetype delta)
{
    // Counts not taken yet need no adjusting; the first counts() call scans the stored records.
    if (!m_counts)
        return;
    const auto found = m_counts->find(walletId);
    if (found == m_counts->end())
        m_counts->insert(walletId, delta);
    else if ((*found += delta) == 0)
        m_counts->erase(found);
}

void TransactionViews::applyPending() const
{
    for (const Change &change : m_pending)
        apply(change);
    m_pending.clear();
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
            // The list is sorted by `newer`, so the binary search narrows it to records of the
            // same time, and full equality then picks the old one. If it is absent, the list stays
            // as it is.
            const auto [first, last] = std::equal_range(view->cbegin(), view->cend(), *before, newer);
            const auto at = std::find(first, last, *before);
            if (at != last)
                view->replace(at - view->cbegin(), *after);
        }
    } else {
        if (wasLive) {
            for (QList<Transaction> *view : viewsOf(before->walletId()))
                remove(*view, *before);
        }
        if (isLive) {
            for (QList<Transaction> *view : viewsOf(after->walletId()))
                insert(*view, *after);
        }
    }
    if (wasLive) {
        if (const auto index = m_frequentByWallet.find(before->walletId()); index != m_frequentByWallet.end())
            index->remove(*before);
    }
    if (isLive) {
        if (const auto index = m_frequentByWallet.find(after->walletId()); index != m_frequentByWallet.end())
            index->insert(*after);
    }
    // This comes last because applyToPayees reads the new record's place in m_all. Payee lists
    // exist only while m_all does.
    if (m_byPayee)
        applyToPayees(change);
}

void TransactionViews::applyToPayees(const Change &change) const
{
    const auto payeeOf = [](const std::optional<Transaction> &record) -> const QString * {
        if (!record || record->deleted() || record->merchantKey().isEmpty())
            return nullptr;
        return &record->merchantKey();
    };
    if (const QString *key = payeeOf(change.before)) {
        const auto found = m_byPayee->find(*key);
        if (found != m_byPayee->end()) {
            remove(*found, *change.before);
            // An emptied list is erased so that byPayee() returns only payees with live records.
            if (found->isEmpty())
                m_byPayee->erase(found);
        }
        m_relearn.insert(*key);
    }
    if (const QString *key = payeeOf(change.after)) {
        // Among records of the same time, the payee's list keeps the order
        // of the list of all wallets, where the record has just been placed:
        // it goes after as many of the payee's records as precede it there.
        const Transaction &record = *change.after;
        const auto [first, last] = std::equal_range(m_all->cbegin(), m_all->cend(), record, newer);
        const auto place = std::find(first, last, record);
        // If m_all holds x, y, r at one time, r being the new record and only x sharing its payee,
        // `ahead` is 1. With three newer records in the payee's list, r goes in at 3 + 1 = 4,
        // right after x.
        const auto ahead
            = std::count_if(first, place, [&](const Transaction &other) { return other.merchantKey() == *key; });
        QList<Transaction> &list = (*m_byPayee)[*key];
        const auto sameTime = std::lower_bound(list.cbegin(), list.cend(), record, newer);
        list.insert(sameTime - list.cbegin() + ahead, record);
        m_relearn.insert(*key);
    }
}

void TransactionViews::remove(QList<Transaction> &view, const Transaction &record)
{
    const auto [first, last] = std::equal_range(view.cbegin(), view.cend(), record, newer);
    const auto at = std::find(first, last, record);
    if (at != last)
        view.removeAt(at - view.cbegin());
}

void TransactionViews::insert(QList<Transaction> &view, const Transaction &record)
{
    // The upper bound lies past all records of the same time, so a late arrival follows them; a
    // lower bound would put it ahead of them.
    const auto at = std::upper_bound(view.cbegin(), view.cend(), record, newer);
    view.insert(at - view.cbegin(), record);
}

QList<QList<Transaction> *> TransactionViews::viewsOf(const QString &walletId) const
{
    // The pointers reach into m_all and m_byWallet, so they must be used before either is rebuilt,
    // dropped or given another wallet.
    QList<QList<Transaction> *> views;
    if (m_all)
        views.append(&*m_all);
    if (const auto found = m_byWallet.find(walletId); found != m_byWallet.end())
        views.append(&*found);
    return views;
}

} // namespace tallyn
