#pragma once

#include "app_export.h"

#include <QDateTime>
#include <QObject>

namespace tallyn {

class Clock;

// What the shared components read from the run's context (AppContext, in
// src/context, adds the services): the clock that gives "now" to every screen.
// The root of the interface holds the context as its `appContext`; anything
// shown inside it finds the context from itself.
class TALLYN_APP_EXPORT RunContext : public QObject {
    Q_OBJECT

public:
    explicit RunContext(const Clock &clock, QObject *parent = nullptr);

    const Clock &clock() const { return m_clock; }
    // "Now" in local time.
    Q_INVOKABLE QDateTime now() const;

    // The context of the interface that holds the object: the `appContext`
    // of the nearest enclosing item (or object parent) that has one, or the
    // object itself when it is a context. Null outside any interface.
    static RunContext *of(const QObject *object);
    // The clock of that context; the system clock for an object outside any
    // (a component shown on its own).
    static const Clock &clockOf(const QObject *object);

private:
    const Clock &m_clock;
};

} // namespace tallyn
