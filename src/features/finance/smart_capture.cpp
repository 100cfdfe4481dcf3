/*
 * Compares a newly captured payment with the ledger: whether it is already recorded, which expense
 * a refund belongs to, and which category its payee usually gets. Payee texts are reduced to keys
 * so that spelling variants meet. CaptureHistory indexes the records by amount and by note text,
 * and the two find functions narrow their candidates through it. MerchantMemory is learned from
 * the records oldest first, since later records overwrite the last use and the name, and is then
 * asked for suggestions.
 */
#include "features/finance/smart_capture.h"

#include "core/pattern.h"
#include "features/finance/period_range.h"

#include <QRegularExpression>

#include <algorithm>
#include <utility>

namespace tallyn {

namespace {

// The cast comes first so that the whole product is computed in 64 bits; 2,592,000 seconds in
// micros do not fit 32.
constexpr qint64 refundWindowMicros = qint64(30) * 86'400 * 1'000'000;

} // namespace

// Reduces a payee text to lower-case a-z, digits and single spaces, without number groups at the
// end: "BIG-Mart #102 55" becomes "big mart 102 55" and then "big mart". A text that is one number
// keeps it, as only numbers after a space are cut. A text with none of these characters gives an
// empty key.
QString merchantKey(const QString &text)
{
    static const QRegularExpression foreign = pattern::compile(u"[^a-z0-9 ]");
    static const QRegularExpression spaces = pattern::compile(u"\\s+");
    static const QRegularExpression trailingNumbers = pattern::compile(u"(\\s+\\d+)+$");
    QString key = text.toLower();
    key.replace(foreign, QStringLiteral(" "));
    key.replace(spaces, QStringLiteral(" "));
    // Trimmed before the numbers are cut: a space left at the end would keep the pattern from
    // reaching them.
    key = key.trimmed();
    key.replace(trailingNumbers, QString());
    return key;
}

// An empty key matches any other, so an unknown payee rules nothing out. Otherwise one key must
// contain the other, as "big mart" does "mart".
bool merchantKeysMatch(const QString &a, const QString &b)
{
    return a.isEmpty() || b.isEmpty() || a.contains(b) || b.contains(a);
}

// Finds the first payment reference: at least 8 letters or digits after a label such as "ref no"
// or "utr" (group 1), or at least 8 digits after "upi/" or "upi:" (group 2). "UPI Ref No:
// 40123abc9" gives "40123ABC9"; upper case is what the note search expects.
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

// Joins the upper-case notes into one text, each closed by a null character, so that one search
// covers them all. Notes "ab" and "c" give starts 0 and 3. The starts are taken from the joined
// text because upper-casing can change a note's length.
CaptureHistory::CaptureHistory(QList<Transaction> transactions) : m_transactions(std::move(transactions))
{
    m_noteStarts.reserve(size_t(m_transactions.size()));
    for (qsizetype i = 0; i < m_transactions.size(); ++i) {
        const Transaction &transaction = m_transactions[i];
        m_noteStarts.push_back(m_upperNotes.size());
        m_upperNotes += transaction.note().toUpper();
        m_upperNotes += QChar(0);
        m_byAmount[transaction.amountMinor()].push_back(i);
    }
}

// Returns the index of the first record at or after from whose note holds the text, which must
// already be upper case, or -1. A from past the last record also gives -1, which lets callers loop
// with i + 1.
qsizetype CaptureHistory::nextNoteContaining(const QString &upperText, qsizetype from) const
{
    const qsizetype count = m_transactions.size();
    if (from < 0 || from >= count)
        return -1;
    if (upperText.contains(QChar(0))) {
        // It could run across the end of a note: each note on its own.
        for (qsizetype i = from; i < count; ++i) {
            const qsizetype end = i + 1 < count ? m_noteStarts[size_t(i + 1)] : m_upperNotes.size();
            const QStringView note
                = QStringView(m_upperNotes).sliced(m_noteStarts[size_t(i)], end - 1 - m_noteStarts[size_t(i)]);
            if (note.contains(upperText))
                return i;
        }
        return -1;
    }
    const qsizetype found = m_upperNotes.indexOf(upperText, m_noteStarts[size_t(from)]);
    if (found < 0)
        return -1;
    // The note is the last one starting at or before the hit. With starts 0 and 3, a hit at 1 is
    // in note 0 and a hit at 3 in note 1.
    const auto start = std::upper_bound(m_noteStarts.begin(), m_noteStarts.end(), found);
    return qsizetype(start - m_noteStarts.begin()) - 1;
}

// The indices ascend, in list order. The span points into this history and must not outlive it.
std::span<const qsizetype> CaptureHistory::withAmount(qint64 amountMinor) const
{
    const auto found = m_byAmount.constFind(amountMinor);
    if (found == m_byAmount.cend())
        return {};
    return *found;
}

// A shared reference decides alone, whatever the amount, type or day. Without such a match, the
// first live record of the same amount, type and local day with a matching payee counts.
std::optional<DuplicateMatch> findDuplicate(qint64 amountMinor, const CaptureHistory &history, const QString &merchant,
    const std::optional<QString> &reference, TransactionType type, Instant at)
{
    const QList<Transaction> &transactions = history.transactions();
    if (reference) {
        // The first note that holds it may be a deleted record's.
        for (qsizetype i = history.nextNoteContaining(*reference); i >= 0;
             i = history.nextNoteContaining(*reference, i + 1)) {
            if (!transactions[i].deleted())
                return DuplicateMatch {transactions[i], DuplicateReason::reference};
        }
    }
    const QDate day = at.toLocal().date();
    const PeriodRange sameDay = PeriodRange::days(day, day);
    const QString key = merchantKey(merchant);
    for (const qsizetype index : history.withAmount(amountMinor)) {
        const Transaction &transaction = transactions[index];
        if (transaction.deleted() || transaction.type() != type)
            continue;
        if (!sameDay.contains(transaction.occurredAt()))
            continue;
        if (merchantKeysMatch(key, transaction.merchantKey()))
            return DuplicateMatch {transaction, DuplicateReason::sameMoment};
    }
    return std::nullopt;
}

// Picks the latest matching expense of the same amount, from 30 days before the refund up to the
// later of at and until; an until before at changes nothing. Among equal times the first in the
// list stays.
std::optional<Transaction> findRefundOrigin(qint64 amountMinor, const CaptureHistory &history, const QString &merchant,
    Instant at, std::optional<Instant> until)
{
    const QString key = merchantKey(merchant);
    const qint64 earliest = at.micros() - refundWindowMicros;
    const qint64 latest = std::max(at, until.value_or(at)).micros();
    const Transaction *best = nullptr;
    for (const qsizetype index : history.withAmount(amountMinor)) {
        const Transaction &transaction = history.transactions()[index];
        if (transaction.deleted() || transaction.type() != TransactionType::expense)
            continue;
        const qint64 occurred = transaction.occurredAt().micros();
        if (occurred < earliest || occurred > latest)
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
    std::sort(order.begin(), order.end());
    for (const auto &[occurred, index] : order)
        again.learn(transactions[index]);
    return memory;
}

// Replaces what is known of one payee. The list must be newest first, as the result of the pass is
// not looked at; other payees in it are ignored. Without a live record of the key, its entry goes.
void MerchantMemory::relearn(const QString &key, std::span<const Transaction> newestFirst)
{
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

// Learns while it checks, so a false return leaves the earlier records learned.
bool MerchantMemory::Learner::learnOldestFirst(std::span<const Transaction> transactions)
{
    for (size_t i = 0; i < transactions.size(); ++i) {
        if (i > 0 && transactions[i].occurredAt() < transactions[i - 1].occurredAt())
            return false;
        learn(transactions[i]);
    }
    return true;
}

// Walks back from the end in runs of equal time, each run learned forwards: times 5, 3, 3, 1 are
// learned as indices 3, 1, 2, 0. As above, false leaves a part learned.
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
        learned = &m_payees[key];
    learned->add(transaction);
}

// Looks the key up exactly, not by containment. Refunds share the expense side, and the count
// covers all categories of the side, not just the suggested one.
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
    return MerchantSuggestion {*best, learned.name().trimmed(), learned.count(income)};
}

// Sets the last use without comparing times, which is right only when records arrive oldest first.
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
    // With >=, the later learned of two records of equal time gives the name.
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

// The most used category wins, and on equal counts the one used last: 3 uses each go to the more
// recent.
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
