/*
 * Builds wallets, makes changed copies of them and converts them to and from JSON. No setters are
 * involved: a change yields a new Wallet.
 */
#include "ledger/wallet.h"

#include "ledger/record_json.h"

namespace tallyn {

Wallet::Wallet(QString id, QString name, QString currency, qint64 color, qint64 sortOrder,
    std::optional<Instant> updatedAt, bool deleted)
    : m_id(std::move(id)),
      m_name(std::move(name)),
      m_currency(std::move(currency)),
      m_color(color),
      m_sortOrder(sortOrder),
      m_updatedAt(updatedAt),
      m_deleted(deleted)
{
}

Wallet Wallet::copyWith(Instant updatedAt, const WalletChanges &changes) const
{
    // An optional that holds false still counts as a change, so `deleted` set to false revives a
    // deleted wallet.
    return Wallet(m_id, changes.name.value_or(m_name), changes.currency.value_or(m_currency),
        changes.color.value_or(m_color), m_sortOrder, updatedAt, changes.deleted.value_or(m_deleted));
}

JsonObject Wallet::toJson() const
{
    // A missing update time is written as that of a default Instant, so the key is present in
    // every object.
    return JsonObject {
        {QStringLiteral("id"), m_id},
        {QStringLiteral("name"), m_name},
        {QStringLiteral("currency"), m_currency},
        {QStringLiteral("color"), m_color},
        {QStringLiteral("sortOrder"), m_sortOrder},
        {QStringLiteral("updatedAt"), m_updatedAt.value_or(Instant()).toIsoString()},
        {QStringLiteral("deleted"), m_deleted},
    };
}

Wallet Wallet::fromJson(const JsonObject &json)
{
    // Identifier, name and currency must be present; the remaining keys are read through the
    // optional accessors.
    return Wallet(json.requiredString(u"id"), json.requiredString(u"name"), json.requiredString(u"currency"),
        json.optionalInteger(u"color"), json.optionalInteger(u"sortOrder"),
        recordjson::optionalTime(json, u"updatedAt"), json.optionalBool(u"deleted"));
}

} // namespace tallyn
