/*
 * Walks a password reset through its steps with two flags, m_codeSent and m_done, from which the
 * view, title and subtitle are derived. The calls for QML start coroutines that check the fields
 * first, then take a route guard, mark the page busy and await the store. After the await they go
 * on only while the guard is open. A sent code moves the page to the reset step, and an accepted
 * password finishes it.
 */
#include "features/auth/forgot_password_controller.h"

#include "base/detached_task.h"
#include "base/white_space.h"
#include "features/auth/account_validators.h"
#include "ui/navigation/navigator.h"

namespace tallyn {

ForgotPasswordController::ForgotPasswordController(QObject *parent) : AuthPageController(parent)
{
}

void ForgotPasswordController::setInitialEmail(const QString &email)
{
    if (m_initialEmail == email)
        return;
    m_initialEmail = email;
    emit initialEmailChanged();
}

void ForgotPasswordController::setEmail(const QString &email)
{
    if (m_email == email)
        return;
    // Stored before the signal, so a field that writes the same text back in answer stops at the
    // comparison above.
    m_email = email;
    emit emailChanged();
}

void ForgotPasswordController::setResetCode(const QString &code)
{
    if (m_resetCode == code)
        return;
    m_resetCode = code;
    emit resetCodeChanged();
}

ForgotPasswordController::View ForgotPasswordController::view() const
{
    // Tested first because m_codeSent is still true after a successful reset.
    if (m_done)
        return View::Done;
    return m_codeSent ? View::ResetStep : View::EmailStep;
}

QString ForgotPasswordController::title() const
{
    switch (view()) {
    case View::EmailStep:
        return QStringLiteral("Forgot password?");
    case View::ResetStep:
        return QStringLiteral("Enter your code");
    case View::Done:
        return QStringLiteral("Password updated");
    }
    return QString();
}

QString ForgotPasswordController::subtitle() const
{
    switch (view()) {
    case View::EmailStep:
        return QStringLiteral("Enter your email and we\u2019ll send you a reset code.");
    case View::ResetStep:
        return QStringLiteral("Check your email for the 8-character code, then choose a new password.");
    case View::Done:
        return QStringLiteral("You can now sign in with your new password.");
    }
    return QString();
}

QString ForgotPasswordController::developmentText() const
{
    return m_devCode.isEmpty() ? QString() : developmentBanner(m_devCode);
}

void ForgotPasswordController::sendCode()
{
    startDetached(requestCode());
}

void ForgotPasswordController::reset(const QString &newPassword)
{
    // The coroutine takes the password by value, as the caller's reference need not last until the
    // store answers.
    startDetached(submitReset(newPassword));
}

void ForgotPasswordController::useDifferentEmail()
{
    // A running request sets the step itself when it succeeds, so the step can't be changed under
    // it.
    if (isBusy())
        return;
    m_codeSent = false;
    setError(QString());
    emit stateChanged();
}

void ForgotPasswordController::backToSignIn()
{
    backToRoot();
}

void ForgotPasswordController::started()
{
    // Copied once at the start; a later change of the initial address doesn't reach the field.
    setEmail(m_initialEmail);
}

QCoro::Task<> ForgotPasswordController::requestCode()
{
    if (isBusy())
        co_return;
    m_emailError = validateEmail(m_email).value_or(QString());
    // Sent before the early return, so that a new error shows and one from an earlier try goes
    // away.
    emit stateChanged();
    AuthStore *session = auth();
    if (!m_emailError.isEmpty() || !session)
        co_return;

    // Taken before the await, during which the page may close. If it has, the coroutine ends
    // without changing the page's state, the busy flag included.
    const RouteGuard guard(this);
    begin();
    const AuthCallOutcome<std::optional<QString>> outcome
        = co_await settle(session->forgotPassword(trimWhiteSpace(m_email)), "Reset code request");
    if (!guard.isOpen())
        co_return;
    if (outcome.succeeded()) {
        const std::optional<QString> &answer = *outcome.value;
        m_codeSent = true;
        // An answer without a code clears the development code, while the code field keeps its
        // text.
        m_devCode = answer.value_or(QString());
        if (answer)
            setResetCode(*answer);
        emit stateChanged();
    } else {
        showFailure(outcome);
    }
    setBusy(false);
}

QCoro::Task<> ForgotPasswordController::submitReset(QString newPassword)
{
    if (isBusy())
        co_return;
    const QString code = trimWhiteSpace(m_resetCode);
    // Counted after trimming, so a pasted code with a space at either end passes. Longer codes
    // pass too and are sent as they are.
    m_codeError = code.size() >= 8 ? QString() : QStringLiteral("Enter the 8-character code");
    m_passwordError = validateNewPassword(newPassword).value_or(QString());
    emit stateChanged();
    AuthStore *session = auth();
    if (!m_codeError.isEmpty() || !m_passwordError.isEmpty() || !session)
        co_return;

    const RouteGuard guard(this);
    begin();
    const AuthCallOutcome<void> outcome
        = co_await settle(session->resetPassword(trimWhiteSpace(m_email), code, newPassword), "Password reset");
    if (!guard.isOpen())
        co_return;
    if (outcome.succeeded()) {
        // Nothing in this class clears the flag, so the confirmation is the last view.
        m_done = true;
        emit stateChanged();
    } else {
        showFailure(outcome);
    }
    setBusy(false);
}

} // namespace tallyn
