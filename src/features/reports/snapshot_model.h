#pragma once

#include "app_export.h"
#include "base/coalesced_call.h"
#include "features/reports/ledger_feed.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

// The base of the report cards' models. Each computes its figures from a
// snapshot of the ledger and inputs of its own when they are first read
// after a change, so inputs that change together cost one computation; a
// change of inputs is told once, on the next turn of the event loop. The
// user's own actions on a card are told at once.
class TALLYN_APP_EXPORT SnapshotModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(tallyn::LedgerSnapshot snapshot READ snapshot WRITE setSnapshot NOTIFY snapshotChanged)

public:
    explicit SnapshotModel(QObject *parent = nullptr);

    const LedgerSnapshot &snapshot() const { return m_snapshot; }
    void setSnapshot(const LedgerSnapshot &snapshot);

    // How many times the figures were computed.
    int computations() const { return m_computations; }

signals:
    void snapshotChanged();
    // The figures changed.
    void changed();

protected:
    // The figures are out of date; `changed` follows on the next turn.
    void invalidate();
    // The same, told at once.
    void invalidateNow();
    // Brings the figures up to date when they are not.
    void ensure() const;
    virtual void compute() = 0;

private:
    LedgerSnapshot m_snapshot;
    bool m_dirty = true;
    CoalescedCall m_changed;
    int m_computations = 0;
};

} // namespace tallyn
