#pragma once

#include <QObject>

class QSocketNotifier;

namespace tallyn {

// Ends the application through its event loop on SIGTERM, SIGINT and SIGHUP,
// as closing its window does, so that the steps that run before it quits
// (the preferences' last writes) run for a signal too. The handler only
// writes a byte to a socket that the event loop watches. One per process;
// the handlers stay installed until it goes.
class QuitSignals : public QObject {
    Q_OBJECT

public:
    explicit QuitSignals(QObject *parent = nullptr);
    ~QuitSignals() override;
    QuitSignals(const QuitSignals &) = delete;
    QuitSignals &operator=(const QuitSignals &) = delete;

    // Whether the handlers are in place.
    bool isInstalled() const { return m_notifier != nullptr; }

private:
    void onSignal();

    QSocketNotifier *m_notifier = nullptr;
};

} // namespace tallyn
