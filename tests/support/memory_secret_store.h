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
// does not answer would. While it asks (a locked keyring), each write and
// each read of a key it holds waits as on the keyring's dialog, until the
// dialog is answered or the call abandoned. Unlocked, the calls go on and
// nothing asks any more; refused or abandoned, they fail, and so does every
// later read and write of the run, at once, while removals change nothing,
// as the keyring store does.
class MemorySecretStore final : public SecretStore {
public:
    QCoro::Task<std::optional<QString>> read(QString key) override;
    QCoro::Task<> write(QString key, QString value) override;
    QCoro::Task<> remove(QString key) override;
    void abandonWaiting() override;

    std::optional<QString> value(const QString &key) const;
    bool contains(const QString &key) const { return m_values.count(key) != 0; }
    void set(const QString &key, const QString &value) { m_values[key] = value; }

    void setFailing(bool failing) { m_failing = failing; }
    void setLatency(std::chrono::milliseconds latency) { m_latency = latency; }
    // Calls wait for a dialog from now on.
    void setAsking(bool asking) { m_asking = asking; }
    // The dialogs asked for so far, one per call that waited.
    int dialogs() const { return m_dialogs; }
    int waitingCalls() const { return int(m_waiting.size()); }
    // The user answers the open dialogs: accepted, the keyring is unlocked
    // and the waiting calls go on; refused, they fail.
    void answerDialogs(bool accepted);

    const QStringList &log() const { return m_log; }
    void clearLog() { m_log.clear(); }

private:
    QCoro::Task<> enter(const char *operation, QString key);
    // Waits for the dialog, when the keyring asks; throws when it is refused.
    QCoro::Task<> unlock();
    // Ends the waiting calls, from the event loop as a keyring's answer.
    void endWaiting(bool unlocked);

    std::map<QString, QString> m_values;
    bool m_failing = false;
    bool m_asking = false;
    bool m_refused = false;
    int m_dialogs = 0;
    std::vector<std::shared_ptr<SharedOutcome<bool>>> m_waiting;
    std::chrono::milliseconds m_latency {0};
    QStringList m_log;
};

} // namespace tallyn::test
