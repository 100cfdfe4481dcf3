#include "support/memory_secret_store.h"

#include <QTimer>

#include <qcoro/qcorotimer.h>

#include <utility>

namespace tallyn::test {

QCoro::Task<> MemorySecretStore::enter(const char *operation, QString key)
{
    m_log.append(QString::fromLatin1(operation) + u' ' + key);
    if (m_latency.count() > 0)
        co_await QCoro::sleepFor(m_latency);
    if (m_failing)
        throw SecretStoreError("Secure store: no keyring answers");
}

QCoro::Task<std::optional<QString>> MemorySecretStore::read(QString key)
{
    co_await enter("read", key);
    co_return value(key);
}

QCoro::Task<> MemorySecretStore::write(QString key, QString value)
{
    co_await enter("write", key);
    if (!m_keeping)
        throw SecretStoreError("Secure store: the keyring's dialog was refused in this run");
    if (m_asking) {
        ++m_dialogs;
        const auto answer = std::make_shared<SharedOutcome<bool>>();
        m_waiting.push_back(answer);
        const bool stored = co_await *answer;
        if (!stored)
            throw SecretStoreError("Secure store: the keyring's dialog was refused");
    }
    m_values[key] = value;
}

QCoro::Task<> MemorySecretStore::remove(QString key)
{
    co_await enter("remove", key);
    m_values.erase(key);
}

void MemorySecretStore::abandonWaitingWrites()
{
    if (!m_waiting.empty())
        endWaiting(false);
}

void MemorySecretStore::answerDialogs(bool accepted)
{
    endWaiting(accepted);
}

void MemorySecretStore::endWaiting(bool stored)
{
    if (!stored)
        m_keeping = false;
    for (std::shared_ptr<SharedOutcome<bool>> &answer : std::exchange(m_waiting, {}))
        QTimer::singleShot(0, [answer, stored] { answer->setValue(stored); });
}

std::optional<QString> MemorySecretStore::value(const QString &key) const
{
    const auto found = m_values.find(key);
    if (found == m_values.end())
        return std::nullopt;
    return found->second;
}

} // namespace tallyn::test
