/*
 * Finds a QML component among the engine's direct children by an object name built from the file
 * name, and creates it with the engine as parent on the first request.
 */
#include "features/transactions/screen_component.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

namespace tallyn {

QQmlComponent *screenComponent(QQuickItem *context, const char *file)
{
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    if (!engine)
        return nullptr;
    const QString name = QStringLiteral("tallynScreen:") + QString::fromLatin1(file);
    auto *component = engine->findChild<QQmlComponent *>(name, Qt::FindDirectChildrenOnly);
    if (!component) {
        component = new QQmlComponent(
            engine, QUrl(QStringLiteral("qrc:/qt/qml/Tallyn/") + QString::fromLatin1(file)), engine);
        // The next lookup finds the component by this name; without it each call would add another
        // one.
        component->setObjectName(name);
    }
    return component;
}

} // namespace tallyn
