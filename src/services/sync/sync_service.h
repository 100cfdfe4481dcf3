#pragma once

#include "base/json/json.h"
#include "base/network/shared_outcome.h"
#include "services/sync/sync_state.h"

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

#include <qcoro/qcorotask.h>

#include <chrono>
#include <memory>
#include <optional>

namespace tallyn {

class ApiClient;
class Clock;
class FinanceStore;

// How often the service syncs by itself, and how long it waits after the last
// local change.
struct SyncTimings {
    std::chrono::milliseconds period {std::chrono::seconds(120)};
    std::chrono::milliseconds debounce {std::chrono::seconds(2)};
};

// Keeps the ledger in step with the account on the server while a user is
// signed in, through POST "/sync": each cycle pushes what changed locally
// since the last push and pulls what changed on the server since the last
// pull, in as many requests as the server asks for.
//
// Started, it syncs at once, on its period, after local changes (the store's
// change hook, debounced) and whenever syncNow is called. At most one cycle
// runs at a time; calls during a cycle ask for exactly one more after it. A
// failed cycle is not retried: the next trigger runs the next one.
//
// The store is read and changed on this thread only; the JSON of a push,
// which after a bulk change holds the whole ledger, is made on a worker of
// the global thread pool from the records buildPush collected.
//
// A reply that arrives after stop() or resetLocal() changes nothing: neither
// the push is marked nor the pull merged, so the records of an account that
// signed out never come back into a wiped ledger.
class SyncService : public QObject {
    Q_OBJECT

public:
    SyncService(
        ApiClient &api, FinanceStore &store, const Clock &clock, SyncTimings timings = {}, QObject *parent = nullptr);
    // Cancels both timers and takes the change hook back from the store.
    ~SyncService() override;

    SyncState state() const { return m_state; }
    // The message of the last failed run; none after a success or stop().
    const std::optional<QString> &lastError() const { return m_lastError; }
    // Local time of the last successful run.
    const std::optional<QDateTime> &lastSyncedAt() const { return m_lastSyncedAt; }

    // Installs the change hook, starts the periodic timer and syncs at once.
    void start();
    // Removes the hook, cancels both timers and clears the state, the error and
    // the time. A request under way still finishes, but its reply is dropped.
    void stop();
    // The store's change hook: syncs once the changes have paused for the
    // debounce time. Does nothing while stopped.
    void schedule();
    // Runs a cycle, or asks the running one for one more. Never fails: the
    // outcome is reported through the state. Does nothing while stopped.
    QCoro::Task<> syncNow();
    // Ends when no cycle runs any more, including the ones asked for while
    // it ran.
    QCoro::Task<> waitUntilIdle();
    // Wipes the ledger (FinanceStore::resetLocal); a reply on its way is
    // dropped instead of merged into the empty ledger.
    void resetLocal();

signals:
    void changed();

private:
    QCoro::Task<> cycle(quint64 generation);
    // Whether a cycle begun in that generation may still touch the store.
    bool isCurrent(quint64 generation) const { return m_started && generation == m_generation; }
    void setState(SyncState state);

    ApiClient &m_api;
    FinanceStore &m_store;
    const Clock &m_clock;
    SyncState m_state = SyncState::idle;
    std::optional<QDateTime> m_lastSyncedAt;
    std::optional<QString> m_lastError;
    QTimer m_debounce;
    QTimer m_periodic;
    bool m_runAgain = false;
    bool m_started = false;
    // Moves on with every stop() and resetLocal(): a cycle that finds it
    // changed after an await drops what it received.
    quint64 m_generation = 0;
    // Set while a run of cycles is under way (the running flag); settled
    // when it ends.
    std::shared_ptr<SharedOutcome<bool>> m_run;
};

} // namespace tallyn
