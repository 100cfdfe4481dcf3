/*
 * Turns raw form text into either an error message or nullopt for acceptable input, keeping
 * nothing between calls but one compiled pattern.
 */
#include "features/auth/account_validators.h"

#include "base/pattern.h"
#include "base/white_space.h"

namespace tallyn {

std::optional<QString> validateEmail(const QString &value)
{
    static const QRegularExpression address = pattern::compile(uR"(^[^@\s]+@[^@\s]+\.[^@\s]+$)");
    const QString trimmed = trimWhiteSpace(value);
    if (trimmed.isEmpty())
        return QStringLiteral("Enter your email");
    if (!address.match(trimmed).hasMatch())
        return QStringLiteral("Enter a valid email address");
    return std::nullopt;
}

std::optional<QString> validateNewPassword(const QString &value)
{
    if (value.size() < 8)
        return QStringLiteral("Use at least 8 characters");
    return std::nullopt;
}

} // namespace tallyn
