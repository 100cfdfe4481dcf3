#include "ui/run_context.h"

#include "base/instant.h"
#include "base/system_clock.h"
#include "platform/clock.h"

#include <QQuickItem>

namespace tallyn {

RunContext::RunContext(const Clock &clock, QObject *parent) : QObject(parent), m_clock(clock)
{
}

QDateTime RunContext::now() const
{
    return Instant::fromMicros(m_clock.nowMicros()).toLocal();
}

RunContext *RunContext::of(const QObject *object)
{
    while (object) {
        if (auto *self = qobject_cast<RunContext *>(const_cast<QObject *>(object)))
            return self;
        if (auto *context = qobject_cast<RunContext *>(object->property("appContext").value<QObject *>()))
            return context;
        // Up the visual parents, then the object parents where an item has
        // none (the content of a popup, a controller declared in a view).
        const auto *item = qobject_cast<const QQuickItem *>(object);
        object = item && item->parentItem() ? item->parentItem() : object->parent();
    }
    return nullptr;
}

const Clock &RunContext::clockOf(const QObject *object)
{
    static const SystemClock system;
    const RunContext *context = of(object);
    return context ? context->clock() : system;
}

} // namespace tallyn
