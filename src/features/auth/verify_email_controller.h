#pragma once

#include "app_export.h"
#include "features/auth/auth_page_controller.h"
#include "ui/navigation/navigator.h"

#include <QString>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <optional>

namespace tallyn {

// The verification page's logic (`VerifyEmailPage`): the 6-digit code,
// filled in when a development server echoes it, the verification (which
// signs in), and new codes, which may be asked for 30 seconds after the page
// opened and 30 seconds after each new code was sent.
class TALLYN_APP_EXPORT VerifyEmailController : public AuthPageController {
    Q_OBJECT
    QML_ELEMENT
    // The address being verified and the development code the page was
    // opened with (empty for none); set before the page completes.
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString devCode READ devCode WRITE setDevCode NOTIFY devCodeChanged)
    // The code field's text, which the field writes back.
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY emailChanged)
    // The development banner's text; empty while no development code shows.
    Q_PROPERTY(QString developmentText READ developmentText NOTIFY stateChanged)
    Q_PROPERTY(QString info READ info NOTIFY stateChanged)
    Q_PROPERTY(QString codeError READ codeError NOTIFY stateChanged)
    // Whole seconds until a new code may be asked for.
    Q_PROPERTY(int cooldown READ cooldown NOTIFY stateChanged)
    Q_PROPERTY(QString resendText READ resendText NOTIFY stateChanged)
    Q_PROPERTY(bool canResend READ canResend NOTIFY stateChanged)

public:
    static constexpr int cooldownSeconds = 30;

    explicit VerifyEmailController(QObject *parent = nullptr);

    QString email() const { return m_email; }
    void setEmail(const QString &email);
    QString devCode() const { return m_devCode; }
    void setDevCode(const QString &code);
    QString code() const { return m_code; }
    void setCode(const QString &code);
    QString subtitle() const;
    QString developmentText() const;
    QString info() const { return m_info; }
    QString codeError() const { return m_codeError; }
    int cooldown() const { return m_cooldown; }
    QString resendText() const;
    bool canResend() const { return !isBusy() && m_cooldown == 0; }

    // For QML, not awaited; ignored while an action runs, and a new code
    // during the cool-down.
    Q_INVOKABLE void verify();
    Q_INVOKABLE void resend();

    QCoro::Task<> submit();
    QCoro::Task<> requestCode();

    // One second of the cool-down: the timer's tick, which tests call.
    void tickCooldown();
    const QTimer &cooldownTimer() const { return m_timer; }

signals:
    void emailChanged();
    void devCodeChanged();
    void codeChanged();
    void stateChanged();

protected:
    void started() override;

private:
    void startCooldown();

    QString m_email;
    QString m_devCode;
    QString m_code;
    // The development code the banner shows.
    QString m_shownDevCode;
    QString m_info;
    QString m_codeError;
    int m_cooldown = cooldownSeconds;
    QTimer m_timer;
    std::optional<RouteGuard> m_shown;
};

} // namespace tallyn
