#pragma once

#include "platform/biometrics.h"

#include <QStringList>

namespace tallyn::test {

// Biometrics whose answers the test sets; records the reason of every prompt
// it would have shown.
class ScriptedBiometrics final : public DeviceBiometrics {
public:
    QCoro::Task<bool> isAvailable() override;
    QCoro::Task<bool> authenticate(QString reason) override;

    void setAvailable(bool available) { m_available = available; }
    // What the owner answers to the next prompts.
    void setConfirms(bool confirms) { m_confirms = confirms; }

    const QStringList &prompts() const { return m_prompts; }

private:
    bool m_available = true;
    bool m_confirms = true;
    QStringList m_prompts;
};

} // namespace tallyn::test
