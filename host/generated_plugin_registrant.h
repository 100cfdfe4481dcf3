#pragma once

#include <QStringList>

class QQmlEngine;
class QQuickWindow;

namespace tallyn {

class AppDelegate;
class ServiceRegistry;
class SingleInstance;

// What the Linux services are built from.
struct PluginHost {
    QQmlEngine &engine;
    QQuickWindow &window;
    AppDelegate &delegate;
    // Where links from later launches arrive.
    SingleInstance &instance;
    // The links this launch was started with.
    QStringList initialLinks;
};

// Constructs the Linux platform services and adds them to `registry` in
// their fixed order: app links, file selector, local notifications, secure
// storage, local authentication, screen information, share, preferences, URL
// launcher, window control. Pending preference writes are flushed when the
// application quits.
void RegisterGeneratedPlugins(ServiceRegistry &registry, const PluginHost &host);

} // namespace tallyn
