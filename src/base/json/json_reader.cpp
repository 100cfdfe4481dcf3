#include "base/json/json_reader.h"

#include <simdjson.h>

#include <string_view>
#include <unordered_map>

namespace tallyn::json {

namespace {

// Record lists repeat the same few keys in every object. Each distinct key is
// converted once per document and then shared (QString is implicitly
// shared), which saves an allocation and a UTF-8 conversion per key.
class KeyCache {
public:
    QString get(std::string_view key)
    {
        if (const auto found = m_keys.find(key); found != m_keys.end())
            return found->second;
        QString text = QString::fromUtf8(key.data(), qsizetype(key.size()));
        if (m_keys.size() < maxKeys)
            m_keys.emplace(key, text);
        return text;
    }

private:
    // Documents whose keys are data (maps by identifier) stop filling the cache.
    static constexpr size_t maxKeys = 256;
    // The views point into the parser's string buffer, which outlives the conversion.
    std::unordered_map<std::string_view, QString> m_keys;
};

JsonValue convert(simdjson::dom::element element, KeyCache &keys)
{
    using simdjson::dom::element_type;
    switch (element.type()) {
    case element_type::NULL_VALUE:
        return JsonValue();
    case element_type::BOOL:
        return JsonValue(bool(element.get_bool().value_unsafe()));
    case element_type::INT64:
        return JsonValue(qint64(element.get_int64().value_unsafe()));
    case element_type::UINT64:
        // Above the signed range: kept as a real, as a JSON reader that only
        // has 64-bit integers and doubles would.
        return JsonValue(double(element.get_uint64().value_unsafe()));
    case element_type::DOUBLE:
        return JsonValue(element.get_double().value_unsafe());
    case element_type::STRING: {
        const std::string_view text = element.get_string().value_unsafe();
        return JsonValue(QString::fromUtf8(text.data(), qsizetype(text.size())));
    }
    case element_type::ARRAY: {
        const simdjson::dom::array array = element.get_array().value_unsafe();
        JsonArray out;
        out.reserve(array.size());
        for (simdjson::dom::element item : array)
            out.push_back(convert(item, keys));
        return JsonValue(std::move(out));
    }
    case element_type::OBJECT: {
        const simdjson::dom::object object = element.get_object().value_unsafe();
        JsonObject out;
        out.reserve(qsizetype(object.size()));
        for (simdjson::dom::key_value_pair field : object) {
            // Duplicate keys: the last one wins, as in most JSON readers.
            out.insert(keys.get(field.key), convert(field.value, keys));
        }
        return JsonValue(std::move(out));
    }
    }
    throw JsonError(QStringLiteral("unknown JSON value"));
}

} // namespace

JsonValue parse(QByteArrayView utf8)
{
    // One parser per thread: it keeps its buffers between calls.
    thread_local simdjson::dom::parser parser;
    simdjson::padded_string padded(utf8.data(), size_t(utf8.size()));
    simdjson::dom::element root;
    const auto error = parser.parse(padded).get(root);
    if (error)
        throw JsonError(QStringLiteral("invalid JSON: %1").arg(QLatin1String(simdjson::error_message(error))));
    KeyCache keys;
    return convert(root, keys);
}

JsonObject parseObject(QByteArrayView utf8)
{
    JsonValue value = parse(utf8);
    if (!value.isObject())
        throw JsonError(QStringLiteral("JSON text is not an object"));
    return std::move(value.toObject());
}

JsonArray parseArray(QByteArrayView utf8)
{
    JsonValue value = parse(utf8);
    if (!value.isArray())
        throw JsonError(QStringLiteral("JSON text is not an array"));
    return std::move(value.toArray());
}

} // namespace tallyn::json
