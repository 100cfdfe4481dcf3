#pragma once

#include "base/instant.h"
#include "ledger/merchant_memory.h"
#include "ledger/transaction.h"
#include "ledger/transaction_type.h"

#include <QHash>
#include <QString>

#include <optional>
#include <span>
#include <vector>

namespace tallyn {

// The bank reference (UTR, RRN, transaction id ...) that a bank message
// carries, upper-cased; none when the text carries none.
std::optional<QString> referenceOf(const QString &text);

enum class DuplicateReason {
    reference, // a stored transaction's note holds the same bank reference
    sameMoment, // same amount, type, payee and local day
};

struct DuplicateMatch {
    Transaction match;
    DuplicateReason reason;
};

// The transactions that new ones are compared with, indexed once: a review
// of many messages searches the same list for every one. The notes are
// upper-cased once, and the transactions are found by amount.
class CaptureHistory {
public:
    explicit CaptureHistory(QList<Transaction> transactions);

    const QList<Transaction> &transactions() const { return m_transactions; }
    // The place of the first transaction from `from` on, in list order,
    // whose upper-cased note contains the text; -1 when none does.
    qsizetype nextNoteContaining(const QString &upperText, qsizetype from = 0) const;
    // The places of the transactions of that amount, in list order.
    std::span<const qsizetype> withAmount(qint64 amountMinor) const;

private:
    QList<Transaction> m_transactions;
    // Every note upper-cased, each followed by a U+0000, and where each one
    // starts.
    QString m_upperNotes;
    std::vector<qsizetype> m_noteStarts;
    QHash<qint64, std::vector<qsizetype>> m_byAmount;
};

// A transaction of the history that the new one may repeat: first any live
// one whose note holds the bank reference, else the first live one with the
// same amount and type, a matching payee and the same local day as `at`.
std::optional<DuplicateMatch> findDuplicate(qint64 amountMinor, const CaptureHistory &history, const QString &merchant,
    const std::optional<QString> &reference, TransactionType type, Instant at);

// The purchase that a refund gives money back for: the latest expense of the
// same amount with a matching payee from 30 days before `at` up to `until`
// (both included; `at` itself when none). A refund known only by its day
// passes that day's midnight and its last instant, so that a purchase earlier
// the same day counts.
std::optional<Transaction> findRefundOrigin(qint64 amountMinor, const CaptureHistory &history, const QString &merchant,
    Instant at, std::optional<Instant> until = std::nullopt);

} // namespace tallyn
