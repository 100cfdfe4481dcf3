/*
 * Confirms an address with a code and limits how often a new one can be requested. Starting the
 * page fills in the development code and begins a countdown, which a one-second timer lowers until
 * resending is allowed. Verifying and resending are coroutines that share the busy flag and go on
 * after their await only while the page's route is open. A successful resend starts the countdown
 * again.
 */
#include "features/auth/verify_email_controller.h"

#include "base/detached_task.h"
#include "base/white_space.h"

namespace tallyn {

VerifyEmailController::VerifyEmailController(QObject *parent) : AuthPageController(parent)
{
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &VerifyEmailController::tickCooldown);
    // Whether a code can be resent depends on the busy flag but is announced by stateChanged, so
    // the one signal is passed on as the other.
    connect(this, &AuthPageController::busyChanged, this, &VerifyEmailController::stateChanged);
}

void VerifyEmailController::setEmail(const QString &email)
{
    if (m_email == email)
        return;
    m_email = email;
    emit emailChanged();
}

void VerifyEmailController::setDevCode(const QString &code)
{
    if (m_devCode == code)
        return;
    m_devCode = code;
    emit devCodeChanged();
}

void VerifyEmailController::setCode(const QString &code)
{
    if (m_code == code)
        return;
    m_code = code;
    emit codeChanged();
}

QString VerifyEmailController::subtitle() const
{
    return QStringLiteral("We sent a 6-digit code to ") + m_email
        + QStringLiteral(". Enter it to confirm your address.");
}

QString VerifyEmailController::developmentText() const
{
    return m_shownDevCode.isEmpty() ? QString() : developmentBanner(m_shownDevCode);
}

QString VerifyEmailController::resendText() const
{
    if (m_cooldown > 0)
        return QStringLiteral("Send a new code in ") + QString::number(m_cooldown) + QStringLiteral("s");
    return QStringLiteral("Send a new code");
}

void VerifyEmailController::verify()
{
    startDetached(submit());
}

void VerifyEmailController::resend()
{
    startDetached(requestCode());
}

void VerifyEmailController::started()
{
    // Read once here, so a later change of devCode alters neither the banner nor the field.
    m_shownDevCode = m_devCode;
    setCode(m_devCode);
    startCooldown();
}

void VerifyEmailController::startCooldown()
{
    // Stopped before the count is reset, so that the first tick comes a full second after the new
    // start. The guard is renewed for the page as it is shown now.
    m_timer.stop();
    m_shown.emplace(this);
    m_cooldown = cooldownSeconds;
    emit stateChanged();
    m_timer.start();
}

void VerifyEmailController::tickCooldown()
{
    const bool shown = m_shown && m_shown->isOpen();
    // The last second goes straight to 0 and stops the timer: from 30, 29 ticks count down to 1
    // and the 30th ends the wait. If the page is no longer shown, the timer stops with the count
    // unchanged and no signal.
    if (!shown || m_cooldown <= 1) {
        m_timer.stop();
        if (shown) {
            m_cooldown = 0;
            emit stateChanged();
        }
        return;
    }
    --m_cooldown;
    emit stateChanged();
}

QCoro::Task<> VerifyEmailController::submit()
{
    if (isBusy())
        co_return;
    const QString code = trimWhiteSpace(m_code);
    // The length after trimming must be exactly 6: "12345 " counts as 5 and is refused before
    // anything is sent.
    m_codeError = code.size() == 6 ? QString() : QStringLiteral("Enter the 6-digit code");
    emit stateChanged();
    AuthStore *session = auth();
    if (!m_codeError.isEmpty() || !session)
        co_return;

    const RouteGuard guard(this);
    begin();
    // An earlier message about a new code would be out of date beside the result of this try.
    m_info.clear();
    emit stateChanged();
    const AuthCallOutcome<void> outcome = co_await settle(session->verifyEmail(m_email, code), "E-mail verification");
    if (!guard.isOpen())
        co_return;
    if (outcome.succeeded())
        backToRoot();
    else
        showFailure(outcome);
    if (guard.isOpen())
        setBusy(false);
}

QCoro::Task<> VerifyEmailController::requestCode()
{
    AuthStore *session = auth();
    // Covers both a running action and the countdown, so a call made past a disabled button does
    // nothing.
    if (!canResend() || !session)
        co_return;
    const RouteGuard guard(this);
    begin();
    m_info.clear();
    emit stateChanged();
    const AuthCallOutcome<std::optional<QString>> outcome = co_await settle(session->resendCode(m_email), "Resend");
    if (!guard.isOpen())
        co_return;
    if (outcome.succeeded()) {
        const std::optional<QString> &answer = *outcome.value;
        m_info = QStringLiteral("We sent a new code to ") + m_email + QStringLiteral(".");
        m_shownDevCode = answer.value_or(QString());
        // An answer without a code empties the field, so a code from an earlier message isn't left
        // in it.
        setCode(answer.value_or(QString()));
        // Only a code that was sent starts the wait again. After a failure the count stays at 0,
        // and another try is possible once the page is no longer busy.
        startCooldown();
    } else {
        showFailure(outcome);
    }
    setBusy(false);
}

} // namespace tallyn
