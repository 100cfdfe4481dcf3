/*
 * Pulls a bank reference out of message text and compares a new transaction with an indexed
 * history, to find one it may repeat or the expense it refunds. CaptureHistory builds its indexes
 * once; both finders then fetch candidates by amount, so they look at those entries instead of the
 * whole list, and findDuplicate first searches the joined notes for the reference. Positions in
 * the history's list tie the indexes together, and deleted records are skipped by the finders, not
 * by the index.
 */
#include "analytics/smart_capture.h"

#include "analytics/period_range.h"
#include "base/pattern.h"

#include <QRegularExpression>

#include <algorithm>
#include <utility>

namespace tallyn {

namespace {

constexpr qint64 refundWindowMicros = qint64(30) * 86'400 * 1'000'000;

} // namespace

std::optional<QString> referenceOf(const QString &text)
{
    // Group 1 takes eight or more letters or digits after a keyword, group 2 eight or more digits
    // after "upi/" or "upi:". "Ref no: abc12345678" gives ABC12345678 through group 1;
    // "UPI/123456789012" gives its digits through group 2.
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

CaptureHistory::CaptureHistory(QList<Transaction> transactions) : m_transactions(std::move(transactions))
{
    m_noteStarts.reserve(size_t(m_transactions.size()));
    for (qsizetype i = 0; i < m_transactions.size(); ++i) {
        const Transaction &transaction = m_transactions[i];
        m_noteStarts.push_back(m_upperNotes.size());
        m_upperNotes += transaction.note().toUpper();
        // The separator keeps a text without U+0000 from matching across two notes, and gives even
        // an empty note a start of its own.
        m_upperNotes += QChar(0);
        m_byAmount[transaction.amountMinor()].push_back(i);
    }
}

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
    // The note holding the hit is the last one starting at or before it. With notes AB and C the
    // starts are 0 and 3; a hit at 3 makes upper_bound return the end, index 2, and so place 1.
    const auto start = std::upper_bound(m_noteStarts.begin(), m_noteStarts.end(), found);
    return qsizetype(start - m_noteStarts.begin()) - 1;
}

std::span<const qsizetype> CaptureHistory::withAmount(qint64 amountMinor) const
{
    const auto found = m_byAmount.constFind(amountMinor);
    if (found == m_byAmount.cend())
        return {};
    // The span views the vector stored in the hash, so it is usable only while this history lives.
    return *found;
}

std::optional<DuplicateMatch> findDuplicate(qint64 amountMinor, const CaptureHistory &history, const QString &merchant,
    const std::optional<QString> &reference, TransactionType type, Instant at)
{
    const QList<Transaction> &transactions = history.transactions();
    if (reference) {
        // The first note that holds it may be a deleted record's.
        for (qsizetype i = history.nextNoteContaining(*reference); i >= 0;
             i = history.nextNoteContaining(*reference, i + 1)) {
            // A reference hit counts whatever its amount, type or day.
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

std::optional<Transaction> findRefundOrigin(qint64 amountMinor, const CaptureHistory &history, const QString &merchant,
    Instant at, std::optional<Instant> until)
{
    const QString key = merchantKey(merchant);
    const qint64 earliest = at.micros() - refundWindowMicros;
    // An `until` before `at` is raised to `at`, so the window cannot end early.
    const qint64 latest = std::max(at, until.value_or(at)).micros();
    const Transaction *best = nullptr;
    for (const qsizetype index : history.withAmount(amountMinor)) {
        const Transaction &transaction = history.transactions()[index];
        if (transaction.deleted() || transaction.type() != TransactionType::expense)
            continue;
        const qint64 occurred = transaction.occurredAt().micros();
        if (occurred < earliest || occurred > latest)
            continue;
        // Of two at the same instant, the earlier in the list stays.
        if (best && transaction.occurredAt() <= best->occurredAt())
            continue;
        if (merchantKeysMatch(key, transaction.merchantKey()))
            best = &transaction;
    }
    if (!best)
        return std::nullopt;
    return *best;
}

} // namespace tallyn
