#include "main.h"

#include "core/theme/fonts.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickStyle>
#include <QQuickWindow>

#include <cstdio>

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
    if (!context || !context->engine || !context->window || !context->services) {
        std::fputs("tallyn: the application library was started without its host context\n", stderr);
        return 2;
    }
    tallyn::prepareEngine(*context->engine);

    QQmlComponent component(context->engine, QUrl(QString::fromLatin1(tallyn::rootUrl)));
    QObject *root = component.beginCreate(context->engine->rootContext());
    auto *item = qobject_cast<QQuickItem *>(root);
    if (!item) {
        std::fprintf(stderr, "tallyn: the interface could not be created: %s\n", qPrintable(component.errorString()));
        delete root;
        return 3;
    }
    item->setParentItem(context->window->contentItem());
    item->setParent(context->window->contentItem());
    component.completeCreate();
    return 0;
}
