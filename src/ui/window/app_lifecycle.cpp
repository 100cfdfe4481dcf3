/*
 * Reduces the window's visibility to a foreground or background state and signals only real
 * changes between the two.
 */
#include "ui/window/app_lifecycle.h"

namespace tallyn {

AppLifecycle::AppLifecycle(QWindow &window, QObject *parent) : QObject(parent)
{
    connect(&window, &QWindow::visibilityChanged, this, &AppLifecycle::onVisibilityChanged);
    // The connection reports later changes only, so a window that is already visible has to be
    // read here.
    onVisibilityChanged(window.visibility());
}

void AppLifecycle::onVisibilityChanged(QWindow::Visibility visibility)
{
    const bool away = visibility == QWindow::Hidden || visibility == QWindow::Minimized;
    if (!away)
        m_seen = true;
    if (!m_seen)
        return;
    const State state = away ? State::background : State::foreground;
    if (state == m_state)
        return;
    m_state = state;
    emit stateChanged(state);
}

} // namespace tallyn
