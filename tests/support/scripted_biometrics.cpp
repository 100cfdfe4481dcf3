/*
 * Each held confirmation suspends on the `answered` signal, so a single emission from release() or
 * cancel() resumes all of them with the same value.
 */
#include "support/scripted_biometrics.h"

#include <qcoro/qcorosignal.h>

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
    if (!m_holds)
        co_return m_confirms;
    ++m_waiting;
    emit waitingChanged();
    co_return co_await qCoro(this, &ScriptedBiometrics::answered);
}

void ScriptedBiometrics::cancel()
{
    if (!isWaiting())
        return;
    ++m_cancels;
    answer(false);
}

void ScriptedBiometrics::release()
{
    if (isWaiting())
        answer(m_confirms);
}

void ScriptedBiometrics::answer(bool confirmed)
{
    // Zeroed before either signal goes out, so slots and resumed callers already find nothing
    // waiting.
    m_waiting = 0;
    emit waitingChanged();
    emit answered(confirmed);
}

} // namespace tallyn::test
