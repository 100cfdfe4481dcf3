#pragma once

#include "app_export.h"

#include <QDate>
#include <QDateTime>
#include <QObject>
#include <QTimer>

namespace tallyn {

class AppLifecycle;
class Clock;

// What the shared components read from the run's context (AppContext, in
// src/context, adds the services): the clock that gives "now" to every screen,
// and the local day it stands on. The root of the interface holds the context
// as its `appContext`; anything shown inside it finds the context from itself.
class TALLYN_APP_EXPORT RunContext : public QObject {
    Q_OBJECT

public:
    // The lifecycle may be null: then only the clock's own passing into
    // another day is noticed.
    explicit RunContext(const Clock &clock, AppLifecycle *lifecycle = nullptr, QObject *parent = nullptr);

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

signals:
    // The clock stands on another local day than when last looked at: seen
    // at the day's boundary, or when the application comes back from the
    // background.
    void dayChanged();

private:
    // Reads the clock, tells when the day is another one, and waits for the
    // next boundary.
    void checkDay();

    const Clock &m_clock;
    // The local day the clock stood on when last looked at.
    QDate m_today;
    QTimer m_dayTimer;
};

} // namespace tallyn
