/*
 * Checks one record sent by a client and gives back either its key, update time and wallet, or a
 * refusal with a reason. checkRecord() is the way in; it hands the record to check(), whose
 * helpers throw at the first field that fails. Both kinds of exception are caught there and become
 * refusals, so neither leaves through this path. The key is worked out separately from the checks,
 * which lets a refusal still name the record it is about.
 */
#include "record_check.h"

#include "base/instant.h"
#include "base/money/currencies.h"

#include <algorithm>

namespace tallyn::devserver {

namespace {

// Thrown for failures that have a reason code of their own, which reaches the caller unchanged.
// Failures thrown as JsonError get the "invalid_record: " prefix instead.
struct Refused {
    QString reason;
};

void requireCurrency(const JsonObject &record)
{
    const QString code = record.requiredString(u"currency");
    if (std::ranges::none_of(Currencies::all(), [&](const CurrencyInfo &currency) { return currency.code == code; }))
        throw Refused {QStringLiteral("unsupported_currency")};
}

void requireTime(const JsonObject &record, QStringView key)
{
    if (!Instant::parseIso(record.requiredString(key)))
        throw JsonError(QStringLiteral("\"%1\" must be a time").arg(key));
}

void optionalTime(const JsonObject &record, QStringView key)
{
    if (record.hasValue(key))
        requireTime(record, key);
}

// Tests the type by hand rather than through requiredString(), so that a value that is not a
// string gives the same invalid_updated_at as a string that is no time.
qint64 updatedAt(const JsonObject &record)
{
    const JsonValue &value = record[u"updatedAt"];
    const std::optional<Instant> time = value.isString() ? Instant::parseIso(value.toString()) : std::nullopt;
    if (!time)
        throw Refused {QStringLiteral("invalid_updated_at")};
    return time->micros();
}

// Must not throw on fields of the wrong type, because it also runs on records that have just
// failed their check. Budgets have no id of their own; their key is joined from their parts:
// wallet "w1", category "food" and month "2024-05" give "w1:food:2024-05", and a null month gives
// "w1:food".
std::optional<QString> readableKey(RecordKind kind, const JsonObject &record)
{
    if (kind != RecordKind::budget) {
        const JsonValue &id = record[u"id"];
        return id.isString() ? std::optional(id.toString()) : std::nullopt;
    }
    const JsonValue &walletId = record[u"walletId"];
    const JsonValue &categoryId = record[u"categoryId"];
    const JsonValue &month = record[u"month"];
    if (!walletId.isString() || !categoryId.isString() || !(month.isNull() || month.isString()))
        return std::nullopt;
    QString key = walletId.toString() + u':' + categoryId.toString();
    if (month.isString())
        key += u':' + month.toString();
    return key;
}

// The results of most calls are dropped, as they are made for the exception they throw on a bad
// field. The order decides which reason is reported when several fields are wrong.
CheckedRecord check(RecordKind kind, const JsonObject &record)
{
    switch (kind) {
    case RecordKind::wallet:
        record.requiredString(u"id");
        record.requiredString(u"name");
        requireCurrency(record);
        record.optionalInteger(u"color");
        record.optionalInteger(u"sortOrder");
        break;
    case RecordKind::transaction:
        record.requiredString(u"id");
        record.requiredString(u"walletId");
        if (const QString type = record.requiredString(u"type");
            type != u"expense" && type != u"income" && type != u"refund")
            throw Refused {QStringLiteral("invalid_type")};
        record.requiredInteger(u"amountMinor");
        requireCurrency(record);
        record.requiredString(u"categoryId");
        record.requiredString(u"merchant");
        requireTime(record, u"occurredAt");
        record.optionalString(u"note");
        optionalTime(record, u"createdAt");
        break;
    case RecordKind::budget:
        record.requiredString(u"walletId");
        record.requiredString(u"categoryId");
        record.requiredInteger(u"monthlyLimitMinor");
        requireCurrency(record);
        record.optionalString(u"month");
        break;
    case RecordKind::goal:
        record.requiredString(u"id");
        record.requiredString(u"walletId");
        record.requiredString(u"name");
        record.requiredInteger(u"targetMinor");
        record.optionalInteger(u"savedMinor");
        requireCurrency(record);
        // An unreadable target date reads as none; only its kind matters.
        record.optionalString(u"targetDate");
        record.optionalInteger(u"icon");
        break;
    }
    record.optionalBool(u"deleted");
    CheckedRecord checked;
    // Dereferenced without a test, so the switch must already have required every field that
    // readableKey() needs as a string. A new kind has to keep to this.
    checked.key = *readableKey(kind, record);
    // Comes after the field checks, so invalid_updated_at is reported only for a record that is
    // otherwise in order.
    checked.updatedAtMicros = updatedAt(record);
    // A wallet is identified by its own id, already in the key, and has no walletId field to read.
    if (kind != RecordKind::wallet)
        checked.walletId = record.requiredString(u"walletId");
    return checked;
}

} // namespace

QString recordKindName(RecordKind kind)
{
    switch (kind) {
    case RecordKind::wallet:
        return QStringLiteral("wallet");
    case RecordKind::transaction:
        return QStringLiteral("transaction");
    case RecordKind::budget:
        return QStringLiteral("budget");
    case RecordKind::goal:
        return QStringLiteral("goal");
    }
    Q_UNREACHABLE();
}

std::variant<CheckedRecord, RecordRefusal> checkRecord(RecordKind kind, const JsonValue &value)
{
    if (!value.isObject())
        return RecordRefusal {std::nullopt, QStringLiteral("not_an_object")};
    const JsonObject &record = value.toObject();
    try {
        return check(kind, record);
    } catch (const Refused &refused) {
        // Worked out afresh, since check() threw before returning one. It is empty when the key
        // fields themselves cannot be read.
        return RecordRefusal {readableKey(kind, record), refused.reason};
    } catch (const JsonError &error) {
        return RecordRefusal {
            readableKey(kind, record), QStringLiteral("invalid_record: ") + QString::fromUtf8(error.what())};
    }
}

} // namespace tallyn::devserver
