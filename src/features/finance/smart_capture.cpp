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
    // Oldest first, and in list order among equal times: the order in which
    // the records are learned. A blank payee has an empty key.
    std::vector<std::pair<qint64, size_t>> order;
    order.reserve(transactions.size());
    for (size_t i = 0; i < transactions.size(); ++i) {
        const Transaction &transaction = transactions[i];
        if (!transaction.deleted() && !transaction.merchantKey().isEmpty())
            order.emplace_back(transaction.occurredAt().micros(), i);
    }
    // The store hands out its lists newest first: reversing them, and each
    // run of equal times back again, gives the order without a sort.
    const auto newerFirst = [](const auto &a, const auto &b) { return a.first > b.first; };
    if (std::is_sorted(order.begin(), order.end(), newerFirst)) {
        std::reverse(order.begin(), order.end());
        for (auto run = order.begin(); run != order.end();) {
            const auto end
                = std::find_if(run, order.end(), [&](const auto &entry) { return entry.first != run->first; });
            std::reverse(run, end);
            run = end;
        }
    } else {
        std::sort(order.begin(), order.end());
    }

    MerchantMemory memory;
    for (const auto &[occurred, index] : order) {
        const Transaction &transaction = transactions[index];
        memory.m_learned[transaction.merchantKey()].add(transaction);
    }
    return memory;
}

std::optional<MerchantSuggestion> MerchantMemory::suggest(const QString &merchant, TransactionType type) const
{
    const auto it = m_learned.constFind(merchantKey(merchant));
    if (it == m_learned.cend())
        return std::nullopt;
    const bool income = type == TransactionType::income;
    std::optional<QString> best = it->bestCategory(income);
    if (!best)
        return std::nullopt;
    return MerchantSuggestion {*best, it->name().trimmed(), it->count(income)};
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
