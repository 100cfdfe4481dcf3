#pragma once

#include <QSet>

class QObject;

namespace tallyn::bench {

// The objects under a root, itself included, and how many of them are
// items: what a view costs to make grows with both.
struct ObjectCount {
    int objects = 0;
    int items = 0;
};

// Counts through the object tree and, for items, the item tree as well
// (delegates of a repeater or a view are items of their parent only), each
// object once.
ObjectCount countObjects(const QObject *root);

} // namespace tallyn::bench
