#pragma once

#include <QRect>
#include <QSize>
#include <QString>

namespace tallyn {

// The frameless desktop window as the application controls it. The window
// exists before the application library runs, so nothing here has to wait
// for it to become ready.
class WindowControl {
public:
    static constexpr const char *serviceKey = "windowControl";

    // Edges for a resize started by the pointer; combine them for a corner.
    enum Edge { LeftEdge = 0x1, TopEdge = 0x2, RightEdge = 0x4, BottomEdge = 0x8 };

    class Listener {
    public:
        virtual void onWindowMaximize() = 0;
        virtual void onWindowUnmaximize() = 0;

    protected:
        ~Listener() = default;
    };

    virtual ~WindowControl() = default;

    virtual void addListener(Listener *listener) = 0;
    virtual void removeListener(Listener *listener) = 0;

    // Hides the platform's title bar and window buttons.
    virtual void hideTitleBar() = 0;

    virtual bool isFullScreen() const = 0;
    virtual void leaveFullScreen() = 0;
    virtual bool isMaximized() const = 0;
    virtual bool isMinimized() const = 0;
    virtual void maximize() = 0;
    virtual void unmaximize() = 0;
    // Brings a minimised window back.
    virtual void restore() = 0;
    virtual void minimize() = 0;

    virtual QSize size() const = 0;
    virtual void setSize(const QSize &size) = 0;
    virtual void setMinimumSize(const QSize &size) = 0;
    // Where windows go on the window's display: the display without its
    // panels and docks. Empty when there is no display.
    virtual QRect availableArea() const = 0;
    // Moves the window so that its current size is centred on its display's
    // available area, its top-left corner never outside the area.
    virtual void center() = 0;
    virtual void setTitle(const QString &title) = 0;

    virtual void show() = 0;
    virtual void focus() = 0;
    virtual void close() = 0;

    // Hand the pointer drag that is under way to the window manager: the
    // window moves, or resizes by the given edges, until the button is let go.
    virtual void startDrag() = 0;
    virtual void startResize(int edges) = 0;
};

} // namespace tallyn
