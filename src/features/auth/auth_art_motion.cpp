/*
 * Advances two phases from one endless clock and decides when that clock may run. Changes of the
 * item, its window, its visibility or the reduced motion setting end in apply(), which starts,
 * pauses, resumes or stops the clock; the ticks come back through advance() as elapsed time.
 * apply() does nothing until componentComplete(), so the properties set in QML are in place first.
 */
#include "features/auth/auth_art_motion.h"

#include "base/watched_object.h"

#include <QQuickWindow>

#include <algorithm>
#include <cmath>

namespace tallyn {

// A clock without end on Qt's animation timer: it tells the motion how far
// it moved since the last tick. Paused, it keeps its time, so a resume goes
// on without a jump.
class AuthArtMotion::Clock : public QAbstractAnimation {
public:
    explicit Clock(AuthArtMotion &motion) : QAbstractAnimation(&motion), m_motion(motion) { }

    int duration() const override { return -1; }

protected:
    void updateCurrentTime(int currentTime) override
    {
        // Qt passes the total time, so ticks at 16 and 33 advance the motion by 16 and 17 ms.
        const int elapsed = currentTime - m_last;
        m_last = currentTime;
        if (elapsed > 0)
            m_motion.advance(elapsed);
    }

    void updateState(State newState, State oldState) override
    {
        // A fresh start counts from 0 again. A resume must keep m_last, or all the time so far
        // would be added a second time.
        if (oldState == Stopped && newState == Running)
            m_last = 0;
        emit m_motion.runningChanged();
    }

private:
    AuthArtMotion &m_motion;
    int m_last = 0;
};

AuthArtMotion::AuthArtMotion(QObject *parent) : QObject(parent), m_clock(new Clock(*this))
{
}

AuthArtMotion::~AuthArtMotion()
{
    // Stopped while this object is still whole, because the change of state emits runningChanged
    // through it; the clock, a child, is deleted later by QObject.
    m_clock->stop();
}

void AuthArtMotion::setItem(QQuickItem *item)
{
    const bool swapped = rewatch(m_item, item, this, [this](QQuickItem *watched) {
        connect(watched, &QQuickItem::visibleChanged, this, &AuthArtMotion::apply);
        connect(watched, &QQuickItem::windowChanged, this, [this](QQuickWindow *window) {
            watchWindow(window);
            apply();
        });
    });
    if (!swapped)
        return;
    // windowChanged tells only of later moves, so the window the item is in already is taken here.
    watchWindow(m_item ? m_item->window() : nullptr);
    emit itemChanged();
    apply();
}

void AuthArtMotion::setReduceMotion(bool reduce)
{
    if (m_reduceMotion == reduce)
        return;
    m_reduceMotion = reduce;
    emit reduceMotionChanged();
    apply();
}

bool AuthArtMotion::isRunning() const
{
    return m_clock->state() == QAbstractAnimation::Running;
}

bool AuthArtMotion::isShown() const
{
    if (!m_item || !m_item->isVisible() || !m_window)
        return false;
    const QWindow::Visibility visibility = m_window->visibility();
    return visibility != QWindow::Hidden && visibility != QWindow::Minimized;
}

void AuthArtMotion::componentComplete()
{
    m_complete = true;
    apply();
}

void AuthArtMotion::watchWindow(QQuickWindow *window)
{
    rewatch(m_window, window, this, &QWindow::visibilityChanged, &AuthArtMotion::apply);
}

void AuthArtMotion::apply()
{
    if (!m_complete)
        return;
    if (m_reduceMotion) {
        // After a stop the clock restarts from 0, but the phases stay: with reduced motion off
        // again, the entrance remains at 1 and the loop goes on from stillPhase.
        m_clock->stop();
        if (m_enter != 1) {
            m_enter = 1;
            emit enterChanged();
        }
        if (m_loop != stillPhase) {
            m_loop = stillPhase;
            emit loopChanged();
        }
        return;
    }
    if (!isShown()) {
        if (m_clock->state() == QAbstractAnimation::Running)
            m_clock->pause();
        return;
    }
    if (m_clock->state() == QAbstractAnimation::Running)
        return;
    m_loopStepNow = true;
    if (m_clock->state() == QAbstractAnimation::Paused)
        m_clock->resume();
    else
        m_clock->start();
}

void AuthArtMotion::advance(int elapsedMs)
{
    const bool entering = m_enter < 1;
    if (entering) {
        m_enter = std::min(1.0, m_enter + double(elapsedMs) / enterMs);
        emit enterChanged();
    }
    m_loopPendingMs += elapsedMs;
    // After the entrance, ticks of 16 ms gather to 16, 32 and 48, and the third passes the 40 ms
    // bound. All 48 are then applied, so the loop loses no time.
    if (!entering && !m_loopStepNow && m_loopPendingMs < loopFrameMs)
        return;
    m_loopStepNow = false;
    m_loop = std::fmod(m_loop + double(m_loopPendingMs) / loopMs, 1.0);
    m_loopPendingMs = 0;
    emit loopChanged();
}

} // namespace tallyn
