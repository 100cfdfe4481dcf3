#pragma once

// Items that show in a window, found by their object names breadth first
// (the ones nearest the root first), as the end-to-end driver and the
// launch benchmark's probe look for them. An invisible item hides
// everything beneath it.

#include <QList>
#include <QString>

class QQuickItem;

namespace tallyn::test {

// The first visible item of that name: `root` itself or one beneath it;
// null when none shows.
QQuickItem *visibleItem(QQuickItem *root, const QString &name);
// The first visible item of that name beneath `under` (not `under` itself);
// null when none shows or `under` is null.
QQuickItem *visibleItemBeneath(QQuickItem *under, const QString &name);
// Every visible item of that name, `root` included.
QList<QQuickItem *> visibleItems(QQuickItem *root, const QString &name);

} // namespace tallyn::test
