/*
 * Checks the registration form, sends it to the store and follows the answer. Without a pending
 * verification it returns to the root page; with one it opens the verification page and waits for
 * it to close. A route guard is checked after each await, so a closed page isn't changed.
 */
#include "features/auth/register_controller.h"

#include "base/detached_task.h"
#include "base/white_space.h"
#include "features/auth/account_validators.h"
#include "ui/navigation/navigator.h"

namespace tallyn {

RegisterController::RegisterController(QObject *parent) : AuthPageController(parent)
{
}

void RegisterController::createAccount(
    const QString &name, const QString &email, const QString &password, const QString &confirmation)
{
    startDetached(submit(name, email, password, confirmation));
}

void RegisterController::close()
{
    if (isBusy())
        return;
    // There may be no route around the page, and then there is nothing to close.
    if (NavigationHandle *route = Navigator::routeOf(this))
        route->close();
}

QCoro::Task<> RegisterController::submit(QString name, QString email, QString password, QString confirmation)
{
    if (isBusy())
        co_return;
    const QString displayName = trimWhiteSpace(name);
    m_nameError = displayName.isEmpty() ? QStringLiteral("Enter your name") : QString();
    m_emailError = validateEmail(email).value_or(QString());
    m_passwordError = validateNewPassword(password).value_or(QString());
    // Compared exactly, without trimming, so a trailing space in one field counts as a difference.
    // All four errors are set before returning, so they show together.
    m_confirmationError = confirmation != password ? QStringLiteral("Passwords do not match") : QString();
    emit fieldErrorsChanged();
    AuthStore *session = auth();
    if (!m_nameError.isEmpty() || !m_emailError.isEmpty() || !m_passwordError.isEmpty()
        || !m_confirmationError.isEmpty() || !session)
        co_return;

    const RouteGuard guard(this);
    begin();
    const AuthCallOutcome<std::optional<PendingVerification>> outcome
        = co_await settle(session->registerAccount(trimWhiteSpace(email), displayName, password), "Registration");
    if (!guard.isOpen())
        co_return;
    if (!outcome.succeeded()) {
        showFailure(outcome);
    } else if (const std::optional<PendingVerification> &pending = *outcome.value; !pending) {
        // An empty optional inside a successful outcome means no code is awaited.
        backToRoot();
    } else {
        // The address comes from the store's answer, not from the form, whose text may have
        // changed during the await.
        const QPointer<NavigationHandle> verification = push(m_verifyPage,
            {
                {QStringLiteral("email"), pending->email},
                {QStringLiteral("devCode"), pending->devCode.value_or(QString())},
            });
        co_await resultOf(verification);
    }
    // Returning to the root or waiting for the other page may have closed this one.
    if (guard.isOpen())
        setBusy(false);
}

} // namespace tallyn
