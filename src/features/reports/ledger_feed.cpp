/*
 * Holds one read of the store's transactions in an immutable object that copies of a snapshot
 * share, and replaces the feed's snapshot as the store, the visibility or the day changes. A store
 * notification sets the stale flag and requests a coalesced refresh(), which rereads the store
 * only if that flag is set, then stamps a new moment and emits. Figures for a range are computed
 * on first request and kept beside the list under its mutex, so cards share one result. Date
 * lookups return views into that list and copy nothing.
 */
#include "features/reports/ledger_feed.h"

#include "analytics/breakdowns.h"
#include "base/instant.h"
#include "context/app_context.h"
#include "platform/clock.h"
#include "ui/run_context.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <limits>
#include <vector>

namespace tallyn {

// One read of the store, and the figures that cards share over it.
struct LedgerSnapshot::Read {
    Read(QList<Transaction> list, bool sorted) : transactions(std::move(list)), newestFirst(sorted) { }

    // The spans handed out point into this list, so they stay valid only while some snapshot still
    // holds the read.
    const QList<Transaction> transactions;
    const bool newestFirst;

    struct Summary {
        QString currency;
        PeriodRange range;
        LedgerSummary summary;
    };
    // Unlike a summary, a visible range also depends on the moment, so `now` is part of its key.
    struct Visible {
        QString currency;
        QDateTime now;
        PeriodRange range;
        std::optional<PeriodRange> visible;
    };
    // A page asks for a few ranges per rebuild; a long-lived read that has
    // seen many moments starts its list afresh.
    static constexpr size_t kept = 16;
    // Snapshots hold the read as const, hence mutable. The mutex guards the two lists below; the
    // const members above are read without it.
    mutable QMutex mutex;
    mutable std::vector<Summary> summaries;
    mutable std::vector<Visible> visibles;
};

LedgerSnapshot::LedgerSnapshot(QList<Transaction> transactions, QString currency, QDateTime now)
    : currency(std::move(currency)), now(std::move(now))
{
    // This has to run before the list is moved away. Equal times count as sorted, while a single
    // later transaction after an earlier one turns the binary search off.
    const bool newestFirst = std::is_sorted(transactions.cbegin(), transactions.cend(),
        [](const Transaction &a, const Transaction &b) { return a.occurredAt() > b.occurredAt(); });
    m_read = std::make_shared<const Read>(std::move(transactions), newestFirst);
}

LedgerSummary LedgerSnapshot::summaryOf(const PeriodRange &range) const
{
    if (!m_read)
        return LedgerSummary::build(currency, range, {});
    // The lock is held while building too, so a second caller waits and then finds the finished
    // entry.
    const QMutexLocker lock(&m_read->mutex);
    for (const Read::Summary &entry : m_read->summaries) {
        // `currency` is a public member, so copies sharing this read can differ in it.
        if (entry.currency == currency && entry.range == range)
            return entry.summary;
    }
    if (m_read->summaries.size() == Read::kept)
        m_read->summaries.clear();
    // within() takes no lock, which matters because QMutex is not recursive by default.
    const LedgerSummary summary = LedgerSummary::build(currency, range, within(range));
    m_read->summaries.push_back({currency, range, summary});
    return summary;
}

std::optional<PeriodRange> LedgerSnapshot::visibleRangeOf(const PeriodRange &range) const
{
    if (!m_read)
        return visibleRange(currency, now, range, {});
    const QMutexLocker lock(&m_read->mutex);
    for (const Read::Visible &entry : m_read->visibles) {
        // A refresh without a store change keeps the read but moves `now`, so entries of earlier
        // moments stay behind and must not match.
        if (entry.currency == currency && entry.now == now && entry.range == range)
            return entry.visible;
    }
    if (m_read->visibles.size() == Read::kept)
        m_read->visibles.clear();
    const std::optional<PeriodRange> visible = visibleRange(currency, now, range, within(range));
    m_read->visibles.push_back({currency, now, range, visible});
    return visible;
}

std::span<const Transaction> LedgerSnapshot::transactions() const
{
    if (!m_read)
        return {};
    return {m_read->transactions.constData(), size_t(m_read->transactions.size())};
}

std::span<const Transaction> LedgerSnapshot::within(const PeriodRange &range) const
{
    return between(range.startInstant(), range.endInstant());
}

std::span<const Transaction> LedgerSnapshot::since(Instant start) const
{
    return between(start, Instant::fromMicros(std::numeric_limits<qint64>::max()));
}

std::span<const Transaction> LedgerSnapshot::between(Instant start, Instant end) const
{
    const std::span<const Transaction> all = transactions();
    if (!m_read || !m_read->newestFirst)
        return all;
    // Newest first: those at or after the end, then the ones in between,
    // then the older ones.
    const auto first
        = std::partition_point(all.begin(), all.end(), [end](const Transaction &t) { return t.occurredAt() >= end; });
    // With times 50, 40, 30, 20 and the range 20 to 40, `first` stops at 30 and `last` runs past
    // 20: the start is included, the end is not. Searching from `first` makes a reversed range
    // come out empty.
    const auto last
        = std::partition_point(first, all.end(), [start](const Transaction &t) { return t.occurredAt() >= start; });
    return {first, last};
}

LedgerFeed::LedgerFeed(QObject *parent)
    : QObject(parent), m_refresh(*this, [this] { refresh(); }), m_dayWatch(*this, [this] { rebuildSoon(); })
{
}

void LedgerFeed::start()
{
    // A store already bound is kept, so calling start() again does not connect twice.
    const AppContext *context = m_store ? nullptr : AppContext::of(this);
    if (context && context->store()) {
        m_store = context->store();
        connect(m_store, &FinanceStore::changed, this, &LedgerFeed::storeNotified);
        m_stale = true;
    }
    if (m_active)
        refresh();
}

void LedgerFeed::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    emit activeChanged();
    m_dayWatch.setShown(m_active);
    if (m_active && m_stale)
        rebuildSoon();
}

void LedgerFeed::refresh()
{
    // Inside a view, "now" comes from the run context the view is shown in,
    // which is known once the view is complete.
    if (!m_completed)
        return;
    // This call does the work of any pending request, which would otherwise rebuild a second time.
    m_refresh.cancel();
    // The copy shares the current read, so unless the store changed, its cached summaries stay
    // usable.
    LedgerSnapshot next = m_snapshot;
    if (m_stale) {
        // Cleared before reading, so a change reported during the read marks the feed stale again.
        m_stale = false;
        ++m_reads;
        if (m_store) {
            next = LedgerSnapshot(m_store->transactions(), m_store->baseCurrency(), {});
        } else {
            next = LedgerSnapshot();
        }
    }
    next.now = localNow();
    m_dayWatch.markBuilt(next.now);
    m_snapshot = std::move(next);
    emit snapshotChanged();
}

QDateTime LedgerFeed::localNow() const
{
    return Instant::fromMicros(RunContext::clockOf(this).nowMicros()).toLocal();
}

void LedgerFeed::classBegin()
{
    // The flag starts out true, so a feed created outside QML, where this is not called, can
    // refresh at once.
    m_completed = false;
}

void LedgerFeed::componentComplete()
{
    // Must come before start(), whose refresh() returns early while this is false.
    m_completed = true;
    start();
}

void LedgerFeed::storeNotified()
{
    // Recorded even while hidden; setActive() acts on it when the screen is shown again.
    m_stale = true;
    if (m_active)
        rebuildSoon();
}

void LedgerFeed::rebuildSoon()
{
    m_refresh.request();
}

} // namespace tallyn
