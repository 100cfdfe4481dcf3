#pragma once

#include "app_export.h"

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

class QQuickWindow;

namespace tallyn {

// The exports running in one window, as the interface shows them: once a
// run has taken 400 ms the button that started it shows its busy ring and
// a thin bar at the foot of the toast layer shows how far it has come,
// until the run ends.
class TALLYN_APP_EXPORT ExportProgress : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Use Exports.progressOf(item): one per window")
    Q_PROPERTY(bool busy READ isBusy NOTIFY busyChanged)
    Q_PROPERTY(double progress READ progress NOTIFY progressChanged)

public:
    static constexpr int showAfterMs = 400;

    // The window's progress, made on first use; null without a window.
    static ExportProgress *forWindow(QQuickWindow *window);

    // A run starts; the bar shows once it has taken showAfterMs.
    void begin();
    // How far the running export has come, 0 to 1.
    void setProgress(double progress);
    // The run has ended.
    void end();

    bool isBusy() const { return m_busy; }
    // A run has begun and not ended, shown as busy yet or not.
    bool isRunning() const { return m_running > 0; }
    double progress() const { return m_progress; }

signals:
    void busyChanged();
    void progressChanged();

private:
    explicit ExportProgress(QObject *parent);
    void setBusy(bool busy);

    int m_running = 0;
    bool m_busy = false;
    double m_progress = 0;
    QTimer m_delay;
};

} // namespace tallyn
