#pragma once

#include "base/instant.h"
#include "base/json/json.h"

#include <QDate>
#include <QString>

#include <optional>

namespace tallyn {

// The values a copy of a goal replaces; an empty field keeps the old value.
struct GoalChanges {
    std::optional<QString> name {};
    std::optional<qint64> targetMinor {};
    std::optional<qint64> savedMinor {};
    std::optional<QString> currency {};
    std::optional<QDate> targetDate {};
    // Removes the target date, whatever targetDate holds.
    bool clearTargetDate = false;
    std::optional<qint64> icon {};
    std::optional<Instant> updatedAt {};
    std::optional<bool> deleted {};
};

// A savings goal; its saved amount changes without any transaction.
class Goal {
public:
    Goal(QString id, QString walletId, QString name, qint64 targetMinor, qint64 savedMinor, QString currency,
        std::optional<QDate> targetDate = std::nullopt, qint64 icon = 0,
        std::optional<Instant> updatedAt = std::nullopt, bool deleted = false);

    const QString &id() const { return m_id; }
    const QString &walletId() const { return m_walletId; }
    const QString &name() const { return m_name; }
    qint64 targetMinor() const { return m_targetMinor; }
    qint64 savedMinor() const { return m_savedMinor; }
    const QString &currency() const { return m_currency; }
    // A local calendar date.
    const std::optional<QDate> &targetDate() const { return m_targetDate; }
    // The goal screens clamp it to their ten glyphs (0..9).
    qint64 icon() const { return m_icon; }
    const std::optional<Instant> &updatedAt() const { return m_updatedAt; }
    bool deleted() const { return m_deleted; }

    // Saved over target, clamped to 0..1; 0 for a target below 1.
    double progress() const;
    // Months from the local month of now to the target month, both counted,
    // at least 1; none without a target date.
    std::optional<qint64> monthsLeft(Instant now) const;
    // What is still missing spread over monthsLeft, rounded up to a whole
    // minor unit; none without a target date or once the target is reached.
    std::optional<qint64> monthlyNeeded(Instant now) const;

    // The id and the wallet are always kept.
    Goal copyWith(const GoalChanges &changes) const;

    JsonObject toJson() const;
    // Throws JsonError on a missing required key, a value of the wrong kind
    // or an unreadable time. An unreadable "targetDate" only gives no date.
    static Goal fromJson(const JsonObject &json);

    friend bool operator==(const Goal &, const Goal &) = default;

private:
    QString m_id;
    QString m_walletId;
    QString m_name;
    qint64 m_targetMinor;
    qint64 m_savedMinor;
    QString m_currency;
    std::optional<QDate> m_targetDate;
    qint64 m_icon;
    std::optional<Instant> m_updatedAt;
    bool m_deleted;
};

} // namespace tallyn
