#pragma once

class QNetworkAccessManager;
class QQmlEngine;
class QQuickWindow;

namespace tallyn {

class ServiceRegistry;

// What the host hands to the application library's entry: the QML engine it
// created, the window the engine's content goes into, the platform services,
// and optionally the HTTP client to use (without one the library makes its
// own). The host owns them all and keeps them alive while the library runs.
struct HostContext {
    QQmlEngine *engine = nullptr;
    QQuickWindow *window = nullptr;
    ServiceRegistry *services = nullptr;
    QNetworkAccessManager *network = nullptr;
};

// The entry of the application library. Its C name cannot be `main`: the
// library and the program share one process, and a second C function named
// `main` would clash with the program's own. The host resolves this symbol
// after loading the library. It returns 0 once start-up is under way on the
// event loop, or a non-zero value when it could not begin (the host then exits
// with that value); a start-up that fails later ends the event loop with a
// non-zero value.
using AppEntry = int (*)(const HostContext *context);
inline constexpr const char *appEntrySymbol = "tallyn_app_main";

} // namespace tallyn
