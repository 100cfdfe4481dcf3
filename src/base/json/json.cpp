/*
 * Looks up, replaces and type-checks the members of a JSON object kept as a list of key and value
 * pairs. The typed getters go through operator[], which turns a missing key into a shared null
 * value, so missing and null are treated alike. From there a required getter throws JsonError,
 * while an optional one gives its fallback.
 */
#include "base/json/json.h"

namespace tallyn {

namespace {

const JsonValue &nullValue()
{
    // Static, so that the reference operator[] returns for a missing key stays valid after the
    // call.
    static const JsonValue value;
    return value;
}

[[noreturn]] void fail(QStringView key, const char *expected)
{
    throw JsonError(QStringLiteral("\"%1\" must be %2").arg(key, QLatin1String(expected)));
}

} // namespace

JsonError::JsonError(const QString &message) : std::runtime_error(message.toStdString())
{
}

JsonObject::JsonObject(std::initializer_list<Member> members) : m_members(members)
{
}

JsonObject &JsonObject::insert(QString key, JsonValue value)
{
    // An existing key keeps its place and only its value changes; a new key goes at the end. The
    // search is linear.
    for (auto &member : m_members) {
        if (member.first == key) {
            member.second = std::move(value);
            return *this;
        }
    }
    m_members.emplace_back(std::move(key), std::move(value));
    return *this;
}

const JsonValue *JsonObject::find(QStringView key) const
{
    for (const auto &member : m_members) {
        if (member.first == key)
            return &member.second;
    }
    return nullptr;
}

const JsonValue &JsonObject::operator[](QStringView key) const
{
    const JsonValue *value = find(key);
    return value ? *value : nullValue();
}

// False for a key that is present but null; find tells that case from a missing key.
bool JsonObject::hasValue(QStringView key) const
{
    const JsonValue *value = find(key);
    return value && !value->isNull();
}

QString JsonObject::requiredString(QStringView key) const
{
    const JsonValue &value = (*this)[key];
    if (!value.isString())
        fail(key, "a text");
    return value.toString();
}

qint64 JsonObject::requiredInteger(QStringView key) const
{
    const JsonValue &value = (*this)[key];
    if (!value.isInteger())
        fail(key, "an integer");
    return value.toInteger();
}

QString JsonObject::optionalString(QStringView key, const QString &fallback) const
{
    const JsonValue &value = (*this)[key];
    if (value.isNull())
        return fallback;
    // The fallback covers only missing and null; a value of another type still throws.
    if (!value.isString())
        fail(key, "a text");
    return value.toString();
}

qint64 JsonObject::optionalInteger(QStringView key, qint64 fallback) const
{
    const JsonValue &value = (*this)[key];
    if (value.isNull())
        return fallback;
    if (!value.isInteger())
        fail(key, "an integer");
    return value.toInteger();
}

bool JsonObject::optionalBool(QStringView key, bool fallback) const
{
    const JsonValue &value = (*this)[key];
    if (value.isNull())
        return fallback;
    if (!value.isBool())
        fail(key, "a boolean");
    return value.toBool();
}

bool operator==(const JsonObject &a, const JsonObject &b)
{
    // Members are compared in order, so the same pairs inserted in a different order are unequal.
    return a.m_members == b.m_members;
}

double JsonValue::toReal() const
{
    // Integers beyond 2^53 may be rounded. A value that is neither integer nor double makes
    // std::get throw std::bad_variant_access, not JsonError.
    return isInteger() ? double(toInteger()) : std::get<double>(m_value);
}

} // namespace tallyn
