/*
 * Gives each sync state a fixed text; a value outside the four enumerators falls through the
 * switch to a null string.
 */
#include "services/sync/sync_state.h"

namespace tallyn {

QString toString(SyncState state)
{
    switch (state) {
    case SyncState::idle:
        return QStringLiteral("SyncState.idle");
    case SyncState::syncing:
        return QStringLiteral("SyncState.syncing");
    case SyncState::offline:
        return QStringLiteral("SyncState.offline");
    case SyncState::error:
        return QStringLiteral("SyncState.error");
    }
    return {};
}

} // namespace tallyn
