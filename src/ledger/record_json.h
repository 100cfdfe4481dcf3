#pragma once

#include "base/instant.h"
#include "base/json/json.h"

#include <QStringView>

#include <optional>

// Reads of the times in record JSON, shared by the four record decoders.
namespace tallyn::recordjson {

// A time written as ISO text; absent, null, another kind or unreadable text
// throws JsonError.
Instant requiredTime(const JsonObject &object, QStringView key);
// Absent or null gives none; another kind or unreadable text throws JsonError.
std::optional<Instant> optionalTime(const JsonObject &object, QStringView key);

} // namespace tallyn::recordjson
