/*
 * Maps sync states to theme colours; the QML entry point checks its plain int before handing it on
 * as a SyncState.
 */
#include "app/sync_look.h"

namespace tallyn {

QColor syncStateColor(SyncState state, const FinanceColors &finance, const QColor &primary)
{
    switch (state) {
    case SyncState::idle:
        return finance.income;
    case SyncState::syncing:
        return primary;
    case SyncState::offline:
        return finance.warning;
    case SyncState::error:
        return finance.expense;
    }
    return primary;
}

QColor SyncLook::color(int state, const FinanceColors &finance, const QColor &primary)
{
    // Relies on idle being the first enumerator and error the last.
    if (state < int(SyncState::idle) || state > int(SyncState::error))
        return primary;
    return syncStateColor(SyncState(state), finance, primary);
}

} // namespace tallyn
