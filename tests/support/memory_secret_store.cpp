/*
 * Imitates a keyring with coroutines over a map. Each operation passes enter(), which logs, delays
 * and may fail, before a read or write may go on to unlock() and wait there on a shared outcome.
 * endWaiting() settles the waiting outcomes together, and a refusal lasts: nothing here resets it.
 */
#include "support/memory_secret_store.h"

#include <QTimer>

#include <qcoro/qcorotimer.h>

#include <utility>

namespace tallyn::test {

QCoro::Task<> MemorySecretStore::enter(const char *operation, QString key)
{
    // Logged before the delay, so the log keeps the order of the calls even when they overlap or
    // fail.
    m_log.append(QString::fromLatin1(operation) + u' ' + key);
    if (m_latency.count() > 0)
        co_await QCoro::sleepFor(m_latency);
    if (m_failing)
        throw SecretStoreError("Secure store: no keyring answers");
}

QCoro::Task<> MemorySecretStore::unlock()
{
    if (m_refused)
        throw SecretStoreRefused("Secure store: the keyring was refused in this run");
    if (!m_asking)
        co_return;
    ++m_dialogs;
    const auto answer = std::make_shared<SharedOutcome<bool>>();
    m_waiting.push_back(answer);
    const bool unlocked = co_await *answer;
    if (!unlocked)
        throw SecretStoreRefused("Secure store: the keyring's dialog was refused");
}

QCoro::Task<std::optional<QString>> MemorySecretStore::read(QString key)
{
    co_await enter("read", key);
    // After a refusal even the read of a missing key must fail; before it, such a read opens no
    // dialog.
    if (m_refused || contains(key))
        co_await unlock();
    co_return value(key);
}

QCoro::Task<> MemorySecretStore::write(QString key, QString value)
{
    co_await enter("write", key);
    co_await unlock();
    m_values[key] = value;
}

QCoro::Task<> MemorySecretStore::remove(QString key)
{
    co_await enter("remove", key);
    if (!m_refused)
        m_values.erase(key);
}

void MemorySecretStore::abandonWaiting()
{
    // With no call waiting, nothing is refused and later calls may still ask.
    if (!m_waiting.empty())
        endWaiting(false);
}

void MemorySecretStore::answerDialogs(bool accepted)
{
    endWaiting(accepted);
}

void MemorySecretStore::endWaiting(bool unlocked)
{
    if (unlocked)
        m_asking = false;
    else
        m_refused = true;
    // The list is emptied before any call resumes, and each timer holds its own share of the
    // outcome until it fires.
    for (std::shared_ptr<SharedOutcome<bool>> &answer : std::exchange(m_waiting, {}))
        QTimer::singleShot(0, [answer, unlocked] { answer->setValue(unlocked); });
}

std::optional<QString> MemorySecretStore::value(const QString &key) const
{
    const auto found = m_values.find(key);
    if (found == m_values.end())
        return std::nullopt;
    return found->second;
}

} // namespace tallyn::test
