/*
 * Turns window commands into calls on one QWindow and tells listeners when it becomes maximized or
 * stops being so. State changes are requests to Qt; listeners hear of them through
 * windowStateChanged and onStatesChanged(), not from maximize() or unmaximize() directly. Once the
 * window pointer is null, commands do nothing and queries answer false or an empty value.
 */
#include "platform/linux/linux_window_control.h"

#include "platform/screen_info.h"

#include <algorithm>

namespace tallyn {

// The current state is recorded at the start, so a window that is already maximized causes no call
// until that changes.
LinuxWindowControl::LinuxWindowControl(QWindow &window, const ScreenInfo &screens)
    : m_window(&window), m_screens(screens), m_maximized(window.windowStates().testFlag(Qt::WindowMaximized))
{
    m_stateConnection = QObject::connect(&window, &QWindow::windowStateChanged, &window, [this] { onStatesChanged(); });
}

LinuxWindowControl::~LinuxWindowControl()
{
    // The connection belongs to the window, which may outlive this object, and its lambda holds
    // this; it has to be cut here.
    QObject::disconnect(m_stateConnection);
}

void LinuxWindowControl::addListener(Listener *listener)
{
    // A listener added twice is kept once, so it hears of a change once.
    if (listener && !m_listeners.contains(listener))
        m_listeners.append(listener);
}

void LinuxWindowControl::removeListener(Listener *listener)
{
    m_listeners.removeAll(listener);
}

void LinuxWindowControl::hideTitleBar()
{
    if (m_window)
        m_window->setFlag(Qt::FramelessWindowHint, true);
}

bool LinuxWindowControl::isFullScreen() const
{
    return m_window && m_window->windowStates().testFlag(Qt::WindowFullScreen);
}

void LinuxWindowControl::leaveFullScreen()
{
    if (m_window)
        m_window->setWindowStates(m_window->windowStates() & ~Qt::WindowFullScreen);
}

bool LinuxWindowControl::isMaximized() const
{
    return m_window && m_window->windowStates().testFlag(Qt::WindowMaximized);
}

bool LinuxWindowControl::isMinimized() const
{
    return m_window && m_window->windowStates().testFlag(Qt::WindowMinimized);
}

void LinuxWindowControl::maximize()
{
    // Minimized is cleared in the same step, as a window with both flags would stay minimized.
    // Other flags are kept.
    if (m_window)
        m_window->setWindowStates((m_window->windowStates() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
}

void LinuxWindowControl::unmaximize()
{
    if (m_window)
        m_window->setWindowStates(m_window->windowStates() & ~Qt::WindowMaximized);
}

void LinuxWindowControl::restore()
{
    // Only the minimized flag goes: a window that was maximized before it was minimized comes back
    // maximized.
    if (m_window)
        m_window->setWindowStates(m_window->windowStates() & ~Qt::WindowMinimized);
}

void LinuxWindowControl::minimize()
{
    if (m_window)
        m_window->setWindowStates(m_window->windowStates() | Qt::WindowMinimized);
}

QSize LinuxWindowControl::size() const
{
    return m_window ? m_window->size() : QSize();
}

void LinuxWindowControl::setSize(const QSize &size)
{
    if (m_window)
        m_window->resize(size);
}

void LinuxWindowControl::setMinimumSize(const QSize &size)
{
    if (m_window)
        m_window->setMinimumSize(size);
}

QRect LinuxWindowControl::availableArea() const
{
    if (!m_window)
        return {};
    // The window's centre decides which screen counts when it spans two.
    const std::optional<ScreenInfo::Display> display = m_screens.displayAt(m_window->geometry().center());
    return display ? display->visibleFrame : QRect();
}

void LinuxWindowControl::center()
{
    const QRect area = availableArea();
    if (!m_window || area.isEmpty())
        return;
    // A window larger than the area keeps its title bar on the screen.
    const QSize size = m_window->size();
    // In an area 1920 wide, a window of 800 is placed (1920 - 800) / 2 = 560 from the left edge.
    // One of 2000 would give -40, which becomes 0.
    m_window->setPosition(area.x() + std::max(0, (area.width() - size.width()) / 2),
        area.y() + std::max(0, (area.height() - size.height()) / 2));
}

void LinuxWindowControl::setTitle(const QString &title)
{
    if (m_window)
        m_window->setTitle(title);
}

void LinuxWindowControl::show()
{
    if (m_window)
        m_window->setVisible(true);
}

void LinuxWindowControl::focus()
{
    if (m_window) {
        m_window->raise();
        m_window->requestActivate();
    }
}

void LinuxWindowControl::close()
{
    if (m_window)
        m_window->close();
}

void LinuxWindowControl::startDrag()
{
    if (m_window)
        m_window->startSystemMove();
}

void LinuxWindowControl::startResize(int edges)
{
    // The edge bits of the interface are translated one by one, so their values need not match
    // Qt's. With no known edge set, no resize starts.
    Qt::Edges qtEdges;
    qtEdges.setFlag(Qt::LeftEdge, edges & LeftEdge);
    qtEdges.setFlag(Qt::TopEdge, edges & TopEdge);
    qtEdges.setFlag(Qt::RightEdge, edges & RightEdge);
    qtEdges.setFlag(Qt::BottomEdge, edges & BottomEdge);
    if (m_window && qtEdges)
        m_window->startSystemResize(qtEdges);
}

void LinuxWindowControl::onStatesChanged()
{
    const bool maximized = isMaximized();
    // The signal also comes for other states, such as full screen; only a change of the maximized
    // flag goes further.
    if (maximized == m_maximized)
        return;
    m_maximized = maximized;
    // Listeners may add or remove others while being called, so the loop runs over a copy. One
    // removed meanwhile is skipped by the check below, and one added meanwhile first hears of the
    // next change.
    const QList<Listener *> listeners = m_listeners;
    for (Listener *listener : listeners) {
        if (!m_listeners.contains(listener))
            continue;
        if (maximized)
            listener->onWindowMaximize();
        else
            listener->onWindowUnmaximize();
    }
}

} // namespace tallyn
