/*
 * Turns UTF-8 JSON text into a tree of JsonValue. simdjson parses the text into a document owned
 * by the parser, and convert walks it recursively and copies the contents out, so the result
 * outlives the next parse on the same thread. parseObject and parseArray add a check of the
 * outermost type. Malformed text and a wrong outermost type both throw JsonError.
 */
#include "core/json/json_reader.h"

#include <simdjson.h>

namespace tallyn::json {

namespace {

JsonValue convert(simdjson::dom::element element)
{
    using simdjson::dom::element_type;
    switch (element.type()) {
    case element_type::NULL_VALUE:
        return JsonValue();
    case element_type::BOOL:
        // The switch has already established the type, so here and in the other cases the value is
        // taken without a second error check.
        return JsonValue(bool(element.get_bool().value_unsafe()));
    // Integers that fit the signed range stay exact: 9223372036854775807 lands here, while
    // 9223372036854775808 falls to the next case and becomes a double, with 53 significant bits.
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
        // simdjson's count stops at 16777215 for larger arrays. That is fine for reserving space,
        // but the loop must not rely on it.
        out.reserve(array.size());
        for (simdjson::dom::element item : array)
            out.push_back(convert(item));
        return JsonValue(std::move(out));
    }
    case element_type::OBJECT: {
        const simdjson::dom::object object = element.get_object().value_unsafe();
        JsonObject out;
        out.reserve(qsizetype(object.size()));
        for (simdjson::dom::key_value_pair field : object) {
            // Duplicate keys: the last one wins, as in most JSON readers.
            out.insert(QString::fromUtf8(field.key.data(), qsizetype(field.key.size())), convert(field.value));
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
    // simdjson may read past the end of the text, so the input is copied into a buffer with the
    // padding it needs.
    simdjson::padded_string padded(utf8.data(), size_t(utf8.size()));
    simdjson::dom::element root;
    // Empty input is reported as an error here too. The root points into the parser's buffers and
    // must be converted before this thread parses again.
    const auto error = parser.parse(padded).get(root);
    if (error)
        throw JsonError(QStringLiteral("invalid JSON: %1").arg(QLatin1String(simdjson::error_message(error))));
    return convert(root);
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
