#pragma once

#include "app_export.h"
#include "platform/host_context.h"

class QQmlEngine;

namespace tallyn {

// Makes the engine ready for the `Tallyn` module: its import path and the
// pinned Quick Controls style. The entry calls it; view tests call it too so
// they see the module exactly as the program does.
TALLYN_APP_EXPORT void prepareEngine(QQmlEngine &engine);

} // namespace tallyn

extern "C" TALLYN_APP_EXPORT int tallyn_app_main(const tallyn::HostContext *context);
