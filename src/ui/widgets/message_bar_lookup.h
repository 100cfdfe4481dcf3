#pragma once

#include "app_export.h"

class QQuickItem;

namespace tallyn {

class MessageBarHost;

// The message bar of the screen that holds the context: the MessageBar that
// the context or one of its ancestors declares, else one bar for the whole
// interface in the navigator's toast layer (the window's content without a
// navigator), made at first use. Null while the context is not shown: gone,
// out of any window, or hidden (a closed sheet on its way out).
TALLYN_APP_EXPORT MessageBarHost *messageBarOf(QQuickItem *context);

} // namespace tallyn
