/*
 * Builds each Linux service and hands its ownership to the registry under its platform interface,
 * which is the type other code looks it up by. A table of functions sharing one signature fixes
 * the order, and one loop runs them with the same host. Some services need more than construction:
 * app links are wired to the single instance, preferences to the quit steps, and window control to
 * the screen information registered before it.
 */
#include "generated_plugin_registrant.h"

#include "app_delegate.h"
#include "platform/linux/fprintd_biometrics.h"
#include "platform/linux/keychain_secret_store.h"
#include "platform/linux/linux_app_links.h"
#include "platform/linux/linux_file_selector.h"
#include "platform/linux/linux_local_notifications.h"
#include "platform/linux/linux_preferences.h"
#include "platform/linux/linux_screen_info.h"
#include "platform/linux/linux_share.h"
#include "platform/linux/linux_url_launcher.h"
#include "platform/linux/linux_window_control.h"
#include "platform/service_registry.h"
#include "single_instance.h"

#include <QQuickWindow>

namespace tallyn {

namespace {

using Registration = void (*)(ServiceRegistry &, const PluginHost &);

void registerAppLinks(ServiceRegistry &registry, const PluginHost &host)
{
    auto links = std::make_unique<LinuxAppLinks>();
    // The links of this launch are delivered before the connection below is made, so they come
    // ahead of those from later launches.
    for (const QString &link : host.initialLinks)
        links->deliver(QUrl(link));
    // Taken before the move into the registry empties `links`. The lambda keeps this plain pointer
    // and owns nothing.
    LinuxAppLinks *receiver = links.get();
    // The window goes before the registry, so no link reaches a receiver
    // that is gone.
    QObject::connect(&host.instance, &SingleInstance::linkReceived, &host.window,
        [receiver](const QString &link) { receiver->deliver(QUrl(link)); });
    registry.add<AppLinks>(std::move(links));
}

void registerFileSelector(ServiceRegistry &registry, const PluginHost &host)
{
    registry.add<FileSelector>(std::make_unique<LinuxFileSelector>(host.engine, host.window));
}

void registerLocalNotifications(ServiceRegistry &registry, const PluginHost &)
{
    // Notifications use the user's session bus, while the fingerprint service further down is
    // reached over the system bus.
    registry.add<LocalNotifications>(std::make_unique<LinuxLocalNotifications>(QDBusConnection::sessionBus()));
}

void registerSecureStorage(ServiceRegistry &registry, const PluginHost &)
{
    registry.add<SecretStore>(std::make_unique<KeychainSecretStore>());
}

void registerLocalAuthentication(ServiceRegistry &registry, const PluginHost &)
{
    registry.add<DeviceBiometrics>(std::make_unique<FprintdBiometrics>(QDBusConnection::systemBus()));
}

void registerPreferences(ServiceRegistry &registry, const PluginHost &host)
{
    auto preferences = std::make_unique<LinuxPreferences>(LinuxPreferences::defaultFilePath());
    // The quit step needs the concrete type for `flush`, so the pointer is saved before ownership
    // moves to the registry.
    LinuxPreferences *pending = preferences.get();
    // The registry outlives the application's loop, so the flush finds the
    // preferences still there.
    host.delegate.addQuitStep([pending] { pending->flush(); });
    registry.add<Preferences>(std::move(preferences));
}

void registerScreenInfo(ServiceRegistry &registry, const PluginHost &)
{
    registry.add<ScreenInfo>(std::make_unique<LinuxScreenInfo>());
}

void registerShare(ServiceRegistry &registry, const PluginHost &)
{
    registry.add<Share>(std::make_unique<LinuxShare>());
}

void registerUrlLauncher(ServiceRegistry &registry, const PluginHost &)
{
    registry.add<UrlLauncher>(std::make_unique<LinuxUrlLauncher>());
}

void registerWindowControl(ServiceRegistry &registry, const PluginHost &host)
{
    // The result is dereferenced without a test, so `registerScreenInfo` must already have run.
    const ScreenInfo *screens = registry.find<ScreenInfo>();
    registry.add<WindowControl>(std::make_unique<LinuxWindowControl>(host.window, *screens));
}

// Order matters here: window control, the tenth entry, looks up what the sixth one added. Moving
// it ahead of screen information would dereference a null pointer.
const Registration plugins[] = {
    registerAppLinks,
    registerFileSelector,
    registerLocalNotifications,
    registerSecureStorage,
    registerLocalAuthentication,
    registerScreenInfo,
    registerShare,
    registerPreferences,
    registerUrlLauncher,
    registerWindowControl,
};

} // namespace

// `MainWindow` passes `host` as a temporary, so a registration may keep the objects it refers to
// but not a reference to `host` itself or to its `initialLinks`.
void RegisterGeneratedPlugins(ServiceRegistry &registry, const PluginHost &host)
{
    for (const Registration registration : plugins)
        registration(registry, host);
}

} // namespace tallyn
