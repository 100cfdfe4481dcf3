/*
 * Keeps the snapshot and the dirty flag the cards share: changes mark the figures stale, and the
 * first getter to call ensure() runs the subclass's compute().
 */
#include "features/reports/snapshot_model.h"

namespace tallyn {

SnapshotModel::SnapshotModel(QObject *parent) : QObject(parent), m_changed(*this, [this] { emit changed(); })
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
    m_changed.request();
}

void SnapshotModel::invalidateNow()
{
    m_dirty = true;
    m_changed.cancel();
    emit changed();
}

void SnapshotModel::ensure() const
{
    if (!m_dirty)
        return;
    auto *self = const_cast<SnapshotModel *>(this);
    // Cleared before compute() runs, so a getter that compute() calls finds nothing to do instead
    // of recursing.
    self->m_dirty = false;
    ++self->m_computations;
    self->compute();
}

} // namespace tallyn
