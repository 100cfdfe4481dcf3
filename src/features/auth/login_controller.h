#pragma once

#include "app_export.h"
#include "features/auth/auth_page_controller.h"

#include <QQmlComponent>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

namespace tallyn {

// The sign-in page's logic (`LoginPage`): e-mail and password checked on
// submit, the sign-in, the biometric sign-in when it is set up and the
// device can do it, and the pages it opens. A sign-in the server refuses
// because the address is not verified yet opens the verification page for
// the address that was sent, and the page stays busy until it closes.
class TALLYN_APP_EXPORT LoginController : public AuthPageController {
    Q_OBJECT
    QML_ELEMENT
    // "Your session ended. Please sign in again." shows: the last session
    // ended because the server refused it, and no error shows.
    Q_PROPERTY(bool sessionNotice READ sessionNotice NOTIFY noticeChanged)
    // The "Sign in with biometrics" button shows.
    Q_PROPERTY(bool biometricOffered READ biometricOffered NOTIFY biometricOfferedChanged)
    // The fields' errors from the last submit.
    Q_PROPERTY(QString emailError READ emailError NOTIFY fieldErrorsChanged)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY fieldErrorsChanged)
    // The pages this one opens.
    Q_PROPERTY(QQmlComponent *registerPage MEMBER m_registerPage NOTIFY pagesChanged)
    Q_PROPERTY(QQmlComponent *forgotPasswordPage MEMBER m_forgotPasswordPage NOTIFY pagesChanged)
    Q_PROPERTY(QQmlComponent *verifyPage MEMBER m_verifyPage NOTIFY pagesChanged)

public:
    explicit LoginController(QObject *parent = nullptr);

    bool sessionNotice() const;
    bool biometricOffered() const { return m_biometricOffered; }
    QString emailError() const { return m_emailError; }
    QString passwordError() const { return m_passwordError; }

    // For QML: the actions, not awaited. An action asked for while one runs
    // (Enter in the password field) is ignored.
    Q_INVOKABLE void signIn(const QString &email, const QString &password);
    Q_INVOKABLE void signInWithBiometrics();
    Q_INVOKABLE void openRegister();
    // The reset page, given the e-mail field's text trimmed, unchecked.
    Q_INVOKABLE void openForgotPassword(const QString &email);

    QCoro::Task<> submit(QString email, QString password);
    QCoro::Task<> biometric();
    // Asks the device whether it can do biometrics, and offers the button
    // when it can and the page is still shown.
    QCoro::Task<> offerBiometrics();

signals:
    void noticeChanged();
    void biometricOfferedChanged();
    void fieldErrorsChanged();
    void pagesChanged();

protected:
    void started() override;
    void sessionChanged() override;

private:
    void setBiometricOffered(bool offered);

    bool m_biometricOffered = false;
    QString m_emailError;
    QString m_passwordError;
    QQmlComponent *m_registerPage = nullptr;
    QQmlComponent *m_forgotPasswordPage = nullptr;
    QQmlComponent *m_verifyPage = nullptr;
};

} // namespace tallyn
