#pragma once

#include <QString>
#include <QUrl>

namespace tallyn {

// The account server's origin when TALLYN_SERVER_URL does not name another.
inline constexpr const char *defaultServerOrigin = "https://api.tallyn.app";

// Whether requests may go to this address: HTTPS anywhere, plain HTTP only to
// a loopback host (the local development server).
bool isAllowedServerUrl(const QUrl &url);

// The API's base address for a server origin ("https://host[:port]", a
// trailing slash or the base path itself allowed): the origin followed by
// "/api/v1". Throws ArgumentError for an origin that is not allowed or
// carries another path, a query, a fragment or a user name.
QString apiBaseUrl(const QString &origin);

// The API's base address from the setting TALLYN_SERVER_URL, else from the
// built-in origin. Throws ArgumentError when the setting is refused.
QString configuredApiBaseUrl();

} // namespace tallyn
