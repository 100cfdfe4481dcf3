#pragma once

#include "app_export.h"
#include "base/network/api_exception.h"
#include "services/auth/auth_store.h"

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <qcoro/qcorotask.h>

#include <exception>
#include <optional>
#include <type_traits>
#include <variant>

class QQmlComponent;

namespace tallyn {

class NavigationHandle;

// How an account call ended: its value, the server's or the account's
// failure (shown as it is), or another failure (an unreadable reply, a
// failing secure store), which the page tells as the generic message.
template <typename T> struct AuthCallOutcome {
    using Value = std::conditional_t<std::is_void_v<T>, std::monostate, T>;

    std::optional<Value> value;
    std::optional<ApiException> apiError;

    bool succeeded() const { return value.has_value(); }
};

// What every account page's controller shares: the session of the run
// context that holds the page, busy and the error banner's text, the
// page's navigator, and the run of one account call at a time. A controller
// is declared inside its page; after each await it checks that its page is
// still open before it touches anything (RouteGuard).
class TALLYN_APP_EXPORT AuthPageController : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
    // The error banner's text; empty when none shows.
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)

public:
    explicit AuthPageController(QObject *parent = nullptr);

    // The session of the run context holding the page; null outside any.
    AuthStore *auth() const;
    bool isBusy() const { return m_busy; }
    QString error() const { return m_error; }

    // "Development build: no email is sent. Your code is <code> (filled in
    // for you)."
    static QString developmentBanner(const QString &code);

    void classBegin() override { }
    void componentComplete() override;

signals:
    void busyChanged();
    void errorChanged();

protected:
    // Runs once the page is complete, with the session known.
    virtual void started() { }
    // The session notified a change.
    virtual void sessionChanged() { }

    bool isComplete() const { return m_complete; }
    void setBusy(bool busy);
    void setError(const QString &error);
    // An action starts: busy, and the error banner goes.
    void begin();
    // The banner tells the failure of an account call.
    template <typename T> void showFailure(const AuthCallOutcome<T> &outcome)
    {
        setError(outcome.apiError ? outcome.apiError->message() : ApiException::genericMessage);
    }

    // Pushes a page on this page's navigator; null without one.
    QPointer<NavigationHandle> push(QQmlComponent *component, QVariantMap properties);
    // Closes everything above the navigator's first route.
    void backToRoot();

    // Awaits an account call and settles how it ended. A failure that is not
    // the account's is written to the debug log by its kind only (never a
    // reply's text, which may carry a secret).
    template <typename T> static QCoro::Task<AuthCallOutcome<T>> settle(QCoro::Task<T> call, const char *action)
    {
        AuthCallOutcome<T> outcome;
        std::exception_ptr failure;
        try {
            if constexpr (std::is_void_v<T>) {
                co_await std::move(call);
                outcome.value.emplace();
            } else {
                outcome.value.emplace(co_await std::move(call));
            }
        } catch (const ApiException &error) {
            outcome.apiError = error;
        } catch (...) {
            failure = std::current_exception();
        }
        if (failure)
            logFailure(action, failure);
        co_return outcome;
    }

private:
    static void logFailure(const char *action, const std::exception_ptr &failure);
    bool m_complete = false;
    bool m_busy = false;
    QString m_error;
};

} // namespace tallyn
