#include "services/sync/sync_service.h"

#include "base/instant.h"
#include "base/json/json_writer.h"
#include "base/network/api_client.h"
#include "base/network/api_exception.h"
#include "ledger/finance_store.h"
#include "platform/clock.h"

#include <QDebug>
#include <QtConcurrent/QtConcurrentRun>
#include <qcoro/qcorofuture.h>
#include <qcoro/qcorotimer.h>

#include <stdexcept>
#include <utility>

namespace tallyn {

namespace {

// The records of one list of a reply: anything but a list reads as none; an
// element that is not an object, or not a readable record, fails the cycle.
template <typename Record> QList<Record> records(const JsonValue &value)
{
    QList<Record> list;
    if (!value.isArray())
        return list;
    list.reserve(qsizetype(value.toArray().size()));
    for (const JsonValue &element : value.toArray()) {
        if (!element.isObject())
            throw JsonError(QStringLiteral("a synced record is not a JSON object"));
        list.append(Record::fromJson(element.toObject()));
    }
    return list;
}

// {"since": cursor or null}, followed by the push's four lists when there is one.
JsonObject requestBody(const std::optional<QString> &since, const SyncPush *push)
{
    JsonObject body {{QStringLiteral("since"), since ? JsonValue(*since) : JsonValue()}};
    if (push) {
        const JsonObject lists = push->body();
        for (const auto &[key, value] : lists.members())
            body.insert(key, value);
    }
    return body;
}

void logRejected(const JsonValue &rejected)
{
    if (!rejected.isArray() || rejected.toArray().empty())
        return;
    qDebug().noquote() << QStringLiteral("Sync: server rejected ") + QString::number(rejected.toArray().size())
            + QStringLiteral(" item(s): ") + QString::fromUtf8(json::write(rejected));
}

} // namespace

SyncService::SyncService(ApiClient &api, FinanceStore &store, const Clock &clock, SyncTimings timings, QObject *parent)
    : QObject(parent), m_api(api), m_store(store), m_clock(clock)
{
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(timings.debounce);
    m_periodic.setInterval(timings.period);
    connect(&m_debounce, &QTimer::timeout, this, [this] { syncNow(); });
    connect(&m_periodic, &QTimer::timeout, this, [this] { syncNow(); });
}

SyncService::~SyncService()
{
    if (m_started)
        m_store.setChangeHook({});
}

void SyncService::start()
{
    m_started = true;
    m_store.setChangeHook([this] { schedule(); });
    m_periodic.start();
    syncNow();
}

void SyncService::stop()
{
    m_started = false;
    ++m_generation;
    m_store.setChangeHook({});
    m_debounce.stop();
    m_periodic.stop();
    m_state = SyncState::idle;
    m_lastError.reset();
    m_lastSyncedAt.reset();
    emit changed();
}

void SyncService::schedule()
{
    if (!m_started)
        return;
    m_debounce.start();
}

void SyncService::resetLocal()
{
    ++m_generation;
    m_store.resetLocal();
}

void SyncService::setState(SyncState state)
{
    m_state = state;
    emit changed();
}

QCoro::Task<> SyncService::syncNow()
{
    if (!m_started)
        co_return;
    if (m_run) {
        m_runAgain = true;
        co_return;
    }
    const auto run = std::make_shared<SharedOutcome<bool>>();
    m_run = run;
    setState(SyncState::syncing);

    quint64 generation = 0;
    std::optional<ApiException> apiFailure;
    std::optional<QString> otherFailure;
    do {
        m_runAgain = false;
        generation = m_generation;
        // After a cycle whose reply was dropped, a stop and start in between
        // may have cleared the state.
        if (m_state != SyncState::syncing)
            setState(SyncState::syncing);
        try {
            co_await cycle(generation);
        } catch (const ApiException &error) {
            if (isCurrent(generation)) {
                apiFailure = error;
                break;
            }
        } catch (const std::exception &error) {
            if (isCurrent(generation)) {
                otherFailure = QString::fromUtf8(error.what());
                break;
            }
        }
        // A cycle that dropped its reply while the service still runs (the
        // ledger was wiped, or the service was stopped and started again)
        // is followed by a fresh one.
    } while (m_started && (m_runAgain || generation != m_generation));

    // A run whose last cycle dropped its reply reports nothing: stop() has
    // already cleared the state.
    const bool current = generation == m_generation;
    if (current) {
        if (apiFailure) {
            m_state = apiFailure->isOffline() ? SyncState::offline : SyncState::error;
            m_lastError = apiFailure->message();
        } else if (otherFailure) {
            m_state = SyncState::error;
            m_lastError = QStringLiteral("Sync failed: ") + *otherFailure;
        } else {
            m_state = SyncState::idle;
            m_lastError.reset();
            m_lastSyncedAt = Instant::fromMicros(m_clock.nowMicros()).toLocal();
        }
    }
    m_run.reset();
    if (current)
        emit changed();
    // Waiters resume inside this call; nothing of the service is touched after it.
    run->setValue(true);
}

QCoro::Task<> SyncService::waitUntilIdle()
{
    if (!m_run)
        co_return;
    const std::shared_ptr<SharedOutcome<bool>> run = m_run;
    co_await *run;
}

QCoro::Task<> SyncService::cycle(quint64 generation)
{
    bool first = true;
    bool more = true;
    while (more && isCurrent(generation)) {
        const std::optional<QString> since = m_store.syncCursor();
        std::optional<Instant> pushStamp;
        QByteArray body;
        if (first) {
            SyncPush push = m_store.buildPush();
            pushStamp = push.stamp;
            // A push can hold the whole ledger (a wallet converted, a bulk of
            // records added): its JSON is made on a worker, from records no
            // later change touches, and the frames go on meanwhile.
            // Awaited by name: g++ 12 mishandles an awaited temporary.
            QFuture<QByteArray> encoding = QtConcurrent::run(
                [since, push = std::move(push)] { return json::write(JsonValue(requestBody(since, &push))); });
            body = co_await encoding;
            if (!isCurrent(generation))
                co_return;
        } else {
            body = json::write(JsonValue(requestBody(since, nullptr)));
        }

        // A reply that is not a JSON object was lost on its way, not empty:
        // read as nothing it would end the cycle behind the server.
        const JsonObject reply = co_await m_api.postForObject(QStringLiteral("/sync"), std::move(body));
        if (!isCurrent(generation))
            co_return;

        if (pushStamp) {
            m_store.markPushed(*pushStamp);
            // Marking a large push and merging its reply each make every
            // screen read the ledger again: a frame goes between them.
            co_await QCoro::sleepFor(std::chrono::milliseconds(0));
            if (!isCurrent(generation))
                co_return;
        }
        const QList<Wallet> wallets = records<Wallet>(reply[u"wallets"]);
        const QList<Transaction> transactions = records<Transaction>(reply[u"transactions"]);
        const QList<Budget> budgets = records<Budget>(reply[u"budgets"]);
        const QList<Goal> goals = records<Goal>(reply[u"goals"]);
        const JsonValue &cursorValue = reply[u"cursor"];
        const std::optional<QString> cursor
            = cursorValue.isString() ? std::optional<QString>(cursorValue.toString()) : std::nullopt;
        m_store.applyPull(wallets, transactions, budgets, goals, cursor);

        const JsonValue &hasMore = reply[u"hasMore"];
        more = hasMore.isBool() && hasMore.toBool();
        logRejected(reply[u"rejected"]);
        // Asking again from the same place would get the same answer forever.
        if (more && (!cursor || cursor == since))
            throw std::runtime_error("the server asked for more without moving the sync position");
        first = false;
    }
    if (isCurrent(generation) && !m_store.hasWallet()) {
        m_store.addWallet(QStringLiteral("Personal"), QStringLiteral("INR"));
        m_runAgain = true;
    }
}

} // namespace tallyn
