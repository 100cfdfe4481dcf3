/*
 * Compares the local moment of the last mark with the run context's clock and calls the stored
 * rebuild when the rule says the figures no longer hold. Two events lead to that check, a change
 * of the shown state and the context's dayChanged signal, and neither rebuilds while hidden.
 * Figures stay outdated until markBuilt is called with a newer moment.
 */
#include "ui/day_watch.h"

#include "base/instant.h"
#include "platform/clock.h"
#include "ui/run_context.h"

namespace tallyn {

bool DayWatch::sameDay(const QDateTime &built, const QDateTime &now)
{
    return built.date() == now.date();
}

DayWatch::DayWatch(const QObject &owner, std::function<void()> rebuild, Holds holds)
    : m_owner(owner), m_rebuild(std::move(rebuild)), m_holds(std::move(holds))
{
}

void DayWatch::follow(QQuickItem *item)
{
    if (m_item == item)
        return;
    disconnect(m_itemConnection);
    m_item = item;
    if (m_item)
        m_itemConnection
            = connect(m_item, &QQuickItem::visibleChanged, this, [this] { setShown(m_item->isVisible()); });
    // Assigned directly, not through setShown, so following an item triggers no rebuild by itself.
    m_shown = m_item && m_item->isVisible();
}

void DayWatch::setPlace(const QObject *place)
{
    m_place = place;
}

void DayWatch::setShown(bool shown)
{
    if (m_shown == shown)
        return;
    m_shown = shown;
    rebuildIfOutdated();
}

void DayWatch::markBuilt(const QDateTime &local)
{
    m_built = local;
    watchContext();
}

bool DayWatch::isOutdated() const
{
    if (!m_built.isValid())
        return false;
    const QDateTime now = Instant::fromMicros(RunContext::clockOf(place()).nowMicros()).toLocal();
    return !m_holds(m_built, now);
}

const QObject *DayWatch::place() const
{
    if (m_item)
        return m_item;
    return m_place ? m_place.data() : &m_owner;
}

void DayWatch::rebuildIfOutdated()
{
    if (m_shown && isOutdated())
        m_rebuild();
}

void DayWatch::watchContext()
{
    // Looked up at each mark: a screen is placed in its interface by then,
    // and may have been moved into another since.
    RunContext *context = RunContext::of(place());
    // Keeping the connection for an unchanged context avoids a second one, which would run the
    // check twice per day change.
    if (context == m_context)
        return;
    disconnect(m_contextConnection);
    m_context = context;
    if (m_context)
        m_contextConnection = connect(m_context, &RunContext::dayChanged, this, &DayWatch::rebuildIfOutdated);
}

} // namespace tallyn
