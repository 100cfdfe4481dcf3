/*
 * Runs all three lookups through one queue walk, whose callback decides after each match whether
 * to go on. The lookups for a single item stop at the first match, the list lookup collects until
 * the queue is empty.
 */
#include "support/visible_items.h"

#include <QQuickItem>

#include <utility>

namespace tallyn::test {

namespace {

// Walks the visible items from `start`, breadth first, until `found`
// says to stop.
template <typename Found> void walkVisible(QList<QQuickItem *> start, const QString &name, Found found)
{
    while (!start.isEmpty()) {
        QQuickItem *item = start.takeFirst();
        if (!item->isVisible())
            continue;
        if (item->objectName() == name && !found(item))
            return;
        // Children go behind the items still waiting, which keeps the order breadth first. A
        // match's own children are queued too, so matches nested in one another are all found.
        start.append(item->childItems());
    }
}

QQuickItem *firstVisible(QList<QQuickItem *> start, const QString &name)
{
    QQuickItem *first = nullptr;
    walkVisible(std::move(start), name, [&first](QQuickItem *item) {
        first = item;
        return false;
    });
    return first;
}

} // namespace

QQuickItem *visibleItem(QQuickItem *root, const QString &name)
{
    return root ? firstVisible({root}, name) : nullptr;
}

QQuickItem *visibleItemBeneath(QQuickItem *under, const QString &name)
{
    return under ? firstVisible(under->childItems(), name) : nullptr;
}

QList<QQuickItem *> visibleItems(QQuickItem *root, const QString &name)
{
    QList<QQuickItem *> found;
    if (!root)
        return found;
    walkVisible({root}, name, [&found](QQuickItem *item) {
        found.append(item);
        return true;
    });
    return found;
}

} // namespace tallyn::test
