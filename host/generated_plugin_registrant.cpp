#include "generated_plugin_registrant.h"

#include "platform/linux/linux_app_links.h"
#include "platform/linux/linux_file_selector.h"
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
    for (const QString &link : host.initialLinks)
        links->deliver(QUrl(link));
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
    const ScreenInfo *screens = registry.find<ScreenInfo>();
    registry.add<WindowControl>(std::make_unique<LinuxWindowControl>(host.window, *screens));
}

struct Plugin {
    const char *key;
    // Null while the service has no Linux implementation yet.
    Registration registration;
};

const Plugin plugins[] = {
    {AppLinks::serviceKey, registerAppLinks},
    {FileSelector::serviceKey, registerFileSelector},
    {"localNotifications", nullptr},
    {"secureStorage", nullptr},
    {"localAuthentication", nullptr},
    {ScreenInfo::serviceKey, registerScreenInfo},
    {Share::serviceKey, registerShare},
    {"preferences", nullptr},
    {UrlLauncher::serviceKey, registerUrlLauncher},
    {WindowControl::serviceKey, registerWindowControl},
};

} // namespace

void RegisterGeneratedPlugins(ServiceRegistry &registry, const PluginHost &host)
{
    for (const Plugin &plugin : plugins) {
        if (plugin.registration)
            plugin.registration(registry, host);
    }
}

} // namespace tallyn
