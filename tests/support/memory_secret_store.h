#pragma once

#include "platform/secure_store.h"

#include <QStringList>

#include <chrono>
#include <map>

namespace tallyn::test {

// A secure store in memory, with a log of its calls ("read key", "write key",
// "remove key"), an optional latency so that calls overlap as they do with a
// real keyring, and a switch that makes every call fail, as a keyring that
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
    void setLatency(std::chrono::milliseconds latency) { m_latency = latency; }

    const QStringList &log() const { return m_log; }
    void clearLog() { m_log.clear(); }

private:
    QCoro::Task<> enter(const char *operation, QString key);

    std::map<QString, QString> m_values;
    bool m_failing = false;
    std::chrono::milliseconds m_latency {0};
    QStringList m_log;
};

} // namespace tallyn::test
