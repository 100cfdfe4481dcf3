#pragma once

#include "base/instant.h"
#include "base/json/json.h"

#include <QString>

#include <optional>

namespace tallyn {

// The values a copy of a wallet replaces; an empty field keeps the old value.
struct WalletChanges {
    std::optional<QString> name {};
    std::optional<QString> currency {};
    std::optional<qint64> color {};
    std::optional<bool> deleted {};
};

// A wallet: its transactions, budgets and goals share its currency.
class Wallet {
public:
    Wallet(QString id, QString name, QString currency, qint64 color, qint64 sortOrder,
        std::optional<Instant> updatedAt = std::nullopt, bool deleted = false);

    const QString &id() const { return m_id; }
    const QString &name() const { return m_name; }
    const QString &currency() const { return m_currency; }
    // Screens use it modulo 8 as an index into the wallet palette.
    qint64 color() const { return m_color; }
    qint64 sortOrder() const { return m_sortOrder; }
    // None on a wallet that was never stamped.
    const std::optional<Instant> &updatedAt() const { return m_updatedAt; }
    // A tombstone. The store keeps a wallet's for good, so that records
    // added to the wallet elsewhere and pulled later can be told to be gone.
    bool deleted() const { return m_deleted; }

    // Always stamped with the given time; the id and the sort order are kept.
    Wallet copyWith(Instant updatedAt, const WalletChanges &changes = {}) const;

    JsonObject toJson() const;
    // Throws JsonError on a missing required key, a value of the wrong kind
    // or an unreadable time.
    static Wallet fromJson(const JsonObject &json);

    friend bool operator==(const Wallet &, const Wallet &) = default;

private:
    QString m_id;
    QString m_name;
    QString m_currency;
    qint64 m_color;
    qint64 m_sortOrder;
    std::optional<Instant> m_updatedAt;
    bool m_deleted;
};

} // namespace tallyn
