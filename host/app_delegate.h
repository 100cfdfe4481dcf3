#pragma once

#include <QObject>

#include <functional>
#include <vector>

class QGuiApplication;

namespace tallyn {

// The application's delegate: closing the last window ends the program, and
// the steps added here (flushing pending preference writes) run before it
// ends.
class AppDelegate : public QObject {
    Q_OBJECT

public:
    explicit AppDelegate(QGuiApplication &application);

    bool applicationShouldTerminateAfterLastWindowClosed() const { return true; }

    // Runs `step` once when the application is about to quit, after the
    // steps added before it.
    void addQuitStep(std::function<void()> step);

private:
    void aboutToQuit();

    std::vector<std::function<void()>> m_quitSteps;
};

} // namespace tallyn
