#pragma once

#include "app_export.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

#include <functional>

#include <QQuickItem>

namespace tallyn {

class ToastController;

// The application's addresses, settings built into no screen: the maker's
// website, its privacy policy and terms of use, and the support address.
struct LinkAddresses {
    QString website;
    QString privacyPolicy;
    QString termsOfUse;
    QString supportEmail;

    // The addresses the program ships with.
    static LinkAddresses standard();
};

// Outgoing links: opening a web address outside the application and copying
// the support e-mail address, both reporting through a toast. Reachable
// signed out as well, through the run context.
class TALLYN_APP_EXPORT Links : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created with the application's services")
    Q_PROPERTY(QString website READ website CONSTANT)
    // The website's host name, as the about and help pages show it.
    Q_PROPERTY(QString websiteHost READ websiteHost CONSTANT)
    Q_PROPERTY(QString privacyPolicy READ privacyPolicy CONSTANT)
    Q_PROPERTY(QString termsOfUse READ termsOfUse CONSTANT)
    Q_PROPERTY(QString supportEmail READ supportEmail CONSTANT)

public:
    // Asks the platform to open the address in an external application;
    // false when none opened it.
    using Opener = std::function<bool(const QUrl &)>;

    Links(Opener opener, LinkAddresses addresses, QObject *parent = nullptr);

    // Opens the address outside the application; an address that does not
    // parse, or that nothing opens, shows "Could not open " + the text as an
    // error toast. Never fails outward.
    void openUrl(ToastController *host, const QString &url) const;
    Q_INVOKABLE void openUrl(QQuickItem *context, const QString &url) const;

    // Puts the support e-mail address on the clipboard as plain text and
    // confirms with a toast.
    void copyText(ToastController *host) const;
    Q_INVOKABLE void copyText(QQuickItem *context) const;

    QString website() const { return m_addresses.website; }
    QString websiteHost() const;
    QString privacyPolicy() const { return m_addresses.privacyPolicy; }
    QString termsOfUse() const { return m_addresses.termsOfUse; }
    QString supportEmail() const { return m_addresses.supportEmail; }

private:
    Opener m_opener;
    LinkAddresses m_addresses;
};

} // namespace tallyn
