#pragma once

#include "core/instant.h"
#include "core/json/json.h"
#include "features/finance/transaction_type.h"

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

// An expense, income or refund in one wallet.
class Transaction {
public:
    Transaction(QString id, QString walletId, TransactionType type, qint64 amountMinor, QString currency,
        QString categoryId, QString merchant, Instant occurredAt, QString note = {},
        std::optional<Instant> createdAt = std::nullopt, std::optional<Instant> updatedAt = std::nullopt,
        bool deleted = false);

    const QString &id() const { return m_id; }
    const QString &walletId() const { return m_walletId; }
    TransactionType type() const { return m_type; }
    // Minor units, positive: the type tells the direction.
    qint64 amountMinor() const { return m_amountMinor; }
    const QString &currency() const { return m_currency; }
    // May name no category of the table; Categories::byId shows it as "other".
    const QString &categoryId() const { return m_categoryId; }
    // Merchant, payee or payer; may be empty.
    const QString &merchant() const { return m_merchant; }
    Instant occurredAt() const { return m_occurredAt; }
    const QString &note() const { return m_note; }
    const std::optional<Instant> &createdAt() const { return m_createdAt; }
    const std::optional<Instant> &updatedAt() const { return m_updatedAt; }
    bool deleted() const { return m_deleted; }

    // Always stamped with the given time; the id, wallet and creation time are kept.
    Transaction copyWith(Instant updatedAt, const TransactionChanges &changes = {}) const;

    JsonObject toJson() const;
    // Throws JsonError on a missing required key, a value of the wrong kind,
    // an unknown type name or an unreadable time. Retired category
    // identifiers are mapped to their successors.
    static Transaction fromJson(const JsonObject &json);

    friend bool operator==(const Transaction &, const Transaction &) = default;

private:
    QString m_id;
    QString m_walletId;
    TransactionType m_type;
    qint64 m_amountMinor;
    QString m_currency;
    QString m_categoryId;
    QString m_merchant;
    Instant m_occurredAt;
    QString m_note;
    std::optional<Instant> m_createdAt;
    std::optional<Instant> m_updatedAt;
    bool m_deleted;
};

} // namespace tallyn
