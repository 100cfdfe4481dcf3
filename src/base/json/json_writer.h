#pragma once

#include "base/json/json.h"

#include <QByteArray>

namespace tallyn::json {

// Compact UTF-8 JSON with the keys in the object's order. Texts escape only
// what JSON requires (quote, backslash, control characters); reals use the
// shortest form that reads back to the same value and always show that they
// are reals ("1.0", never "1").
QByteArray write(const JsonValue &value);
void write(const JsonValue &value, QByteArray &out);

} // namespace tallyn::json
