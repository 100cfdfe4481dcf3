#pragma once

#include "app_export.h"
#include "features/auth/auth_page_controller.h"

#include <QQmlComponent>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

namespace tallyn {

// The registration page's logic (`RegisterPage`): the four fields checked on
// submit, the registration, and then either the signed-in interface or the
// verification page, during which the page stays busy.
class TALLYN_APP_EXPORT RegisterController : public AuthPageController {
    Q_OBJECT
    QML_ELEMENT
    // The fields' errors from the last submit.
    Q_PROPERTY(QString nameError READ nameError NOTIFY fieldErrorsChanged)
    Q_PROPERTY(QString emailError READ emailError NOTIFY fieldErrorsChanged)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY fieldErrorsChanged)
    Q_PROPERTY(QString confirmationError READ confirmationError NOTIFY fieldErrorsChanged)
    Q_PROPERTY(QQmlComponent *verifyPage MEMBER m_verifyPage NOTIFY pagesChanged)

public:
    explicit RegisterController(QObject *parent = nullptr);

    QString nameError() const { return m_nameError; }
    QString emailError() const { return m_emailError; }
    QString passwordError() const { return m_passwordError; }
    QString confirmationError() const { return m_confirmationError; }

    // For QML, not awaited; ignored while an action runs.
    Q_INVOKABLE void createAccount(
        const QString &name, const QString &email, const QString &password, const QString &confirmation);
    // "Sign in" and the frame's back control: back to the page below.
    Q_INVOKABLE void close();

    QCoro::Task<> submit(QString name, QString email, QString password, QString confirmation);

signals:
    void fieldErrorsChanged();
    void pagesChanged();

private:
    QString m_nameError;
    QString m_emailError;
    QString m_passwordError;
    QString m_confirmationError;
    QQmlComponent *m_verifyPage = nullptr;
};

} // namespace tallyn
