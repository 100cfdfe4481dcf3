#include "features/reports/snapshot_model.h"

namespace tallyn {

SnapshotModel::SnapshotModel(QObject *parent) : QObject(parent)
{
}

void SnapshotModel::setSnapshot(const LedgerSnapshot &snapshot)
{
    if (snapshot == m_snapshot)
        return;
    m_snapshot = snapshot;
    emit snapshotChanged();
    invalidate();
}

void SnapshotModel::invalidate()
{
    m_dirty = true;
    if (m_pending)
        return;
    m_pending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!m_pending)
                return;
            m_pending = false;
            emit changed();
        },
        Qt::QueuedConnection);
}

void SnapshotModel::invalidateNow()
{
    m_dirty = true;
    m_pending = false;
    emit changed();
}

void SnapshotModel::ensure() const
{
    if (!m_dirty)
        return;
    auto *self = const_cast<SnapshotModel *>(this);
    self->m_dirty = false;
    ++self->m_computations;
    self->compute();
}

} // namespace tallyn
