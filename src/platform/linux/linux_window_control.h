/*
 * Puts one QWindow behind the WindowControl interface, for callers that move, size, show and close
 * it. The window and the display information are handed in at construction and are not owned.
 * Beside them the object keeps its listeners, a maximised flag and a signal connection.
 */
#pragma once

#include "platform/window_control.h"

#include <QList>
#include <QMetaObject>
#include <QPointer>
#include <QWindow>

namespace tallyn {

class ScreenInfo;

// Controls one QWindow. Maximised and unmaximised events follow the window's
// real state, whoever changed it (a caption button, a double click, the
// window manager's own shortcut).
class LinuxWindowControl final : public WindowControl {
public:
    LinuxWindowControl(QWindow &window, const ScreenInfo &screens);
    ~LinuxWindowControl() override;
    LinuxWindowControl(const LinuxWindowControl &) = delete;
    LinuxWindowControl &operator=(const LinuxWindowControl &) = delete;

    void addListener(Listener *listener) override;
    void removeListener(Listener *listener) override;

    void hideTitleBar() override;

    bool isFullScreen() const override;
    void leaveFullScreen() override;
    bool isMaximized() const override;
    bool isMinimized() const override;
    void maximize() override;
    void unmaximize() override;
    void restore() override;
    void minimize() override;

    QSize size() const override;
    void setSize(const QSize &size) override;
    void setMinimumSize(const QSize &size) override;
    QRect availableArea() const override;
    void center() override;
    void setTitle(const QString &title) override;

    void show() override;
    void focus() override;
    void close() override;

    void startDrag() override;
    void startResize(int edges) override;

private:
    void onStatesChanged();

    // Turns null by itself once the window is destroyed, so a null check tells whether it is still
    // there.
    QPointer<QWindow> m_window;
    // Held by reference, so the ScreenInfo must outlive this object.
    const ScreenInfo &m_screens;
    // Not owned: Listener's protected destructor rules out deleting one through these pointers.
    QList<Listener *> m_listeners;
    bool m_maximized = false;
    QMetaObject::Connection m_stateConnection;
};

} // namespace tallyn
