/*
 * Walks both trees depth first from the root, with one set of visited objects shared by the whole
 * recursion.
 */
#include "object_count.h"

#include <QQuickItem>

namespace tallyn::bench {

namespace {

void countUnder(const QObject *object, ObjectCount &count, QSet<const QObject *> &seen)
{
    // An item whose parent is also its visual parent is reached by both loops below; the second
    // visit ends here.
    if (seen.contains(object))
        return;
    seen.insert(object);
    ++count.objects;
    for (const QObject *child : object->children())
        countUnder(child, count, seen);
    const auto *item = qobject_cast<const QQuickItem *>(object);
    if (!item)
        return;
    ++count.items;
    for (const QQuickItem *child : item->childItems())
        countUnder(child, count, seen);
}

} // namespace

ObjectCount countObjects(const QObject *root)
{
    ObjectCount count;
    QSet<const QObject *> seen;
    countUnder(root, count, seen);
    return count;
}

} // namespace tallyn::bench
