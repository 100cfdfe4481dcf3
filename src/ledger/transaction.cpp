/*
 * Builds, edits, compares and serialises transactions, whose fields sit in a Data block that
 * records can share. Editing makes a new block instead of changing the old one. The payee key is
 * derived from the payee text through a cache per thread, so equal payees usually share one key
 * text, which MerchantMemory uses to find them by address.
 */
#include "ledger/transaction.h"

#include "ledger/category.h"
#include "ledger/merchant_memory.h"
#include "ledger/record_json.h"

#include <QHash>

namespace tallyn {

namespace {

TransactionType readType(const JsonObject &json)
{
    const QString name = json.requiredString(u"type");
    const auto type = transactionTypeFromName(name);
    if (!type)
        throw JsonError(QStringLiteral("\"type\" is no transaction type: %1").arg(name));
    return *type;
}

// The payee key of each payee text, worked out once per thread: a ledger
// repeats a few hundred payees over its thousands of records, and the key
// takes several pattern replacements.
class PayeeKeys {
public:
    QString of(const QString &merchant)
    {
        if (const auto found = m_keys.constFind(merchant); found != m_keys.cend())
            return *found;
        // Free text in bulk (a pull of notes as payees) must not grow it without end.
        if (m_keys.size() >= maxKeys)
            m_keys.clear();
        // The returned string shares its text with the cached one. Clearing the cache drops only
        // its own references: records keep their keys, and a payee seen again gets a new text with
        // equal content.
        return *m_keys.insert(merchant, merchantKey(merchant));
    }

private:
    static constexpr qsizetype maxKeys = 8192;
    QHash<QString, QString> m_keys;
};

PayeeKeys &payeeKeys()
{
    // One cache per thread needs no lock, at the price of separate key texts for the same payee on
    // different threads.
    thread_local PayeeKeys keys;
    return keys;
}

} // namespace

Transaction::Transaction(QString id, QString walletId, TransactionType type, qint64 amountMinor, QString currency,
    QString categoryId, QString merchant, Instant occurredAt, QString note, std::optional<Instant> createdAt,
    std::optional<Instant> updatedAt, bool deleted)
{
    auto *data = new Data;
    data->id = std::move(id);
    data->walletId = std::move(walletId);
    data->type = type;
    data->amountMinor = amountMinor;
    data->currency = std::move(currency);
    data->categoryId = std::move(categoryId);
    // The key has to be taken before the next line moves the payee text away.
    data->merchantKey = payeeKeys().of(merchant);
    data->merchant = std::move(merchant);
    data->occurredAt = occurredAt;
    data->note = std::move(note);
    data->createdAt = createdAt;
    data->updatedAt = updatedAt;
    data->deleted = deleted;
    d.reset(data);
}

// The identifier, wallet and creation time cannot be changed here. The update time is replaced
// even when no change is given.
Transaction Transaction::copyWith(Instant updatedAt, const TransactionChanges &changes) const
{
    auto *data = new Data(*d);
    data->type = changes.type.value_or(d->type);
    data->amountMinor = changes.amountMinor.value_or(d->amountMinor);
    if (changes.currency)
        data->currency = *changes.currency;
    if (changes.categoryId)
        data->categoryId = *changes.categoryId;
    // An unchanged payee keeps its key text and skips the lookup; a changed one needs both fields
    // set together, or the key would belong to the old payee.
    if (changes.merchant && *changes.merchant != d->merchant) {
        data->merchant = *changes.merchant;
        data->merchantKey = payeeKeys().of(data->merchant);
    }
    data->occurredAt = changes.occurredAt.value_or(d->occurredAt);
    if (changes.note)
        data->note = *changes.note;
    data->updatedAt = updatedAt;
    data->deleted = changes.deleted.value_or(d->deleted);
    return Transaction(data);
}

bool operator==(const Transaction &a, const Transaction &b)
{
    // Records sharing one block are equal without a look at the fields. The payee key is left out
    // below because it follows from the payee.
    if (a.d == b.d)
        return true;
    const Transaction::Data &x = *a.d;
    const Transaction::Data &y = *b.d;
    return x.id == y.id && x.walletId == y.walletId && x.type == y.type && x.amountMinor == y.amountMinor
        && x.currency == y.currency && x.categoryId == y.categoryId && x.merchant == y.merchant
        && x.occurredAt == y.occurredAt && x.note == y.note && x.createdAt == y.createdAt && x.updatedAt == y.updatedAt
        && x.deleted == y.deleted;
}

// A record without an update time is written with the time it occurred, so it reads back with one
// set and no longer equals the original. A missing creation time is written as null and stays
// missing. The payee key is not stored, as the constructor works it out again.
JsonObject Transaction::toJson() const
{
    return JsonObject {
        {QStringLiteral("id"), d->id},
        {QStringLiteral("walletId"), d->walletId},
        {QStringLiteral("type"), transactionTypeName(d->type)},
        {QStringLiteral("amountMinor"), d->amountMinor},
        {QStringLiteral("currency"), d->currency},
        {QStringLiteral("categoryId"), d->categoryId},
        {QStringLiteral("merchant"), d->merchant},
        {QStringLiteral("occurredAt"), d->occurredAt.toIsoString()},
        {QStringLiteral("note"), d->note},
        {QStringLiteral("createdAt"), d->createdAt ? JsonValue(d->createdAt->toIsoString()) : JsonValue()},
        {QStringLiteral("updatedAt"), d->updatedAt.value_or(d->occurredAt).toIsoString()},
        {QStringLiteral("deleted"), d->deleted},
    };
}

Transaction Transaction::fromJson(const JsonObject &json)
{
    // C++ leaves the order of these arguments open, so with several bad fields it is not fixed
    // which error is thrown.
    return Transaction(json.requiredString(u"id"), json.requiredString(u"walletId"), readType(json),
        json.requiredInteger(u"amountMinor"), json.requiredString(u"currency"),
        Categories::currentId(json.requiredString(u"categoryId")), json.requiredString(u"merchant"),
        recordjson::requiredTime(json, u"occurredAt"), json.optionalString(u"note"),
        recordjson::optionalTime(json, u"createdAt"), recordjson::optionalTime(json, u"updatedAt"),
        json.optionalBool(u"deleted"));
}

} // namespace tallyn
