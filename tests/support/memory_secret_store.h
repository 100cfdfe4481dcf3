#pragma once

#include "base/network/shared_outcome.h"
#include "platform/secure_store.h"

#include <QStringList>

#include <chrono>
#include <map>
#include <memory>
#include <vector>

namespace tallyn::test {

// A secure store in memory, with a log of its calls ("read key", "write key",
// "remove key"), an optional latency so that calls overlap as they do with a
// real keyring, and a switch that makes every call fail, as a keyring that
// does not answer would. While it asks, each write waits as on a keyring's
// dialog, until the dialog is answered or the write abandoned; a refused
// dialog or an abandoned write makes every later write of the run fail at
// once, as the keyring store does.
class MemorySecretStore final : public SecretStore {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;
    void abandonWaitingWrites() override;

    std::optional<QString> value(const QString &key) const;
    bool contains(const QString &key) const { return m_values.count(key) != 0; }
    void set(const QString &key, const QString &value) { m_values[key] = value; }

    void setFailing(bool failing) { m_failing = failing; }
    void setLatency(std::chrono::milliseconds latency) { m_latency = latency; }
    // Writes wait for a dialog from now on.
    void setAsking(bool asking) { m_asking = asking; }
    // The dialogs asked for so far, one per write that waited.
    int dialogs() const { return m_dialogs; }
    int waitingWrites() const { return int(m_waiting.size()); }
    // The user answers the open dialogs: the waiting writes store their
    // values, or fail when refused.
    void answerDialogs(bool accepted);

    const QStringList &log() const { return m_log; }
    void clearLog() { m_log.clear(); }

private:
    QCoro::Task<> enter(const char *operation, QString key);
    // Ends the waiting writes, from the event loop as a keyring's answer.
    void endWaiting(bool stored);

    std::map<QString, QString> m_values;
    bool m_failing = false;
    bool m_asking = false;
    bool m_keeping = true;
    int m_dialogs = 0;
    std::vector<std::shared_ptr<SharedOutcome<bool>>> m_waiting;
    std::chrono::milliseconds m_latency {0};
    QStringList m_log;
};

} // namespace tallyn::test
