/*
 * Keeps the busy flag and error text of an account page and links the page to the session and
 * navigator found from this object. Once the page is complete, componentComplete() subscribes to
 * the session and then calls the subclass hooks. Either lookup may find nothing; the step that
 * needs it is then skipped or gives null.
 */
#include "features/auth/auth_page_controller.h"

#include "base/json/json.h"
#include "context/app_context.h"
#include "platform/secure_store.h"
#include "ui/navigation/navigator.h"

#include <QLoggingCategory>

namespace tallyn {

namespace {

Q_LOGGING_CATEGORY(accountPages, "tallyn.auth.pages")

const char *kindOf(const std::exception_ptr &failure)
{
    // An exception_ptr shows its type only when rethrown. The handlers go from specific to
    // general, since an earlier std::exception handler would take types derived from it. The
    // pointer must not be null; settle() calls only after a catch.
    try {
        std::rethrow_exception(failure);
    } catch (const JsonError &) {
        return "an unreadable reply";
    } catch (const SecretStoreError &) {
        return "a failing secure store";
    } catch (const std::exception &) {
        return "an unexpected error";
    } catch (...) {
        return "an unknown failure";
    }
}

} // namespace

AuthPageController::AuthPageController(QObject *parent) : QObject(parent)
{
}

AuthStore *AuthPageController::auth() const
{
    const AppContext *context = AppContext::of(this);
    return context ? context->session() : nullptr;
}

QString AuthPageController::developmentBanner(const QString &code)
{
    return QStringLiteral("Development build: no email is sent. Your code is ") + code
        + QStringLiteral(" (filled in for you).");
}

void AuthPageController::componentComplete()
{
    m_complete = true;
    if (AuthStore *session = auth()) {
        connect(session, &AuthStore::changed, this, &AuthPageController::sessionChanged);
        // The page left while its action waits (the keyring's dialog may be
        // open): what waits for the keyring ends as not kept, so that the
        // action ends without the dialog.
        if (NavigationHandle *route = Navigator::routeOf(this)) {
            // The session may be destroyed before the route closes, so the handler holds a guarded
            // pointer and tests it.
            const QPointer<AuthStore> store = session;
            connect(route, &NavigationHandle::closed, this, [this, store] {
                if (m_busy && store)
                    store->stopWaitingForKeyring();
            });
        }
    }
    // Called once without a change, and even without a session, so that a subclass takes in the
    // current state before started() runs.
    sessionChanged();
    started();
}

void AuthPageController::setBusy(bool busy)
{
    if (m_busy == busy)
        return;
    m_busy = busy;
    emit busyChanged();
}

void AuthPageController::setError(const QString &error)
{
    if (m_error == error)
        return;
    m_error = error;
    emit errorChanged();
}

void AuthPageController::begin()
{
    setBusy(true);
    setError(QString());
}

QPointer<NavigationHandle> AuthPageController::push(QQmlComponent *component, QVariantMap properties)
{
    Navigator *navigator = Navigator::of(this);
    if (!navigator || !component)
        return nullptr;
    return navigator->push(component, properties);
}

void AuthPageController::backToRoot()
{
    if (Navigator *navigator = Navigator::of(this))
        navigator->popToFirst();
}

void AuthPageController::logFailure(const char *action, const std::exception_ptr &failure)
{
    qCDebug(accountPages, "%s failed with %s", action, kindOf(failure));
}

} // namespace tallyn
