#include "support/memory_secret_store.h"

#include <qcoro/qcorotimer.h>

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
    m_values[key] = value;
}

QCoro::Task<> MemorySecretStore::remove(QString key)
{
    co_await enter("remove", key);
    m_values.erase(key);
}

std::optional<QString> MemorySecretStore::value(const QString &key) const
{
    const auto found = m_values.find(key);
    if (found == m_values.end())
        return std::nullopt;
    return found->second;
}

} // namespace tallyn::test
