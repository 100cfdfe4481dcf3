#include "support/memory_secret_store.h"

namespace tallyn::test {

void MemorySecretStore::enter(const char *operation, const QString &key)
{
    m_log.append(QString::fromLatin1(operation) + u' ' + key);
    if (m_failing)
        throw SecretStoreError("Secure store: no keyring answers");
}

QCoro::Task<std::optional<QString>> MemorySecretStore::read(QString key)
{
    enter("read", key);
    co_return value(key);
}

QCoro::Task<> MemorySecretStore::write(QString key, QString value)
{
    enter("write", key);
    m_values[key] = value;
    co_return;
}

QCoro::Task<> MemorySecretStore::remove(QString key)
{
    enter("remove", key);
    m_values.erase(key);
    co_return;
}

std::optional<QString> MemorySecretStore::value(const QString &key) const
{
    const auto found = m_values.find(key);
    if (found == m_values.end())
        return std::nullopt;
    return found->second;
}

} // namespace tallyn::test
