#include "ui/run_context.h"

#include "base/calendar.h"
#include "base/instant.h"
#include "base/system_clock.h"
#include "platform/clock.h"
#include "ui/window/app_lifecycle.h"

#include <QQuickItem>

#include <algorithm>

namespace tallyn {

namespace {

// The timer measures time awake, and the wall clock may be set or the zone
// changed meanwhile: a wait never lasts longer than this, so a machine that
// slept through midnight, or a clock set by hand, is noticed soon after.
constexpr qint64 longestWaitMsecs = 60 * 1000;
// A timer may fire a little early; the next look then follows shortly.
constexpr qint64 shortestWaitMsecs = 100;

} // namespace

RunContext::RunContext(const Clock &clock, AppLifecycle *lifecycle, QObject *parent) : QObject(parent), m_clock(clock)
{
    m_dayTimer.setSingleShot(true);
    connect(&m_dayTimer, &QTimer::timeout, this, &RunContext::checkDay);
    if (lifecycle) {
        connect(lifecycle, &AppLifecycle::stateChanged, this, [this](AppLifecycle::State state) {
            if (state == AppLifecycle::State::foreground)
                checkDay();
        });
    }
    m_today = now().date();
    checkDay();
}

QDateTime RunContext::now() const
{
    return Instant::fromMicros(m_clock.nowMicros()).toLocal();
}

void RunContext::checkDay()
{
    const QDateTime local = now();
    const QDate today = local.date();
    const qint64 untilBoundary = local.msecsTo(calendar::startOfDay(today.addDays(1)));
    m_dayTimer.start(int(std::clamp(untilBoundary, shortestWaitMsecs, longestWaitMsecs)));
    if (today == m_today)
        return;
    m_today = today;
    emit dayChanged();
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
