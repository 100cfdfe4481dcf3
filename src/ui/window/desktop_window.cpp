/*
 * Brings a window into its starting shape and shows it, then relays the title bar's actions to
 * WindowControl. Requests go out through DesktopWindow's methods, while the maximised flag comes
 * back through listener events.
 */
#include "ui/window/desktop_window.h"

#include <QTimer>

namespace tallyn {

namespace {

const QSize startSize(1240, 820);
const QSize minimumSize(960, 640);

} // namespace

void setUpDesktopWindow(WindowControl &window)
{
    window.hideTitleBar();
    // These states are undone before the sizing below, which is meant for a normal window.
    if (window.isFullScreen())
        window.leaveFullScreen();
    if (window.isMaximized())
        window.unmaximize();
    if (window.isMinimized())
        window.restore();
    // On a display smaller than the window, it fills the area instead of
    // reaching above the top of the screen.
    const QRect area = window.availableArea();
    // An empty area gives nothing to fit into, so the full size stands; an area of 1200 × 700
    // gives a window of 1200 × 700.
    const QSize fits = area.isEmpty() ? startSize : startSize.boundedTo(area.size());
    window.setSize(fits);
    window.center();
    window.setMinimumSize(area.isEmpty() ? minimumSize : minimumSize.boundedTo(area.size()));
    window.setTitle(QStringLiteral("Tallyn"));
    // The lambda keeps only a reference: the window must still exist when the event loop runs it.
    QTimer::singleShot(0, [&window] {
        window.show();
        window.focus();
    });
}

DesktopWindow::DesktopWindow(WindowControl &control, QObject *parent) : QObject(parent), m_control(control)
{
    m_control.addListener(this);
    // Events report changes only, so the current state is read once.
    m_maximized = m_control.isMaximized();
}

DesktopWindow::~DesktopWindow()
{
    m_control.removeListener(this);
}

void DesktopWindow::minimize()
{
    m_control.minimize();
}

void DesktopWindow::toggleMaximize()
{
    if (m_control.isMaximized())
        m_control.unmaximize();
    else
        m_control.maximize();
}

void DesktopWindow::close()
{
    m_control.close();
}

void DesktopWindow::startDrag()
{
    m_control.startDrag();
}

void DesktopWindow::startResize(int edges)
{
    m_control.startResize(edges);
}

void DesktopWindow::onWindowMaximize()
{
    setMaximized(true);
}

void DesktopWindow::onWindowUnmaximize()
{
    setMaximized(false);
}

void DesktopWindow::setMaximized(bool maximized)
{
    if (maximized == m_maximized)
        return;
    m_maximized = maximized;
    emit maximizedChanged();
}

} // namespace tallyn
