#pragma once

#include "platform/biometrics.h"

#include <QObject>
#include <QStringList>

namespace tallyn::test {

// Biometrics whose answers the test sets; records the reason of every prompt
// it would have shown. It can hold its answers until the test releases them,
// so the test sees what shows while a confirmation runs.
class ScriptedBiometrics final : public QObject, public DeviceBiometrics {
    Q_OBJECT
    Q_PROPERTY(bool waiting READ isWaiting NOTIFY waitingChanged)
    Q_PROPERTY(int cancels READ cancels NOTIFY waitingChanged)

public:
    QCoro::Task<bool> isAvailable() override;
    QCoro::Task<bool> authenticate(QString reason) override;
    // The held confirmations answer false.
    Q_INVOKABLE void cancel() override;

    void setAvailable(bool available) { m_available = available; }
    // What the owner answers to the next prompts.
    Q_INVOKABLE void setConfirms(bool confirms) { m_confirms = confirms; }
    // Whether confirmations wait for release() or cancel() before they
    // answer; off at first.
    Q_INVOKABLE void setHolds(bool holds) { m_holds = holds; }
    // The held confirmations answer what setConfirms says.
    Q_INVOKABLE void release();

    // A held confirmation waits for its answer.
    bool isWaiting() const { return m_waiting > 0; }
    // How often cancel() stopped a held confirmation.
    int cancels() const { return m_cancels; }
    const QStringList &prompts() const { return m_prompts; }

signals:
    void waitingChanged();
    void answered(bool confirmed);

private:
    void answer(bool confirmed);

    bool m_available = true;
    bool m_confirms = true;
    bool m_holds = false;
    int m_waiting = 0;
    int m_cancels = 0;
    QStringList m_prompts;
};

} // namespace tallyn::test
