#pragma once

#include "analytics/ledger_summary.h"
#include "analytics/period_range.h"
#include "app_export.h"
#include "base/coalesced_call.h"
#include "ledger/finance_store.h"
#include "ledger/transaction.h"
#include "ui/day_watch.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>
#include <span>

namespace tallyn {

// What a screen's cards compute from at one rebuild: the active wallet's
// live transactions (newest first) as read once from the store, its currency
// and the moment taken as "now". Two snapshots are equal when they share the
// same read and the same moment.
struct TALLYN_APP_EXPORT LedgerSnapshot {
    Q_GADGET
    QML_VALUE_TYPE(ledgerSnapshot)
    Q_PROPERTY(bool valid READ isValid)
    Q_PROPERTY(QString currency MEMBER currency)
    Q_PROPERTY(QDateTime now MEMBER now)

public:
    LedgerSnapshot() = default;
    LedgerSnapshot(QList<Transaction> transactions, QString currency, QDateTime now);

    // None read yet: no transactions, "INR", the start of 1970.
    bool isValid() const { return m_read != nullptr; }
    std::span<const Transaction> transactions() const;
    // The transactions whose time lies in the range, and those at or after
    // a moment: found by binary search, as the list is newest first (a list
    // in another order is handed out whole, and the figures still filter).
    std::span<const Transaction> within(const PeriodRange &range) const;
    std::span<const Transaction> since(Instant start) const;
    // LedgerSummary::build and visibleRange of a range over these
    // transactions, worked out once per read, currency and moment and shared
    // by every card that asks for the same range.
    LedgerSummary summaryOf(const PeriodRange &range) const;
    std::optional<PeriodRange> visibleRangeOf(const PeriodRange &range) const;

    QString currency = QStringLiteral("INR");
    QDateTime now = QDateTime::fromMSecsSinceEpoch(0);

    friend bool operator==(const LedgerSnapshot &a, const LedgerSnapshot &b)
    {
        return a.m_read == b.m_read && a.currency == b.currency && a.now == b.now;
    }

private:
    struct Read;
    std::span<const Transaction> between(Instant start, Instant end) const;

    std::shared_ptr<const Read> m_read;
};

// Feeds a screen from the store of its run context: reads the active
// wallet's transactions once per rebuild and hands them out as a snapshot,
// with "now" from the run context's clock; outside any context the snapshot
// is empty. The store's notifications within one turn of the event
// loop make one rebuild; while the screen is not `active` (hidden) none is
// made, and it rebuilds when shown again if the store changed meanwhile or
// the local day is another one, and when the day changes while it is shown.
class TALLYN_APP_EXPORT LedgerFeed : public QObject, public QQmlParserStatus {
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(bool active READ isActive WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(tallyn::LedgerSnapshot snapshot READ snapshot NOTIFY snapshotChanged)

public:
    explicit LedgerFeed(QObject *parent = nullptr);

    // Follows the store of the run context that holds the feed, once it is
    // in place (a view's feed starts when complete), and rebuilds at once
    // while active, so the screen's first frame shows data.
    void start();
    bool isActive() const { return m_active; }
    void setActive(bool active);
    const LedgerSnapshot &snapshot() const { return m_snapshot; }
    // How many times the store's transactions were read.
    int reads() const { return m_reads; }

    // A rebuild now: a new moment, and a new read only when the store changed
    // since the last one.
    Q_INVOKABLE void refresh();

    void classBegin() override;
    void componentComplete() override;

signals:
    void activeChanged();
    void snapshotChanged();

private:
    void storeNotified();
    void rebuildSoon();
    QDateTime localNow() const;

    QPointer<FinanceStore> m_store;
    LedgerSnapshot m_snapshot;
    bool m_active = true;
    bool m_stale = true;
    CoalescedCall m_refresh;
    bool m_completed = true;
    int m_reads = 0;
    // Shown again on another day: periods, day names and "today" follow the
    // calendar, also when the store did not change meanwhile.
    DayWatch m_dayWatch;
};

} // namespace tallyn
