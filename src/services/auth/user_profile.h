#pragma once

#include "base/json/json.h"

#include <QString>

#include <optional>

namespace tallyn {

// The signed-in account as the server describes it.
struct UserProfile {
    // The account's number on the server.
    qint64 id = 0;
    QString email;
    QString displayName;
    // An opaque stamp that changes whenever the photo changes; none when the
    // account has no photo.
    std::optional<QString> avatarUpdatedAt;

    // Requires "id" to be an integer and "email" and "displayName" texts;
    // "avatarUpdatedAt" may be text, null or absent. Throws JsonError.
    static UserProfile fromJson(const JsonValue &value);
    // The four keys in order, "avatarUpdatedAt" null when none.
    JsonObject toJson() const;

    friend bool operator==(const UserProfile &, const UserProfile &) = default;
};

} // namespace tallyn
