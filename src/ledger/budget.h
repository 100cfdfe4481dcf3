#pragma once

#include "base/instant.h"
#include "base/json/json.h"

#include <QDate>
#include <QString>

#include <optional>

namespace tallyn {

// The values a copy of a budget replaces; an empty field keeps the old value
// (the update time included).
struct BudgetChanges {
    std::optional<QString> currency {};
    std::optional<bool> deleted {};
    std::optional<qint64> monthlyLimitMinor {};
    std::optional<Instant> updatedAt {};
};

// A monthly spending limit of a wallet, overall ("total") or for one
// category, for every month or for one month only.
class Budget {
public:
    Budget(QString walletId, QString categoryId, qint64 monthlyLimitMinor, QString currency,
        std::optional<QString> month = std::nullopt, std::optional<Instant> updatedAt = std::nullopt,
        bool deleted = false);

    const QString &walletId() const { return m_walletId; }
    // A category identifier, or "total" for the wallet's overall budget.
    const QString &categoryId() const { return m_categoryId; }
    qint64 monthlyLimitMinor() const { return m_monthlyLimitMinor; }
    const QString &currency() const { return m_currency; }
    // None: every month; otherwise the month key ("2025-03") of its one month.
    const std::optional<QString> &month() const { return m_month; }
    const std::optional<Instant> &updatedAt() const { return m_updatedAt; }
    bool deleted() const { return m_deleted; }

    // A budget has no stored identifier: two budgets of the same wallet,
    // category and month are the same budget.
    QString id() const;
    bool isTotal() const;
    // "YYYY-MM" of the date as given (a local date gives the local month).
    static QString monthKey(QDate date);

    // The wallet, category and month are always kept.
    Budget copyWith(const BudgetChanges &changes) const;

    JsonObject toJson() const;
    // Throws JsonError on a missing required key, a value of the wrong kind
    // or an unreadable time. The written "id" is derived and never read.
    static Budget fromJson(const JsonObject &json);

    friend bool operator==(const Budget &, const Budget &) = default;

private:
    QString m_walletId;
    QString m_categoryId;
    qint64 m_monthlyLimitMinor;
    QString m_currency;
    std::optional<QString> m_month;
    std::optional<Instant> m_updatedAt;
    bool m_deleted;
};

} // namespace tallyn
