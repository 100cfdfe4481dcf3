/*
 * Finds the host of the message bar that belongs to an item. The search climbs from the item
 * through its visual parents and looks at the children of each, so the nearest bar wins. When no
 * child has a host, it falls back to one bar in an interface-wide layer, built from inline QML and
 * found again later by its object name.
 */
#include "ui/widgets/message_bar_lookup.h"

#include "ui/widgets/message_bar_host.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>

namespace tallyn {

namespace {

const char *const interfaceBarName = "tallynMessageBar";
const char *const interfaceBarSource = "import Tallyn\nMessageBar { anchors.fill: parent }\n";

MessageBarHost *barHostOf(const QQuickItem *item)
{
    // An item without a host property gives an invalid variant and so null, which lets callers use
    // this to test whether an item is a bar.
    return qobject_cast<MessageBarHost *>(item->property("host").value<QObject *>());
}

// Where the interface-wide bar lies: the navigator's toast layer, above
// every page, sheet and dialog; the window's content without a navigator.
QQuickItem *interfaceLayerOf(QQuickItem *context)
{
    for (QQuickItem *item = context; item; item = item->parentItem()) {
        if (auto *layer = qobject_cast<QQuickItem *>(item->property("toastLayer").value<QObject *>()))
            return layer;
    }
    return context->window()->contentItem();
}

MessageBarHost *interfaceBarOf(QQuickItem *context)
{
    QQuickItem *layer = interfaceLayerOf(context);
    const QString name = QString::fromLatin1(interfaceBarName);
    for (QQuickItem *child : layer->childItems()) {
        if (child->objectName() == name)
            return barHostOf(child);
    }
    QQmlEngine *engine = qmlEngine(context);
    if (!engine)
        return nullptr;
    QQmlComponent component(engine);
    component.setData(interfaceBarSource, QUrl());
    QQmlContext *creation = qmlContext(layer) ? qmlContext(layer) : engine->rootContext();
    // Creation is split in two so that the bar has its visual parent before completeCreate
    // evaluates the binding to that parent's anchors.
    auto *bar = qobject_cast<QQuickItem *>(component.beginCreate(creation));
    if (!bar) {
        qWarning("tallyn: the message bar could not be created: %s", qPrintable(component.errorString()));
        return nullptr;
    }
    bar->setObjectName(name);
    bar->setParentItem(layer);
    // The visual parent does not own the item; the QObject parent does, so the bar is deleted with
    // its layer.
    bar->setParent(layer);
    component.completeCreate();
    return barHostOf(bar);
}

} // namespace

MessageBarHost *messageBarOf(QQuickItem *context)
{
    if (!context || !context->window() || !context->isVisible())
        return nullptr;
    for (QQuickItem *item = context; item; item = item->parentItem()) {
        for (QQuickItem *child : item->childItems()) {
            if (MessageBarHost *host = barHostOf(child))
                return host;
        }
    }
    return interfaceBarOf(context);
}

} // namespace tallyn
