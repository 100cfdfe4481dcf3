/*
 * Turns a configured server origin into the API's base address, refusing one that could send
 * requests in clear text off the machine. The setting, or the built-in origin, passes through the
 * same parsing and checks, and a refusal is thrown as ArgumentError.
 */
#include "base/network/server_address.h"

#include "base/argument_error.h"

#include <QHostAddress>

namespace tallyn {

namespace {

const char *const settingName = "TALLYN_SERVER_URL";

bool isLoopbackHost(const QString &host)
{
    if (host.compare(u"localhost", Qt::CaseInsensitive) == 0)
        return true;
    // A host name does not parse as an address and stays null, so no name but localhost passes;
    // nothing is looked up.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

} // namespace

bool isAllowedServerUrl(const QUrl &url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    if (url.scheme() == u"https")
        return true;
    return url.scheme() == u"http" && isLoopbackHost(url.host());
}

QString apiBaseUrl(const QString &origin)
{
    const QUrl url(origin, QUrl::StrictMode);
    // The address the development server prints ends in the base path: it
    // names the same server.
    const QString path = url.path();
    const bool bare = url.userInfo().isEmpty() && !url.hasQuery() && !url.hasFragment()
        && (path.isEmpty() || path == u"/" || path == u"/api/v1" || path == u"/api/v1/");
    if (!isAllowedServerUrl(url) || !bare) {
        throw ArgumentError(QStringLiteral("origin"),
            QStringLiteral("The server address must be https://host, or http:// to a loopback host"), origin);
    }
    return url.adjusted(QUrl::RemovePath).toString() + QStringLiteral("/api/v1");
}

QString configuredApiBaseUrl()
{
    const QString setting = qEnvironmentVariable(settingName);
    return apiBaseUrl(setting.isEmpty() ? QString::fromLatin1(defaultServerOrigin) : setting);
}

} // namespace tallyn
