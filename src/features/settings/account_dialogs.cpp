/*
 * Checks what is typed into the account dialogs and runs the account calls behind them. A submit()
 * starts a detached coroutine unless one is busy; that coroutine validates, finds the session or
 * services through the dialog's context and hands the call to the shared attempt(), which reports
 * the outcome and closes the dialog. The name dialog makes no call: it closes with the name as its
 * answer and leaves the update to whoever opened it.
 */
#include "features/settings/account_dialogs.h"

#include "base/detached_task.h"
#include "base/network/api_exception.h"
#include "base/white_space.h"
#include "context/app_context.h"
#include "features/auth/account_validators.h"
#include "ui/navigation/navigator.h"

namespace tallyn {

std::optional<QString> validateDisplayName(const QString &name)
{
    if (trimWhiteSpace(name).isEmpty())
        return QStringLiteral("Enter your name");
    return std::nullopt;
}

std::optional<QString> validateCurrentPassword(const QString &password)
{
    if (password.isEmpty())
        return QStringLiteral("Enter your current password");
    return std::nullopt;
}

std::optional<QString> validateConfirmingPassword(const QString &password)
{
    if (password.isEmpty())
        return QStringLiteral("Enter your password");
    return std::nullopt;
}

const QString AccountDialogController::failureText = QStringLiteral("Something went wrong. Please try again.");

AccountDialogController::AccountDialogController(QObject *parent) : QObject(parent)
{
}

void AccountDialogController::setDialog(QQuickItem *dialog)
{
    if (m_dialog == dialog)
        return;
    m_dialog = dialog;
    emit dialogChanged();
}

void AccountDialogController::setError(const QString &error)
{
    if (m_error == error)
        return;
    m_error = error;
    emit changed();
}

// m_dialog turns null when the dialog is destroyed, and the controller then stands in for it. The
// cast gives both branches of the conditional one type.
QObject *AccountDialogController::screen()
{
    return m_dialog ? static_cast<QObject *>(m_dialog.data()) : this;
}

AuthStore *AccountDialogController::session()
{
    const AppContext *context = AppContext::of(screen());
    return context ? context->session() : nullptr;
}

AppServices *AccountDialogController::services()
{
    const AppContext *context = AppContext::of(screen());
    return context ? context->services() : nullptr;
}

// QCoro tasks start when they are created, so the call may already be under way on entry; its
// exceptions surface at the co_await, inside the try.
QCoro::Task<bool> AccountDialogController::attempt(QCoro::Task<> call)
{
    const QPointer<AccountDialogController> self(this);
    const RouteGuard shown(screen());
    m_busy = true;
    m_error.clear();
    emit changed();

    bool ok = false;
    // Kept in a local because the controller may be gone by the time the call ends; the member is
    // written only after the check below.
    std::optional<QString> failure;
    try {
        co_await std::move(call);
        ok = true;
    } catch (const ApiException &error) {
        failure = error.message();
    } catch (...) {
        failure = failureText;
    }
    // No member may be touched before this check. The result is still returned, since the call
    // itself has finished either way.
    if (!self || !shown.isOpen())
        co_return ok;
    m_busy = false;
    if (failure)
        m_error = *failure;
    emit changed();
    if (ok) {
        emit succeeded();
        // The settings page waits for this answer in accountDialogFlow() and leaves for the first
        // page when it is true.
        if (NavigationHandle *route = Navigator::routeOf(m_dialog))
            route->close(true);
    }
    co_return ok;
}

bool NameDialogController::submit(const QString &name)
{
    m_nameError = validateDisplayName(name).value_or(QString());
    // Sent for a valid name too, so that the error of an earlier try disappears.
    fieldsChanged();
    if (!m_nameError.isEmpty())
        return false;
    if (NavigationHandle *route = Navigator::routeOf(dialog()))
        route->close(trimWhiteSpace(name));
    return true;
}

void PasswordDialogController::submit(const QString &currentPassword, const QString &newPassword)
{
    if (!busy())
        startDetached(changePassword(currentPassword, newPassword));
}

// The passwords are taken by value because the coroutine can outlive the strings submit() was
// given. Both fields are checked before returning, so two errors show at once. Without a session
// the result is false and no error text is set.
QCoro::Task<bool> PasswordDialogController::changePassword(QString currentPassword, QString newPassword)
{
    m_currentError = validateCurrentPassword(currentPassword).value_or(QString());
    m_newError = validateNewPassword(newPassword).value_or(QString());
    fieldsChanged();
    AuthStore *auth = session();
    if (!m_currentError.isEmpty() || !m_newError.isEmpty() || !auth)
        co_return false;
    co_return co_await attempt(auth->changePassword(currentPassword, newPassword));
}

void BiometricDialogController::submit(const QString &password)
{
    if (!busy())
        startDetached(enableBiometric(password));
}

QCoro::Task<bool> BiometricDialogController::enableBiometric(QString password)
{
    // This dialog has no field error, so the message goes to the banner; attempt() clears it on
    // the next valid try.
    if (const std::optional<QString> invalid = validateConfirmingPassword(password)) {
        setError(*invalid);
        co_return false;
    }
    AuthStore *auth = session();
    if (!auth)
        co_return false;
    co_return co_await attempt(auth->enableBiometric(password));
}

void DeleteAccountDialogController::submit(const QString &password)
{
    if (!busy())
        startDetached(deleteAccount(password));
}

// Goes through AppServices, not the session as the other password dialogs do. Without services it
// returns false and calls nothing.
QCoro::Task<bool> DeleteAccountDialogController::deleteAccount(QString password)
{
    m_passwordError = validateConfirmingPassword(password).value_or(QString());
    fieldsChanged();
    AppServices *app = services();
    if (!m_passwordError.isEmpty() || !app)
        co_return false;
    co_return co_await attempt(app->deleteAccount(password));
}

} // namespace tallyn
