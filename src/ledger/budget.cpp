/*
 * Implements a budget as a value that is copied with changes and goes to and from JSON. Its
 * identifier is computed from wallet, category and month, the three fields a copy always keeps, so
 * a changed copy is still the same budget. toJson and fromJson share their key names and must
 * change together.
 */
#include "ledger/budget.h"

#include "ledger/record_json.h"

namespace tallyn {

Budget::Budget(QString walletId, QString categoryId, qint64 monthlyLimitMinor, QString currency,
    std::optional<QString> month, std::optional<Instant> updatedAt, bool deleted)
    : m_walletId(std::move(walletId)),
      m_categoryId(std::move(categoryId)),
      m_monthlyLimitMinor(monthlyLimitMinor),
      m_currency(std::move(currency)),
      m_month(std::move(month)),
      m_updatedAt(updatedAt),
      m_deleted(deleted)
{
}

QString Budget::id() const
{
    // Wallet w1, category food and month 2025-03 give "w1:food:2025-03"; without the month it is
    // "w1:food", so an every-month budget and a one-month budget stay distinct.
    QString id = m_walletId + u':' + m_categoryId;
    if (m_month)
        id += u':' + *m_month;
    return id;
}

bool Budget::isTotal() const
{
    return m_categoryId == u"total";
}

QString Budget::monthKey(QDate date)
{
    // Padding with zeros keeps the width fixed: March 2025 is "2025-03", not "2025-3".
    return QStringLiteral("%1-%2").arg(date.year(), 4, 10, QLatin1Char('0')).arg(date.month(), 2, 10, QLatin1Char('0'));
}

Budget Budget::copyWith(const BudgetChanges &changes) const
{
    // The update time is optional in the budget too, so value_or does not fit: with neither set,
    // the copy has none.
    return Budget(m_walletId, m_categoryId, changes.monthlyLimitMinor.value_or(m_monthlyLimitMinor),
        changes.currency.value_or(m_currency), m_month, changes.updatedAt ? changes.updatedAt : m_updatedAt,
        changes.deleted.value_or(m_deleted));
}

JsonObject Budget::toJson() const
{
    JsonObject json {
        {QStringLiteral("id"), id()},
        {QStringLiteral("walletId"), m_walletId},
        {QStringLiteral("categoryId"), m_categoryId},
        {QStringLiteral("monthlyLimitMinor"), m_monthlyLimitMinor},
        {QStringLiteral("currency"), m_currency},
    };
    if (m_month)
        json.insert(QStringLiteral("month"), *m_month);
    // Without an update time the default Instant is written, so this key is present in either
    // case, unlike "month".
    json.insert(QStringLiteral("updatedAt"), m_updatedAt.value_or(Instant()).toIsoString());
    json.insert(QStringLiteral("deleted"), m_deleted);
    return json;
}

Budget Budget::fromJson(const JsonObject &json)
{
    std::optional<QString> month;
    if (json.hasValue(u"month"))
        month = json.requiredString(u"month");
    return Budget(json.requiredString(u"walletId"), json.requiredString(u"categoryId"),
        json.requiredInteger(u"monthlyLimitMinor"), json.requiredString(u"currency"), std::move(month),
        recordjson::optionalTime(json, u"updatedAt"), json.optionalBool(u"deleted"));
}

} // namespace tallyn
