/*
 * Imitates a window with plain fields: commands are appended to a list of texts and, where they
 * have an effect, update the state that the getters return. Only a change of the maximised state
 * reaches the listeners, and both commands and outside changes go through setMaximized() for it.
 */
#pragma once

#include "platform/window_control.h"

#include <QList>
#include <QStringList>

#include <functional>

namespace tallyn::test {

// Records every call; maximise and unmaximise change its state and report
// the change to the listeners as a window would.
class FakeWindowControl final : public WindowControl {
public:
    // A test may write these directly; that changes what the getters answer but leaves no entry in
    // calls and tells no listener.
    bool fullScreen = false;
    bool maximized = false;
    bool minimized = false;
    // The display's available area.
    QRect area {0, 0, 1920, 1080};
    // In call order, with arguments after a space, such as "setSize 800x600". Getters are not
    // recorded.
    QStringList calls;
    // Called as the window is asked to show.
    std::function<void()> onShow;

    // Listeners are not owned. One added twice is told twice, and a single removal drops both
    // entries.
    void addListener(Listener *listener) override { m_listeners.append(listener); }
    void removeListener(Listener *listener) override { m_listeners.removeAll(listener); }

    void hideTitleBar() override { calls.append(QStringLiteral("hideTitleBar")); }
    bool isFullScreen() const override { return fullScreen; }
    void leaveFullScreen() override
    {
        calls.append(QStringLiteral("leaveFullScreen"));
        fullScreen = false;
    }
    bool isMaximized() const override { return maximized; }
    bool isMinimized() const override { return minimized; }
    void maximize() override
    {
        // Recorded even when the window is already maximised, in which case setMaximized() returns
        // without telling anyone.
        calls.append(QStringLiteral("maximize"));
        setMaximized(true);
    }
    void unmaximize() override
    {
        calls.append(QStringLiteral("unmaximize"));
        setMaximized(false);
    }
    void restore() override
    {
        calls.append(QStringLiteral("restore"));
        // The maximised state is left alone, so a window minimised while maximised comes back
        // maximised.
        minimized = false;
    }
    void minimize() override
    {
        calls.append(QStringLiteral("minimize"));
        minimized = true;
    }
    QSize size() const override { return m_size; }
    void setSize(const QSize &size) override
    {
        calls.append(QStringLiteral("setSize %1x%2").arg(size.width()).arg(size.height()));
        m_size = size;
    }
    void setMinimumSize(const QSize &size) override
    {
        // The minimum is only recorded: it neither changes the current size nor limits a later
        // setSize().
        calls.append(QStringLiteral("setMinimumSize %1x%2").arg(size.width()).arg(size.height()));
    }
    QRect availableArea() const override { return area; }
    void center() override { calls.append(QStringLiteral("center")); }
    void setTitle(const QString &title) override { calls.append(QStringLiteral("setTitle ") + title); }
    void show() override
    {
        // Recorded first, so that the callback already finds "show" in the list.
        calls.append(QStringLiteral("show"));
        if (onShow)
            onShow();
    }
    void focus() override { calls.append(QStringLiteral("focus")); }
    void close() override { calls.append(QStringLiteral("close")); }
    void startDrag() override { calls.append(QStringLiteral("startDrag")); }
    void startResize(int edges) override { calls.append(QStringLiteral("startResize %1").arg(edges)); }

    // The platform changing the state by itself (a shortcut of the window manager).
    void setMaximized(bool value)
    {
        // Listeners hear of changes only, so setting the present value again is silent.
        if (value == maximized)
            return;
        // Stored before the listeners run, so one that asks isMaximized() gets the new value.
        maximized = value;
        // Iterates over a copy because a listener may add or remove listeners while it is told.
        // One removed during the round is still called in it and so must stay alive until the
        // round ends.
        const QList<Listener *> listeners = m_listeners;
        for (Listener *listener : listeners) {
            if (value)
                listener->onWindowMaximize();
            else
                listener->onWindowUnmaximize();
        }
    }

    int listenerCount() const { return int(m_listeners.size()); }

private:
    QList<Listener *> m_listeners;
    // Invalid (-1 by -1) until the first setSize().
    QSize m_size;
};

} // namespace tallyn::test
