/*
 * Keeps a locked flag and a prompt flag in step with the session and the app's lifecycle. start()
 * has to come first, since it finds both and connects their signals; until then confirm() returns
 * at once for lack of a session. A session change can only lift the lock, a return from the
 * background can set it, and every way to open the prompt leads to the one coroutine that asks and
 * applies the answer.
 */
#include "features/auth/app_lock_controller.h"

#include "base/detached_task.h"
#include "context/app_context.h"
#include "platform/clock.h"
#include "ui/navigation/navigator.h"
#include "ui/run_context.h"

#include <QQuickItem>
#include <QQuickWindow>

#include <memory>
#include <utility>

namespace tallyn {

const QString AppLockController::failedText = QStringLiteral("Not unlocked. Try again.");

AppLockController::AppLockController(QObject *parent) : QObject(parent)
{
}

AppLockController::~AppLockController()
{
    // Whatever the prompt would answer has nothing left to unlock.
    cancelPrompt();
}

void AppLockController::cancelPrompt()
{
    if (m_unlocking && m_session)
        m_session->cancelBiometric();
}

void AppLockController::setGraceMs(int graceMs)
{
    if (m_graceMs == graceMs)
        return;
    m_graceMs = graceMs;
    emit graceChanged();
}

void AppLockController::start(QQuickItem *lockScreen)
{
    if (m_started)
        return;
    m_started = true;
    if (const AppContext *context = AppContext::of(this)) {
        m_session = context->session();
        m_lifecycle = context->lifecycle();
    }
    if (m_session)
        connect(m_session, &AuthStore::changed, this, &AppLockController::onSessionChanged);
    if (m_lifecycle)
        connect(m_lifecycle, &AppLifecycle::stateChanged, this, &AppLockController::onLifecycle);
    if (!shouldLock())
        return;
    m_locked = true;
    emit changed();
    unlockAfterNextFrame(lockScreen);
}

void AppLockController::unlockAfterNextFrame(QQuickItem *lockScreen)
{
    if (!lockScreen) {
        unlock();
        return;
    }
    QQuickWindow *window = lockScreen->window();
    if (!window) {
        // Not in a window yet: its first frame there counts.
        auto placed = std::make_shared<QMetaObject::Connection>();
        *placed = connect(lockScreen, &QQuickItem::windowChanged, this, [this, placed, lockScreen] {
            // Dropped before the call below, which may have to wait again if the item still has no
            // window.
            disconnect(*placed);
            unlockAfterNextFrame(lockScreen);
        });
        return;
    }
    // The frame may be swapped on the render thread; the prompt opens here.
    auto drawn = std::make_shared<QMetaObject::Connection>();
    *drawn = connect(
        window, &QQuickWindow::frameSwapped, this,
        [this, drawn] {
            disconnect(*drawn);
            unlock();
        },
        Qt::QueuedConnection);
    // An idle window swaps no frame by itself, so one is requested; otherwise the prompt might
    // never open.
    window->update();
}

void AppLockController::unlock()
{
    startDetached(confirm());
}

QCoro::Task<> AppLockController::confirm()
{
    if (m_unlocking || !m_session)
        co_return;
    // Taken before the wait, so that the resumed code can check the route before it touches a
    // member.
    const RouteGuard shown(this);
    AuthStore *session = m_session;
    m_unlocking = true;
    emit changed();
    const bool confirmed = co_await session->confirmBiometric();
    if (!shown.isOpen())
        co_return;
    m_unlocking = false;
    if (confirmed) {
        m_locked = false;
        m_errorText.clear();
    } else if (m_locked) {
        // An answer that comes after the session has already lifted the lock leaves no error text
        // behind.
        m_errorText = failedText;
    }
    emit changed();
}

bool AppLockController::shouldLock() const
{
    return m_session && m_session->appLockEnabled() && m_session->status() == AuthStatus::signedIn;
}

void AppLockController::onSessionChanged()
{
    // Turning the lock on or signing in does not lock here; that waits for a return from the
    // background.
    if (!m_locked || shouldLock())
        return;
    m_locked = false;
    emit changed();
    // A prompt left open would stand over the sign-in page.
    cancelPrompt();
}

void AppLockController::onLifecycle(AppLifecycle::State state)
{
    const qint64 now = RunContext::clockOf(this).bootMicros();
    if (state == AppLifecycle::State::background) {
        // Later background events before the return do not move it.
        if (!m_backgroundedAt)
            m_backgroundedAt = now;
        return;
    }
    // Cleared even when no lock follows, so that the next absence is measured from its own start.
    const std::optional<qint64> since = std::exchange(m_backgroundedAt, std::nullopt);
    // The grace is in milliseconds and the clock in microseconds: 30000 becomes 30,000,000. It is
    // widened before the product, which would overflow an int above 2,147,483 ms. An absence of
    // exactly the grace locks.
    if (!since || !shouldLock() || m_locked || now - *since < qint64(m_graceMs) * 1000)
        return;
    m_locked = true;
    m_errorText.clear();
    emit changed();
    unlock();
}

} // namespace tallyn
