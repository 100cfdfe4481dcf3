/*
 * Runs password and biometric sign-in as coroutines that share one busy flag, so neither starts
 * while the other runs. Each awaits the store behind a route guard, then returns to the root page,
 * shows the failure or, for an unverified address, opens the verification page. Separately, once
 * the page is up, a check that doesn't make it busy decides whether biometrics are offered.
 */
#include "features/auth/login_controller.h"

#include "base/detached_task.h"
#include "base/white_space.h"
#include "features/auth/account_validators.h"
#include "ui/navigation/navigator.h"

namespace tallyn {

LoginController::LoginController(QObject *parent) : AuthPageController(parent)
{
    // The notice depends on the error text, so each change of the error must make its binding read
    // again.
    connect(this, &AuthPageController::errorChanged, this, &LoginController::noticeChanged);
}

bool LoginController::sessionNotice() const
{
    const AuthStore *session = auth();
    return session && session->sessionExpired() && error().isEmpty();
}

void LoginController::signIn(const QString &email, const QString &password)
{
    startDetached(submit(email, password));
}

void LoginController::signInWithBiometrics()
{
    startDetached(biometric());
}

void LoginController::openRegister()
{
    if (isBusy())
        return;
    push(m_registerPage, {});
}

void LoginController::openForgotPassword(const QString &email)
{
    if (isBusy())
        return;
    push(m_forgotPasswordPage, {{QStringLiteral("initialEmail"), trimWhiteSpace(email)}});
}

// The parameters are values because the coroutine outlives the call that started it.
QCoro::Task<> LoginController::submit(QString email, QString password)
{
    if (isBusy())
        co_return;
    m_emailError = validateEmail(email).value_or(QString());
    // Tested only for being empty: the rules for new passwords aren't applied to one that exists
    // already. Both fields are checked before returning, so both errors can show at once.
    m_passwordError = password.isEmpty() ? QStringLiteral("Enter your password") : QString();
    emit fieldErrorsChanged();
    AuthStore *session = auth();
    if (!m_emailError.isEmpty() || !m_passwordError.isEmpty() || !session)
        co_return;

    const RouteGuard guard(this);
    begin();
    // The address as sent: a verification it leads to is for this one, even
    // when the field has changed meanwhile.
    const QString sentEmail = trimWhiteSpace(email);
    const AuthCallOutcome<void> outcome = co_await settle(session->login(sentEmail, password), "Sign-in");
    if (!guard.isOpen())
        co_return;
    if (outcome.succeeded()) {
        backToRoot();
    } else if (outcome.apiError && outcome.apiError->needsEmailCode()) {
        // This refusal is handled before the general failure, so it opens a page and shows no
        // error.
        const QPointer<NavigationHandle> verification = push(m_verifyPage,
            {
                {QStringLiteral("email"), sentEmail},
                {QStringLiteral("devCode"), outcome.apiError->devCode().value_or(QString())},
            });
        // Suspends here until the verification page closes, which keeps this page busy. This page
        // may have gone by then too, hence the second guard check below.
        co_await resultOf(verification);
    } else {
        showFailure(outcome);
    }
    if (guard.isOpen())
        setBusy(false);
}

QCoro::Task<> LoginController::biometric()
{
    AuthStore *session = auth();
    if (isBusy() || !session)
        co_return;
    // The store may be destroyed during the await, so it is read through this pointer afterwards.
    const QPointer<AuthStore> store = session;
    const RouteGuard guard(this);
    begin();
    const AuthCallOutcome<void> outcome = co_await settle(session->loginWithBiometric(), "Biometric sign-in");
    if (!guard.isOpen())
        co_return;
    if (outcome.succeeded()) {
        backToRoot();
    } else {
        showFailure(outcome);
        // The button is withdrawn only when an API error leaves biometric sign-in disabled in the
        // store. After other failures it stays for another try.
        if (outcome.apiError && store && !store->biometricLoginEnabled())
            setBiometricOffered(false);
    }
    if (guard.isOpen())
        setBusy(false);
}

QCoro::Task<> LoginController::offerBiometrics()
{
    AuthStore *session = auth();
    if (!session || !session->biometricLoginEnabled())
        co_return;
    const RouteGuard guard(this);
    const bool available = co_await session->biometricsAvailable();
    // An answer that comes after the page has closed is dropped.
    if (guard.isOpen() && available)
        setBiometricOffered(true);
}

void LoginController::started()
{
    // Once the page is in place (in its navigator and window), so that the
    // check after the answer knows where the page is shown.
    QMetaObject::invokeMethod(
        this, [this] { startDetached(offerBiometrics()); }, Qt::QueuedConnection);
}

void LoginController::sessionChanged()
{
    // Whether the session expired is part of the notice, so a session change may show or hide it.
    emit noticeChanged();
}

void LoginController::setBiometricOffered(bool offered)
{
    if (m_biometricOffered == offered)
        return;
    m_biometricOffered = offered;
    emit biometricOfferedChanged();
}

} // namespace tallyn
