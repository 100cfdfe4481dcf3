#pragma once

#include "platform/window_control.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

// Gives the window its style, size, position, minimum size and title, and
// then (once the event loop runs again) shows it and gives it the focus.
// Whatever state the window was in, it ends up restored, 1240 × 820 (at most
// the display's available area, its minimum size too), centred in that area.
void setUpDesktopWindow(WindowControl &window);

// The desktop window as the title bar and the frame see it: whether it is
// maximised, and the caption actions, the window drag and the resize edges.
class DesktopWindow : public QObject, private WindowControl::Listener {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The desktop window is given by the program")
    Q_PROPERTY(bool maximized READ isMaximized NOTIFY maximizedChanged)

public:
    // The edges of startResize, to combine in QML.
    enum Edge {
        LeftEdge = WindowControl::LeftEdge,
        TopEdge = WindowControl::TopEdge,
        RightEdge = WindowControl::RightEdge,
        BottomEdge = WindowControl::BottomEdge,
    };
    Q_ENUM(Edge)

    explicit DesktopWindow(WindowControl &control, QObject *parent = nullptr);
    ~DesktopWindow() override;

    bool isMaximized() const { return m_maximized; }

    Q_INVOKABLE void minimize();
    // Asks the window rather than trusting the flag: the flag follows from
    // the window's event.
    Q_INVOKABLE void toggleMaximize();
    Q_INVOKABLE void close();
    Q_INVOKABLE void startDrag();
    Q_INVOKABLE void startResize(int edges);

signals:
    void maximizedChanged();

private:
    void onWindowMaximize() override;
    void onWindowUnmaximize() override;
    void setMaximized(bool maximized);

    WindowControl &m_control;
    bool m_maximized = false;
};

} // namespace tallyn
