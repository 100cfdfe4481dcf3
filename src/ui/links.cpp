/*
 * Each action ends in the overload that takes a toast controller; the one taking an item first
 * finds the controller of the item's window. A link that opens shows nothing, while copying is
 * confirmed with a toast.
 */
#include "ui/links.h"

#include "ui/widgets/toast.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>

#include <exception>

namespace tallyn {

namespace {

// A web address must parse strictly and name its scheme; a relative text
// has nothing that could open it.
bool parseAddress(const QString &text, QUrl &url)
{
    url = QUrl(text, QUrl::StrictMode);
    // Any scheme passes here, not only the web's; the opener decides what to do with it.
    return url.isValid() && !url.isRelative();
}

} // namespace

LinkAddresses LinkAddresses::standard()
{
    return {QStringLiteral("https://quendolabs.com"), QStringLiteral("https://quendolabs.com/privacy"),
        QStringLiteral("https://quendolabs.com/terms"), QStringLiteral("support@quendolabs.com")};
}

Links::Links(Opener opener, LinkAddresses addresses, QObject *parent)
    : QObject(parent), m_opener(std::move(opener)), m_addresses(std::move(addresses))
{
}

QString Links::websiteHost() const
{
    // The host comes without scheme, port or path, and is empty when the website does not parse.
    return QUrl(m_addresses.website).host();
}

void Links::openUrl(ToastController *host, const QString &url) const
{
    QUrl address;
    bool opened = false;
    // An empty opener counts as a link that did not open.
    if (parseAddress(url, address) && m_opener) {
        try {
            opened = m_opener(address);
        } catch (const std::exception &) {
            opened = false;
        }
    }
    if (!opened)
        showToast(host, QStringLiteral("Could not open ") + url, {ToastKind::error, {}, {}, {}});
}

void Links::openUrl(QQuickItem *context, const QString &url) const
{
    // Without an item there is no window to ask, so the controller is null, but the address is
    // still tried.
    openUrl(context ? ToastController::forWindow(context->window()) : nullptr, url);
}

void Links::copyText(ToastController *host) const
{
    QGuiApplication::clipboard()->setText(m_addresses.supportEmail);
    showToast(host, QStringLiteral("Email address copied"),
        {ToastKind::success, QStringLiteral("content_copy_rounded"), {}, {}});
}

void Links::copyText(QQuickItem *context) const
{
    copyText(context ? ToastController::forWindow(context->window()) : nullptr);
}

} // namespace tallyn
