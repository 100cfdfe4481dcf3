#pragma once

#include "app_export.h"
#include "features/auth/auth_page_controller.h"

#include <QString>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

namespace tallyn {

// The password reset page's logic (`ForgotPasswordPage`) in three views: the
// e-mail step asks for a reset code, the reset step sets a new password with
// it, and the confirmation leads back to the sign-in page.
class TALLYN_APP_EXPORT ForgotPasswordController : public AuthPageController {
    Q_OBJECT
    QML_ELEMENT
    // The e-mail field's text when the page opens; set before it completes.
    Q_PROPERTY(QString initialEmail READ initialEmail WRITE setInitialEmail NOTIFY initialEmailChanged)
    // The e-mail and reset code fields' texts, which the fields write back.
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString resetCode READ resetCode WRITE setResetCode NOTIFY resetCodeChanged)
    Q_PROPERTY(View view READ view NOTIFY stateChanged)
    Q_PROPERTY(QString title READ title NOTIFY stateChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY stateChanged)
    // The development banner's text; empty while no development code is held.
    Q_PROPERTY(QString developmentText READ developmentText NOTIFY stateChanged)
    Q_PROPERTY(QString emailError READ emailError NOTIFY stateChanged)
    Q_PROPERTY(QString codeError READ codeError NOTIFY stateChanged)
    Q_PROPERTY(QString passwordError READ passwordError NOTIFY stateChanged)

public:
    enum class View { EmailStep, ResetStep, Done };
    Q_ENUM(View)

    explicit ForgotPasswordController(QObject *parent = nullptr);

    QString initialEmail() const { return m_initialEmail; }
    void setInitialEmail(const QString &email);
    QString email() const { return m_email; }
    void setEmail(const QString &email);
    QString resetCode() const { return m_resetCode; }
    void setResetCode(const QString &code);
    // Done, else code sent, else the e-mail step.
    View view() const;
    QString title() const;
    QString subtitle() const;
    QString developmentText() const;
    QString emailError() const { return m_emailError; }
    QString codeError() const { return m_codeError; }
    QString passwordError() const { return m_passwordError; }

    // For QML, not awaited; each is ignored while an action runs.
    Q_INVOKABLE void sendCode();
    Q_INVOKABLE void reset(const QString &newPassword);
    // Back to the e-mail step; the development code and the code field's
    // text stay.
    Q_INVOKABLE void useDifferentEmail();
    // The confirmation's "Back to sign in".
    Q_INVOKABLE void backToSignIn();

    QCoro::Task<> requestCode();
    QCoro::Task<> submitReset(QString newPassword);

signals:
    void initialEmailChanged();
    void emailChanged();
    void resetCodeChanged();
    void stateChanged();

protected:
    void started() override;

private:
    QString m_initialEmail;
    QString m_email;
    QString m_resetCode;
    bool m_codeSent = false;
    bool m_done = false;
    QString m_devCode;
    QString m_emailError;
    QString m_codeError;
    QString m_passwordError;
};

} // namespace tallyn
