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

// Outgoing links: opening a web address outside the application and copying
// the support e-mail address, both reporting through a toast.
class TALLYN_APP_EXPORT Links : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created with the application's services")

public:
    // Asks the platform to open the address in an external application;
    // false when none opened it.
    using Opener = std::function<bool(const QUrl &)>;

    Links(Opener opener, QString supportEmail, QObject *parent = nullptr);

    // Opens the address outside the application; an address that does not
    // parse, or that nothing opens, shows "Could not open " + the text as an
    // error toast. Never fails outward.
    void openUrl(ToastController *host, const QString &url) const;
    Q_INVOKABLE void openUrl(QQuickItem *context, const QString &url) const;

    // Puts the support e-mail address on the clipboard as plain text and
    // confirms with a toast.
    void copyText(ToastController *host) const;
    Q_INVOKABLE void copyText(QQuickItem *context) const;

    QString supportEmail() const { return m_supportEmail; }

private:
    Opener m_opener;
    QString m_supportEmail;
};

} // namespace tallyn
