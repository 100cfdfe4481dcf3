/*
 * Names a session state as text with its type in front; a value outside the three states gives a
 * null QString.
 */
#include "services/auth/auth_status.h"

namespace tallyn {

QString toString(AuthStatus status)
{
    switch (status) {
    case AuthStatus::loading:
        return QStringLiteral("AuthStatus.loading");
    case AuthStatus::signedOut:
        return QStringLiteral("AuthStatus.signedOut");
    case AuthStatus::signedIn:
        return QStringLiteral("AuthStatus.signedIn");
    }
    return {};
}

} // namespace tallyn
