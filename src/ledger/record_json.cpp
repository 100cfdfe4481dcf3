/*
 * Reads ISO times out of JSON objects through one shared reader, whose errors quote the key at
 * fault.
 */
#include "ledger/record_json.h"

namespace tallyn::recordjson {

namespace {

Instant readTime(const JsonValue &value, QStringView key)
{
    if (!value.isString())
        throw JsonError(QStringLiteral("\"%1\" must be a time").arg(key));
    const auto time = Instant::parseIso(value.toString());
    if (!time)
        throw JsonError(QStringLiteral("\"%1\" is no readable time: %2").arg(key, value.toString()));
    return *time;
}

} // namespace

Instant requiredTime(const JsonObject &object, QStringView key)
{
    return readTime(object[key], key);
}

std::optional<Instant> optionalTime(const JsonObject &object, QStringView key)
{
    const JsonValue &value = object[key];
    // Null must be caught here, because readTime throws on whatever is not a string, as
    // requiredTime relies on.
    if (value.isNull())
        return std::nullopt;
    return readTime(value, key);
}

} // namespace tallyn::recordjson
