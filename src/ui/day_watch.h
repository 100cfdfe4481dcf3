#pragma once

#include "app_export.h"

#include <QDateTime>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>

#include <functional>

namespace tallyn {

class RunContext;

// Keeps what a screen works out from "now" on the day it was worked out for.
// The screen marks each rebuild with the local moment it read; the watch
// calls the screen's rebuild when the screen is shown again on another day,
// and when the run context's clock passes into another day while it is
// shown. Before the first mark nothing was built, and it calls nothing.
//
// A member of the screen's controller: the controller either has it follow
// the page's visibility, or tells it itself when it is shown.
class TALLYN_APP_EXPORT DayWatch : public QObject {
    Q_OBJECT

public:
    // Whether figures worked out at `built` still hold at `now` (both local).
    using Holds = std::function<bool(const QDateTime &built, const QDateTime &now)>;
    // The rule most screens keep: figures hold for the rest of their day.
    static bool sameDay(const QDateTime &built, const QDateTime &now);

    // `owner` is where the run context is found while no place is given.
    DayWatch(const QObject &owner, std::function<void()> rebuild, Holds holds = &sameDay);

    // The screen is shown while the item is visible, and the run context is
    // found from the item. Null: the screen is taken as hidden.
    void follow(QQuickItem *item);
    // Where the run context is found, for a screen that tells setShown itself.
    void setPlace(const QObject *place);
    // Shown again on another day, the screen rebuilds.
    void setShown(bool shown);

    // The screen worked its figures out for this local moment.
    void markBuilt(const QDateTime &local);
    // Whether figures were worked out and no longer hold now.
    bool isOutdated() const;

private:
    const QObject *place() const;
    void rebuildIfOutdated();
    void watchContext();

    const QObject &m_owner;
    std::function<void()> m_rebuild;
    Holds m_holds;
    QPointer<QQuickItem> m_item;
    QPointer<const QObject> m_place;
    QPointer<RunContext> m_context;
    QMetaObject::Connection m_itemConnection;
    QMetaObject::Connection m_contextConnection;
    QDateTime m_built;
    bool m_shown = true;
};

} // namespace tallyn
