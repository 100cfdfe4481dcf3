#pragma once

#include <QObject>
#include <QPointer>
#include <QWindow>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

// Whether the application is in the foreground or the background, read from
// its window: minimised or hidden is the background, shown again is the
// foreground. The window starts out hidden; that first wait for the window
// to appear is not a background phase.
class AppLifecycle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The lifecycle follows the program's window")
    Q_PROPERTY(State state READ state NOTIFY stateChanged)

public:
    enum class State { foreground, background };
    Q_ENUM(State)

    explicit AppLifecycle(QWindow &window, QObject *parent = nullptr);

    State state() const { return m_state; }

signals:
    void stateChanged(tallyn::AppLifecycle::State state);

private:
    void onVisibilityChanged(QWindow::Visibility visibility);

    State m_state = State::foreground;
    bool m_seen = false;
};

} // namespace tallyn
