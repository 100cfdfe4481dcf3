#include "support/scripted_biometrics.h"

namespace tallyn::test {

QCoro::Task<bool> ScriptedBiometrics::isAvailable()
{
    co_return m_available;
}

QCoro::Task<bool> ScriptedBiometrics::authenticate(QString reason)
{
    if (!m_available)
        co_return false;
    m_prompts.append(reason);
    co_return m_confirms;
}

} // namespace tallyn::test
