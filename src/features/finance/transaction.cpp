/*
 * Builds ledger records, copies them with changes and turns them into JSON and back. A record has
 * no setters, so an edit, a deletion included, is a new record made by copyWith with a new update
 * time. Reading, copying and direct creation all go through the one constructor.
 */
#include "features/finance/transaction.h"

#include "features/finance/category.h"
#include "features/finance/record_json.h"

namespace tallyn {

namespace {

// Both a missing and an unknown name end in a JsonError; no type is assumed in their place.
TransactionType readType(const JsonObject &json)
{
    const QString name = json.requiredString(u"type");
    const auto type = transactionTypeFromName(name);
    if (!type)
        throw JsonError(QStringLiteral("\"type\" is no transaction type: %1").arg(name));
    return *type;
}

} // namespace

// Stores the values as given, so a positive amount is up to the caller.
Transaction::Transaction(QString id, QString walletId, TransactionType type, qint64 amountMinor, QString currency,
    QString categoryId, QString merchant, Instant occurredAt, QString note, std::optional<Instant> createdAt,
    std::optional<Instant> updatedAt, bool deleted)
    : m_id(std::move(id)),
      m_walletId(std::move(walletId)),
      m_type(type),
      m_amountMinor(amountMinor),
      m_currency(std::move(currency)),
      m_categoryId(std::move(categoryId)),
      m_merchant(std::move(merchant)),
      m_occurredAt(occurredAt),
      m_note(std::move(note)),
      m_createdAt(createdAt),
      m_updatedAt(updatedAt),
      m_deleted(deleted)
{
}

// A field set to an empty text or to false still replaces the old value: deleted = false restores
// a record, and an empty note clears it.
Transaction Transaction::copyWith(Instant updatedAt, const TransactionChanges &changes) const
{
    return Transaction(m_id, m_walletId, changes.type.value_or(m_type), changes.amountMinor.value_or(m_amountMinor),
        changes.currency.value_or(m_currency), changes.categoryId.value_or(m_categoryId),
        changes.merchant.value_or(m_merchant), changes.occurredAt.value_or(m_occurredAt), changes.note.value_or(m_note),
        m_createdAt, updatedAt, changes.deleted.value_or(m_deleted));
}

// A missing creation time is written as null, but a missing update time as the time of the
// transaction. Such a record therefore reads back with an update time and no longer equals the one
// written.
JsonObject Transaction::toJson() const
{
    return JsonObject {
        {QStringLiteral("id"), m_id},
        {QStringLiteral("walletId"), m_walletId},
        {QStringLiteral("type"), transactionTypeName(m_type)},
        {QStringLiteral("amountMinor"), m_amountMinor},
        {QStringLiteral("currency"), m_currency},
        {QStringLiteral("categoryId"), m_categoryId},
        {QStringLiteral("merchant"), m_merchant},
        {QStringLiteral("occurredAt"), m_occurredAt.toIsoString()},
        {QStringLiteral("note"), m_note},
        {QStringLiteral("createdAt"), m_createdAt ? JsonValue(m_createdAt->toIsoString()) : JsonValue()},
        {QStringLiteral("updatedAt"), m_updatedAt.value_or(m_occurredAt).toIsoString()},
        {QStringLiteral("deleted"), m_deleted},
    };
}

// Note, creation time, update time and the deleted flag may be absent. The arguments are evaluated
// in no fixed order, so with several bad values any of their errors may be the one thrown.
Transaction Transaction::fromJson(const JsonObject &json)
{
    return Transaction(json.requiredString(u"id"), json.requiredString(u"walletId"), readType(json),
        json.requiredInteger(u"amountMinor"), json.requiredString(u"currency"),
        Categories::currentId(json.requiredString(u"categoryId")), json.requiredString(u"merchant"),
        recordjson::requiredTime(json, u"occurredAt"), json.optionalString(u"note"),
        recordjson::optionalTime(json, u"createdAt"), recordjson::optionalTime(json, u"updatedAt"),
        json.optionalBool(u"deleted"));
}

} // namespace tallyn
