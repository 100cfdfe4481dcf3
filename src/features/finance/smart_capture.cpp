#include "features/finance/smart_capture.h"

#include "core/pattern.h"
#include "features/finance/period_range.h"

#include <QRegularExpression>

#include <algorithm>

namespace tallyn {

namespace {

constexpr qint64 refundWindowMicros = qint64(30) * 86'400 * 1'000'000;

} // namespace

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

std::optional<QString> referenceOf(const QString &text)
{
    static const QRegularExpression reference = pattern::compile(
        u"(?:upi\\s*)?(?:ref(?:erence)?\\.?(?:\\s*(?:no|number|id|#))?\\.?|utr(?:\\s*no)?\\.?|rrn|"
        u"txn(?:\\s*(?:id|no))?\\.?|transaction\\s*(?:id|no))[\\s.:#\\-]*([A-Za-z0-9]{8,})|upi[/:]\\s*(\\d{8,})",
        pattern::Flag::IgnoreCase);
    const QRegularExpressionMatch match = reference.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QString first = match.captured(1);
    return (first.isEmpty() ? match.captured(2) : first).toUpper();
}

std::optional<DuplicateMatch> findDuplicate(qint64 amountMinor, std::span<const Transaction> transactions,
    const QString &merchant, const std::optional<QString> &reference, TransactionType type, Instant at)
{
    if (reference) {
        for (const Transaction &transaction : transactions) {
            if (!transaction.deleted() && transaction.note().toUpper().contains(*reference))
                return DuplicateMatch {transaction, DuplicateReason::reference};
        }
    }
    const QDate day = at.toLocal().date();
    const PeriodRange sameDay = PeriodRange::days(day, day);
    const QString key = merchantKey(merchant);
    for (const Transaction &transaction : transactions) {
        if (transaction.deleted() || transaction.amountMinor() != amountMinor || transaction.type() != type)
            continue;
        if (!sameDay.contains(transaction.occurredAt()))
            continue;
        if (merchantKeysMatch(key, transaction.merchantKey()))
            return DuplicateMatch {transaction, DuplicateReason::sameMoment};
    }
    return std::nullopt;
}

std::optional<Transaction> findRefundOrigin(
    qint64 amountMinor, std::span<const Transaction> transactions, const QString &merchant, Instant at)
{
    const QString key = merchantKey(merchant);
    const Transaction *best = nullptr;
    for (const Transaction &transaction : transactions) {
        if (transaction.deleted() || transaction.type() != TransactionType::expense
            || transaction.amountMinor() != amountMinor)
            continue;
        const qint64 before = at.micros() - transaction.occurredAt().micros();
        if (before < 0 || before > refundWindowMicros)
            continue;
        if (best && transaction.occurredAt() <= best->occurredAt())
            continue;
        if (merchantKeysMatch(key, transaction.merchantKey()))
            best = &transaction;
    }
    if (!best)
        return std::nullopt;
    return *best;
}

MerchantMemory MerchantMemory::from(std::span<const Transaction> transactions)
{
    // The records are learned oldest first, and in list order among equal
    // times. The store hands out its lists newest first: such a list is
    // learned from its end, each run of equal times in list order, in one
    // pass. Any other list is put in that order first.
    MerchantMemory memory;
    Learner learner(memory);
    if (learner.learnNewestFirst(transactions))
        return memory;
    memory.m_learned.clear();
    Learner again(memory);
    std::vector<std::pair<qint64, size_t>> order;
    order.reserve(transactions.size());
    for (size_t i = 0; i < transactions.size(); ++i)
        order.emplace_back(transactions[i].occurredAt().micros(), i);
    std::sort(order.begin(), order.end());
    for (const auto &[occurred, index] : order)
        again.learn(transactions[index]);
    return memory;
}

bool MerchantMemory::Learner::learnNewestFirst(std::span<const Transaction> transactions)
{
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
    if (!learned)
        learned = &m_memory.m_learned[key];
    learned->add(transaction);
}

std::optional<MerchantSuggestion> MerchantMemory::suggest(const QString &merchant, TransactionType type) const
{
    const auto found = m_learned.find(merchantKey(merchant));
    if (found == m_learned.end())
        return std::nullopt;
    const Learned &learned = found->second;
    const bool income = type == TransactionType::income;
    std::optional<QString> best = learned.bestCategory(income);
    if (!best)
        return std::nullopt;
    return MerchantSuggestion {*best, learned.name().trimmed(), learned.count(income)};
}

void MerchantMemory::Learned::addUse(std::vector<Use> &uses, const QString &categoryId, Instant at)
{
    for (Use &use : uses) {
        if (use.categoryId == categoryId) {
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
        if (!best || use.count > best->count || (use.count == best->count && use.lastUsed > best->lastUsed))
            best = &use;
    }
    if (!best)
        return std::nullopt;
    return best->categoryId;
}

} // namespace tallyn
