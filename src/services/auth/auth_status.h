#pragma once

#include <QString>

namespace tallyn {

// Where the session stands. `loading` lasts only until the stored session
// has been restored at start.
enum class AuthStatus { loading, signedOut, signedIn };

// "AuthStatus.loading", "AuthStatus.signedOut", "AuthStatus.signedIn".
QString toString(AuthStatus status);

} // namespace tallyn
