#pragma once

#include <QObject>

#include <utility>

namespace tallyn {

// Points a property's watched object at `next`: the receiver's connections
// from the object it watched before are dropped, then `connectTo(next)` makes
// the new ones (not called for null). Returns false and changes nothing when
// `next` is the object already watched, so the setter returns early without
// notifying.
//
// Types that QML hands a store, a session or an item to use it, so that no
// connection is left on the object they no longer watch.
template <typename Pointer, typename T, typename Connect>
bool rewatch(Pointer &watched, T *next, const QObject *receiver, Connect &&connectTo)
{
    if (watched == next)
        return false;
    if (const QObject *previous = watched)
        QObject::disconnect(previous, nullptr, receiver, nullptr);
    watched = next;
    if (next)
        std::forward<Connect>(connectTo)(next);
    return true;
}

// The same for a property watched through one connection, `signal` to the
// receiver's `slot`.
template <typename Pointer, typename T, typename Receiver, typename Signal, typename Slot>
bool rewatch(Pointer &watched, T *next, Receiver *receiver, Signal signal, Slot slot)
{
    return rewatch(watched, next, receiver, [&](T *object) { QObject::connect(object, signal, receiver, slot); });
}

} // namespace tallyn
