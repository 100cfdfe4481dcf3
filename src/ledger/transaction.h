#pragma once

#include "base/instant.h"
#include "base/json/json.h"
#include "ledger/transaction_type.h"

#include <QSharedData>
#include <QString>

#include <optional>

namespace tallyn {

// The values a copy of a transaction replaces; an empty field keeps the old value.
struct TransactionChanges {
    std::optional<TransactionType> type {};
    std::optional<qint64> amountMinor {};
    std::optional<QString> currency {};
    std::optional<QString> categoryId {};
    std::optional<QString> merchant {};
    std::optional<Instant> occurredAt {};
    std::optional<QString> note {};
    std::optional<bool> deleted {};
};

// An expense, income or refund in one wallet. Immutable, and implicitly
// shared: a copy costs one reference, so lists of many thousands of records
// are cheap to copy, sort and hand around.
class Transaction {
public:
    Transaction(QString id, QString walletId, TransactionType type, qint64 amountMinor, QString currency,
        QString categoryId, QString merchant, Instant occurredAt, QString note = {},
        std::optional<Instant> createdAt = std::nullopt, std::optional<Instant> updatedAt = std::nullopt,
        bool deleted = false);

    const QString &id() const { return d->id; }
    const QString &walletId() const { return d->walletId; }
    TransactionType type() const { return d->type; }
    // Minor units, positive: the type tells the direction.
    qint64 amountMinor() const { return d->amountMinor; }
    const QString &currency() const { return d->currency; }
    // May name no category of the table; Categories::byId shows it as "other".
    const QString &categoryId() const { return d->categoryId; }
    // Merchant, payee or payer; may be empty.
    const QString &merchant() const { return d->merchant; }
    // The payee key of the merchant (see merchantKey in smart_capture.h),
    // worked out once for the record rather than by every analysis.
    const QString &merchantKey() const { return d->merchantKey; }
    Instant occurredAt() const { return d->occurredAt; }
    const QString &note() const { return d->note; }
    const std::optional<Instant> &createdAt() const { return d->createdAt; }
    const std::optional<Instant> &updatedAt() const { return d->updatedAt; }
    bool deleted() const { return d->deleted; }

    // Always stamped with the given time; the id, wallet and creation time are kept.
    Transaction copyWith(Instant updatedAt, const TransactionChanges &changes = {}) const;

    JsonObject toJson() const;
    // Throws JsonError on a missing required key, a value of the wrong kind,
    // an unknown type name or an unreadable time. Retired category
    // identifiers are mapped to their successors.
    static Transaction fromJson(const JsonObject &json);

    // Equal in every field; the same shared record is equal at once.
    friend bool operator==(const Transaction &a, const Transaction &b);

private:
    // The fields the analytics read on every record come first, so that
    // they share the first two cache lines.
    struct Data : QSharedData {
        TransactionType type;
        bool deleted;
        qint64 amountMinor;
        Instant occurredAt;
        QString walletId;
        QString currency;
        QString categoryId;
        QString merchantKey;
        QString merchant;
        QString id;
        QString note;
        std::optional<Instant> createdAt;
        std::optional<Instant> updatedAt;
    };

    explicit Transaction(Data *data) : d(data) { }

    QExplicitlySharedDataPointer<const Data> d;
};

} // namespace tallyn

Q_DECLARE_TYPEINFO(tallyn::Transaction, Q_RELOCATABLE_TYPE);
