#pragma once

#include <QString>

#include <optional>

namespace tallyn {

// The checks of the account forms: each gives the error text the field shows,
// or none for a valid value. A null text counts as empty.

// An address with exactly one at sign, something before it, a dot with
// something on both sides after it and no white space anywhere, once white
// space at the ends is trimmed: "Enter your email" when blank, else "Enter a
// valid email address".
std::optional<QString> validateEmail(const QString &value);

// At least 8 UTF-16 code units, untrimmed: "Use at least 8 characters".
std::optional<QString> validateNewPassword(const QString &value);

} // namespace tallyn
