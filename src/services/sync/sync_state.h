#pragma once

#include <QString>

namespace tallyn {

// Where the sync service stands: `syncing` while a run of cycles is under
// way; after it `idle` (success), `offline` (no answer or time limit) or
// `error` (anything else), until the next run begins.
enum class SyncState { idle, syncing, offline, error };

// "SyncState.idle", "SyncState.syncing", "SyncState.offline", "SyncState.error".
QString toString(SyncState state);

} // namespace tallyn
