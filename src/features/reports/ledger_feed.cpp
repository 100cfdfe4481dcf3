#include "features/reports/ledger_feed.h"

#include "core/instant.h"
#include "core/run_context.h"
#include "platform/clock.h"

namespace tallyn {

LedgerSnapshot::LedgerSnapshot(QList<Transaction> transactions, QString currency, QDateTime now)
    : currency(std::move(currency)), now(std::move(now)),
      m_transactions(std::make_shared<const QList<Transaction>>(std::move(transactions)))
{
}

std::span<const Transaction> LedgerSnapshot::transactions() const
{
    if (!m_transactions)
        return {};
    return {m_transactions->constData(), size_t(m_transactions->size())};
}

LedgerFeed::LedgerFeed(QObject *parent) : QObject(parent)
{
}

void LedgerFeed::setStore(FinanceStore *store)
{
    if (store == m_store)
        return;
    if (m_store)
        disconnect(m_store, nullptr, this, nullptr);
    m_store = store;
    if (m_store)
        connect(m_store, &FinanceStore::changed, this, &LedgerFeed::storeNotified);
    m_stale = true;
    emit storeChanged();
    // The first read is made at once, so the screen's first frame shows data.
    if (m_active)
        refresh();
}

void LedgerFeed::setActive(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    emit activeChanged();
    if (m_active && m_stale)
        rebuildSoon();
}

void LedgerFeed::refresh()
{
    // Inside a view, "now" comes from the run context the view is shown in,
    // which is known once the view is complete.
    if (!m_completed)
        return;
    m_pending = false;
    LedgerSnapshot next = m_snapshot;
    if (m_stale) {
        m_stale = false;
        ++m_reads;
        if (m_store) {
            next = LedgerSnapshot(m_store->transactions(), m_store->baseCurrency(), {});
        } else {
            next = LedgerSnapshot();
        }
    }
    next.now = Instant::fromMicros(RunContext::clockOf(this).nowMicros()).toLocal();
    m_snapshot = std::move(next);
    emit snapshotChanged();
}

void LedgerFeed::classBegin()
{
    m_completed = false;
}

void LedgerFeed::componentComplete()
{
    m_completed = true;
    if (m_active)
        refresh();
}

void LedgerFeed::storeNotified()
{
    m_stale = true;
    if (m_active)
        rebuildSoon();
}

void LedgerFeed::rebuildSoon()
{
    if (m_pending)
        return;
    m_pending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (m_pending)
                refresh();
        },
        Qt::QueuedConnection);
}

} // namespace tallyn
