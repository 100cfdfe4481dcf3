/*
 * Turns a JsonValue into text by a recursive walk that appends to one byte array: arrays and
 * objects write their punctuation and call back for each child, while strings, object keys and
 * reals go through two helpers. The overload that returns an array only supplies an empty one and
 * starts the walk. Bytes the caller's array already holds stay in front, and when a non-finite
 * real throws, the part written before it stays too.
 */
#include "base/json/json_writer.h"

#include <charconv>
#include <cmath>

namespace tallyn::json {

namespace {

void writeString(const QString &text, QByteArray &out)
{
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    const QByteArray utf8 = text.toUtf8();
    // Every byte of a multi-byte UTF-8 character is 0x80 or above, so none can match an escape
    // here. The unsigned cast matters: as negative values those bytes would pass the test below
    // 0x20.
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        switch (byte) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (byte < 0x20) {
                out += "\\u00";
                out += hex[byte >> 4];
                out += hex[byte & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

void writeReal(double value, QByteArray &out)
{
    if (!std::isfinite(value))
        throw JsonError(QStringLiteral("JSON cannot hold a number that is not finite"));
    // The shortest form of a double takes at most 24 characters, so the conversion cannot run out
    // of room.
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    const std::string_view text(buffer, size_t(result.ptr - buffer));
    out.append(text.data(), qsizetype(text.size()));
    // 5.0 converts to "5" and gets the suffix; 1e22 converts to "1e+22", which already reads as a
    // real and would be broken by one.
    if (text.find_first_of(".eE") == std::string_view::npos)
        out += ".0";
}

} // namespace

void write(const JsonValue &value, QByteArray &out)
{
    switch (value.type()) {
    case JsonValue::Type::Null:
        out += "null";
        break;
    case JsonValue::Type::Bool:
        out += value.toBool() ? "true" : "false";
        break;
    case JsonValue::Type::Integer: {
        char buffer[24];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, value.toInteger());
        out.append(buffer, qsizetype(result.ptr - buffer));
        break;
    }
    case JsonValue::Type::Real:
        writeReal(value.toReal(), out);
        break;
    case JsonValue::Type::String:
        writeString(value.toString(), out);
        break;
    case JsonValue::Type::Array: {
        out += '[';
        bool first = true;
        for (const JsonValue &item : value.toArray()) {
            if (!first)
                out += ',';
            first = false;
            write(item, out);
        }
        out += ']';
        break;
    }
    case JsonValue::Type::Object: {
        out += '{';
        bool first = true;
        for (const auto &[key, item] : value.toObject().members()) {
            if (!first)
                out += ',';
            first = false;
            writeString(key, out);
            out += ':';
            write(item, out);
        }
        out += '}';
        break;
    }
    }
}

QByteArray write(const JsonValue &value)
{
    QByteArray out;
    write(value, out);
    return out;
}

} // namespace tallyn::json
