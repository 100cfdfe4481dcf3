#pragma once

#include <QString>
#include <QStringView>

#include <stdexcept>
#include <utility>
#include <variant>
#include <vector>

namespace tallyn {

class JsonValue;

// A JSON object that keeps its keys in the order they were added or read:
// records are written with their keys in a fixed order, and the server's
// answers are read as sent.
class JsonObject {
public:
    using Member = std::pair<QString, JsonValue>;

    JsonObject() = default;
    JsonObject(std::initializer_list<Member> members);

    // Appends, or replaces the value of an existing key in place.
    JsonObject &insert(QString key, JsonValue value);
    const JsonValue *find(QStringView key) const;
    bool contains(QStringView key) const { return find(key) != nullptr; }
    // The value of the key; null when absent.
    const JsonValue &operator[](QStringView key) const;

    const std::vector<Member> &members() const { return m_members; }
    qsizetype size() const { return qsizetype(m_members.size()); }
    bool isEmpty() const { return m_members.empty(); }
    void reserve(qsizetype n) { m_members.reserve(size_t(n)); }

    // Typed reads for decoders. The required forms throw JsonError when the
    // key is absent, null or of another kind; the optional forms answer the
    // fallback for absent or null and throw for another kind. A real number
    // is never an integer, whatever its value.
    QString requiredString(QStringView key) const;
    qint64 requiredInteger(QStringView key) const;
    QString optionalString(QStringView key, const QString &fallback = {}) const;
    qint64 optionalInteger(QStringView key, qint64 fallback = 0) const;
    bool optionalBool(QStringView key, bool fallback = false) const;
    // Absent or null answers false, so callers can tell it from a given value.
    bool hasValue(QStringView key) const;

    friend bool operator==(const JsonObject &, const JsonObject &);

private:
    std::vector<Member> m_members;
};

using JsonArray = std::vector<JsonValue>;

class JsonValue {
public:
    enum class Type { Null, Bool, Integer, Real, String, Array, Object };

    JsonValue() = default;
    JsonValue(std::nullptr_t) { }
    JsonValue(bool value) : m_value(value) { }
    JsonValue(int value) : m_value(qint64(value)) { }
    JsonValue(qint64 value) : m_value(value) { }
    JsonValue(double value) : m_value(value) { }
    JsonValue(QString value) : m_value(std::move(value)) { }
    JsonValue(const char16_t *value) : m_value(QString::fromUtf16(value)) { }
    JsonValue(QLatin1StringView value) : m_value(QString(value)) { }
    JsonValue(JsonArray value) : m_value(std::move(value)) { }
    JsonValue(JsonObject value) : m_value(std::move(value)) { }

    Type type() const { return Type(m_value.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isBool() const { return type() == Type::Bool; }
    bool isInteger() const { return type() == Type::Integer; }
    bool isReal() const { return type() == Type::Real; }
    bool isNumber() const { return isInteger() || isReal(); }
    bool isString() const { return type() == Type::String; }
    bool isArray() const { return type() == Type::Array; }
    bool isObject() const { return type() == Type::Object; }

    // Unchecked access; call only after the matching is...() test.
    bool toBool() const { return std::get<bool>(m_value); }
    qint64 toInteger() const { return std::get<qint64>(m_value); }
    // Any number as a real.
    double toReal() const;
    const QString &toString() const { return std::get<QString>(m_value); }
    const JsonArray &toArray() const { return std::get<JsonArray>(m_value); }
    const JsonObject &toObject() const { return std::get<JsonObject>(m_value); }
    JsonArray &toArray() { return std::get<JsonArray>(m_value); }
    JsonObject &toObject() { return std::get<JsonObject>(m_value); }

    friend bool operator==(const JsonValue &, const JsonValue &) = default;

private:
    std::variant<std::nullptr_t, bool, qint64, double, QString, JsonArray, JsonObject> m_value;
};

// A read that found text that is no JSON, or a value of the wrong kind.
class JsonError : public std::runtime_error {
public:
    explicit JsonError(const QString &message);
};

} // namespace tallyn
