#include "main.h"

#include "core/theme/fonts.h"
#include "core/window/app_lifecycle.h"
#include "core/window/desktop_window.h"
#include "platform/service_registry.h"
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
            {QStringLiteral("lifecycle"), QVariant::fromValue(lifecycle.get())}});
    // The root owns both; they go after the items that bind to them.
    desktopWindow.release()->setParent(item);
    lifecycle.release()->setParent(item);
    item->setParentItem(content);
    item->setParent(content);
    component.completeCreate();
    return 0;
}
