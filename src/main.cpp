#include "main.h"

#include "app/app_context.h"
#include "core/links.h"
#include "core/system_clock.h"
#include "core/theme/fonts.h"
#include "core/widgets/soft_shadow.h"
#include "core/window/app_lifecycle.h"
#include "core/window/desktop_window.h"
#include "platform/app_links.h"
#include "platform/biometrics.h"
#include "platform/file_selector.h"
#include "platform/method_channel.h"
#include "platform/preferences.h"
#include "platform/service_registry.h"
#include "platform/url_launcher.h"
#include "platform/window_control.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>

#include <cstdio>
#include <memory>

namespace tallyn {

namespace {

const char *const moduleImportPath = "qrc:/qt/qml";
const char *const rootUrl = "qrc:/qt/qml/Tallyn/Main.qml";

} // namespace

void prepareEngine(QQmlEngine &engine)
{
    // The Basic style draws the same everywhere, so views look alike on every
    // desktop and in screenshots.
    QQuickStyle::setStyle(QStringLiteral("Basic"));
    engine.addImportPath(QString::fromLatin1(moduleImportPath));
    registerFonts();
    addSoftShadowImages(engine);
}

} // namespace tallyn

extern "C" int tallyn_app_main(const tallyn::HostContext *context)
{
    using namespace tallyn;
    if (!context || !context->engine || !context->window || !context->services) {
        std::fputs("tallyn: the application library was started without its host context\n", stderr);
        return 3;
    }
    WindowControl *windowControl = context->services->find<WindowControl>();
    if (!windowControl) {
        std::fputs("tallyn: the program provides no window control\n", stderr);
        return 3;
    }
    prepareEngine(*context->engine);
    setUpDesktopWindow(*windowControl);

    QQuickItem *content = context->window->contentItem();
    auto desktopWindow = std::make_unique<DesktopWindow>(*windowControl);
    auto lifecycle = std::make_unique<AppLifecycle>(*context->window);

    // The run context as far as it can be filled before start-up loads the
    // ledger and restores the session: the clock, the lifecycle, the links
    // and the platform services.
    static const SystemClock clock;
    const ServiceRegistry &services = *context->services;
    UrlLauncher *launcher = services.find<UrlLauncher>();
    auto links = std::make_unique<Links>(
        [launcher](const QUrl &url) { return launcher && launcher->openUrl(url); }, LinkAddresses::standard());
    AppContextParts parts;
    parts.links = links.get();
    parts.lifecycle = lifecycle.get();
    parts.preferences = services.find<Preferences>();
    parts.appLinks = services.find<AppLinks>();
    parts.methodChannels = services.find<MethodChannels>();
    parts.urlLauncher = launcher;
    std::unique_ptr<FilePanels> filePanels;
    if (FileSelector *selector = services.find<FileSelector>())
        filePanels = std::make_unique<FilePanels>(*selector);
    parts.filePanels = filePanels.get();
    std::unique_ptr<BiometricPrompt> biometricPrompt;
    if (DeviceBiometrics *device = services.find<DeviceBiometrics>())
        biometricPrompt = std::make_unique<BiometricPrompt>(*device);
    parts.biometrics = biometricPrompt.get();
    auto appContext = std::make_unique<AppContext>(clock, parts);

    QQmlComponent component(context->engine, QUrl(QString::fromLatin1(rootUrl)));
    QObject *root = component.beginCreate(context->engine->rootContext());
    auto *item = qobject_cast<QQuickItem *>(root);
    if (!item) {
        std::fprintf(stderr, "tallyn: the interface could not be created: %s\n", qPrintable(component.errorString()));
        delete root;
        return 3;
    }
    component.setInitialProperties(item,
        {{QStringLiteral("desktopWindow"), QVariant::fromValue(desktopWindow.get())},
            {QStringLiteral("appContext"), QVariant::fromValue(appContext.get())}});
    // The root owns them all; they go after the items that bind to them.
    desktopWindow.release()->setParent(item);
    appContext.release()->setParent(item);
    lifecycle.release()->setParent(item);
    links.release()->setParent(item);
    if (filePanels)
        filePanels.release()->setParent(item);
    if (biometricPrompt)
        biometricPrompt.release()->setParent(item);
    item->setParentItem(content);
    item->setParent(content);
    component.completeCreate();
    return 0;
}
