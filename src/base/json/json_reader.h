#pragma once

#include "base/json/json.h"

#include <QByteArray>
#include <QByteArrayView>

namespace tallyn::json {

// Parses UTF-8 JSON text. Integers that fit in a signed 64-bit integer read
// as integers; every number written with a fraction or an exponent, or too
// large for 64 bits, reads as a real ("1.0" is a real, unlike QJsonDocument).
// Throws JsonError for text that is no JSON.
JsonValue parse(QByteArrayView utf8);

// The same for text already known to be an object or an array.
JsonObject parseObject(QByteArrayView utf8);
JsonArray parseArray(QByteArrayView utf8);

} // namespace tallyn::json
