/*
 * Converts an account between its JSON object and a UserProfile, checking the shape on the way in.
 */
#include "services/auth/user_profile.h"

namespace tallyn {

UserProfile UserProfile::fromJson(const JsonValue &value)
{
    if (!value.isObject())
        throw JsonError(QStringLiteral("A user is not an object"));
    const JsonObject &object = value.toObject();
    // Filled step by step, but a throw on the way discards it, so callers never receive a
    // half-read profile.
    UserProfile profile;
    profile.id = object.requiredInteger(u"id");
    profile.email = object.requiredString(u"email");
    profile.displayName = object.requiredString(u"displayName");
    if (object.hasValue(u"avatarUpdatedAt"))
        profile.avatarUpdatedAt = object.requiredString(u"avatarUpdatedAt");
    return profile;
}

JsonObject UserProfile::toJson() const
{
    // Both branches of the conditional are made JsonValue so that they share one type.
    return JsonObject {
        {QStringLiteral("id"), id},
        {QStringLiteral("email"), email},
        {QStringLiteral("displayName"), displayName},
        {QStringLiteral("avatarUpdatedAt"), avatarUpdatedAt ? JsonValue(*avatarUpdatedAt) : JsonValue()},
    };
}

} // namespace tallyn
