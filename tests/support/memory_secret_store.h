#pragma once

#include "platform/secure_store.h"

#include <QStringList>

#include <map>

namespace tallyn::test {

// A secure store in memory, with a log of its calls ("read key", "write key",
// "remove key") and a switch that makes every call fail, as a keyring that
// does not answer would.
class MemorySecretStore final : public SecretStore {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;

    std::optional<QString> value(const QString &key) const;
    bool contains(const QString &key) const { return m_values.count(key) != 0; }
    void set(const QString &key, const QString &value) { m_values[key] = value; }

    void setFailing(bool failing) { m_failing = failing; }

    const QStringList &log() const { return m_log; }
    void clearLog() { m_log.clear(); }

private:
    void enter(const char *operation, const QString &key);

    std::map<QString, QString> m_values;
    bool m_failing = false;
    QStringList m_log;
};

} // namespace tallyn::test
