/*
 * Gives each engine one component per address, created on first request and found again by name,
 * so repeated requests do not load it anew.
 */
#include "ui/navigation/shared_component.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QUrl>

namespace tallyn {

QQmlComponent *sharedComponent(QQmlEngine &engine, QAnyStringView url)
{
    const QString address = url.toString();
    // The engine owns the component; its object name is the key to find it
    // again.
    const QString name = QStringLiteral("tallynComponent:") + address;
    auto *component = engine.findChild<QQmlComponent *>(name, Qt::FindDirectChildrenOnly);
    if (component)
        return component;
    component = new QQmlComponent(&engine, QUrl(address), &engine);
    component->setObjectName(name);
    // A component that failed is kept and returned too, so later calls find it without another
    // warning.
    if (component->isError())
        qWarning("tallyn: %s does not load: %s", qPrintable(address), qPrintable(component->errorString()));
    return component;
}

QQmlComponent *sharedComponent(const QObject *context, QAnyStringView url)
{
    // An object that no engine created has none, and gives null.
    QQmlEngine *engine = context ? qmlEngine(context) : nullptr;
    return engine ? sharedComponent(*engine, url) : nullptr;
}

} // namespace tallyn
