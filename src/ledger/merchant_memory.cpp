/*
 * Learns which categories each payee's records were given and proposes the most used one. Payee
 * texts are reduced to keys, a Learner feeds the records oldest first into one Learned per key,
 * and suggest reads the counts back under the same reduction. The order matters because a
 * category's last use is simply overwritten and later decides ties.
 */
#include "ledger/merchant_memory.h"

#include "base/pattern.h"

#include <QRegularExpression>

#include <algorithm>
#include <utility>

namespace tallyn {

// "A&B Taxi #12-34" becomes "a b taxi 12 34" once its spaces are merged, then "a b taxi". Trimming
// comes before the last step, whose pattern must reach the end of the text. That pattern needs a
// space before the digits, so the payee "7890" keeps its number.
QString merchantKey(const QString &text)
{
    static const QRegularExpression foreign = pattern::compile(u"[^a-z0-9 ]");
    static const QRegularExpression spaces = pattern::compile(u"\\s+");
    static const QRegularExpression trailingNumbers = pattern::compile(u"(\\s+\\d+)+$");
    QString key = text.toLower();
    key.replace(foreign, QStringLiteral(" "));
    key.replace(spaces, QStringLiteral(" "));
    key = key.trimmed();
    key.replace(trailingNumbers, QString());
    return key;
}

bool merchantKeysMatch(const QString &a, const QString &b)
{
    return a.isEmpty() || b.isEmpty() || a.contains(b) || b.contains(a);
}

MerchantMemory MerchantMemory::from(std::span<const Transaction> transactions)
{
    // The records are learned oldest first, and in list order among equal
    // times. A list in time order (the store's newest first, or oldest
    // first) is learned in one pass. Any other list is put in that order
    // first.
    MerchantMemory memory;
    Payees &payees = *memory.m_learned;
    {
        Learner learner(payees);
        if (learner.learnOldestFirst(transactions))
            return memory;
    }
    // The pass that gave up may have learned some records, which would otherwise count twice. Its
    // Learner points into the payees, so it goes out of scope before they are cleared.
    payees.clear();
    {
        Learner learner(payees);
        if (learner.learnNewestFirst(transactions))
            return memory;
    }
    payees.clear();
    Learner again(payees);
    std::vector<std::pair<qint64, size_t>> order;
    order.reserve(transactions.size());
    for (size_t i = 0; i < transactions.size(); ++i)
        order.emplace_back(transactions[i].occurredAt().micros(), i);
    // Pairs compare by time, then by index, which keeps list order among equal times.
    std::sort(order.begin(), order.end());
    for (const auto &[occurred, index] : order)
        again.learn(transactions[index]);
    return memory;
}

void MerchantMemory::relearn(const QString &key, std::span<const Transaction> newestFirst)
{
    // Only the entry under the given key is taken over from this separate map. The list must be
    // newest first: learning stops at a record out of order, and the result is not checked.
    Payees relearned;
    Learner(relearned).learnNewestFirst(newestFirst);
    // Copies handed out keep the payees as they were.
    if (m_learned.use_count() > 1)
        m_learned = std::make_shared<Payees>(*m_learned);
    const auto found = relearned.find(key);
    if (found == relearned.end())
        m_learned->erase(key);
    else
        m_learned->insert_or_assign(key, std::move(found->second));
}

bool MerchantMemory::Learner::learnOldestFirst(std::span<const Transaction> transactions)
{
    for (size_t i = 0; i < transactions.size(); ++i) {
        if (i > 0 && transactions[i].occurredAt() < transactions[i - 1].occurredAt())
            return false;
        learn(transactions[i]);
    }
    return true;
}

bool MerchantMemory::Learner::learnNewestFirst(std::span<const Transaction> transactions)
{
    // Walks from the back in groups of equal time, each learned front to back. Times 5, 3, 3, 1
    // are learned as indexes 3, 1, 2, 0.
    for (size_t end = transactions.size(); end > 0;) {
        const Instant time = transactions[end - 1].occurredAt();
        size_t start = end - 1;
        while (start > 0 && transactions[start - 1].occurredAt() == time)
            --start;
        if (start > 0 && transactions[start - 1].occurredAt() < time)
            return false;
        for (size_t i = start; i < end; ++i)
            learn(transactions[i]);
        end = start;
    }
    return true;
}

void MerchantMemory::Learner::learn(const Transaction &transaction)
{
    // A blank payee has an empty key.
    const QString &key = transaction.merchantKey();
    if (transaction.deleted() || key.isEmpty())
        return;
    // Records of one payee share their key's text, so the place of what was
    // learned of it is found by that text's address first.
    Learned *&learned = m_byKeyText[key.constData()];
    // Different payee texts can give equal keys stored at different addresses; the lookup by key
    // then leads both to one Learned.
    if (!learned)
        learned = &m_payees[key];
    learned->add(transaction);
}

std::optional<MerchantSuggestion> MerchantMemory::suggest(const QString &merchant, TransactionType type) const
{
    const auto found = m_learned->find(merchantKey(merchant));
    if (found == m_learned->end())
        return std::nullopt;
    const Learned &learned = found->second;
    const bool income = type == TransactionType::income;
    std::optional<QString> best = learned.bestCategory(income);
    if (!best)
        return std::nullopt;
    // The count covers every category in the asked direction, not just the proposed one.
    return MerchantSuggestion {*best, learned.name().trimmed(), learned.count(income)};
}

void MerchantMemory::Learned::addUse(std::vector<Use> &uses, const QString &categoryId, Instant at)
{
    for (Use &use : uses) {
        if (use.categoryId.isSharedWith(categoryId) || use.categoryId == categoryId) {
            ++use.count;
            use.lastUsed = at;
            return;
        }
    }
    uses.push_back(Use {categoryId, 1, at});
}

void MerchantMemory::Learned::add(const Transaction &transaction)
{
    const bool income = transaction.type() == TransactionType::income;
    addUse(income ? m_incomeUses : m_expenseUses, transaction.categoryId(), transaction.occurredAt());
    // Among equal times, the record learned later gives the name.
    if (transaction.occurredAt() >= m_lastSeen) {
        m_lastSeen = transaction.occurredAt();
        if (!m_name.isSharedWith(transaction.merchant()))
            m_name = transaction.merchant();
    }
}

int MerchantMemory::Learned::count(bool income) const
{
    int total = 0;
    for (const Use &use : income ? m_incomeUses : m_expenseUses)
        total += use.count;
    return total;
}

std::optional<QString> MerchantMemory::Learned::bestCategory(bool income) const
{
    const Use *best = nullptr;
    for (const Use &use : income ? m_incomeUses : m_expenseUses) {
        // With A, B and C used 3 times each, last at 10, 12 and 12, B replaces A, and C does not
        // replace B.
        if (!best || use.count > best->count || (use.count == best->count && use.lastUsed > best->lastUsed))
            best = &use;
    }
    if (!best)
        return std::nullopt;
    return best->categoryId;
}

} // namespace tallyn
