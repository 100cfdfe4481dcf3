#include "base/local_zone.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

namespace tallyn::local_zone {

namespace {

constexpr qint64 msecsPerDay = 86'400'000;
// Julian day number of 1970-01-01.
constexpr qint64 epochJulianDay = 2'440'588;

// A stretch of time with one UTC offset: from start (inclusive) to end.
struct Span {
    qint64 start;
    qint64 end;
    int offset;

    bool contains(qint64 msecs) const { return start <= msecs && msecs < end; }
};

// The spans met so far on this thread, in time order. A ledger's history
// meets one pair of spans per year, so a full list is simply started again.
class Spans {
public:
    const Span &at(qint64 msecs)
    {
        if (m_last < m_spans.size() && m_spans[m_last].contains(msecs))
            return m_spans[m_last];
        auto found = std::upper_bound(
            m_spans.begin(), m_spans.end(), msecs, [](qint64 value, const Span &span) { return value < span.start; });
        if (found != m_spans.begin() && std::prev(found)->contains(msecs)) {
            m_last = size_t(std::prev(found) - m_spans.begin());
            return m_spans[m_last];
        }
        if (m_spans.size() >= maxSpans) {
            m_spans.clear();
            found = m_spans.end();
        }
        found = m_spans.insert(found, spanAround(msecs));
        m_last = size_t(found - m_spans.begin());
        return *found;
    }

private:
    static constexpr size_t maxSpans = 512;

    static Span spanAround(qint64 msecs)
    {
        const QTimeZone &local = zone();
        const QDateTime at = QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC);
        const int offset = local.offsetFromUtc(at);
        const QTimeZone::OffsetData before = local.previousTransition(at.addMSecs(1));
        const QTimeZone::OffsetData after = local.nextTransition(at);
        Span span {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max(), offset};
        if (before.atUtc.isValid())
            span.start = before.atUtc.toMSecsSinceEpoch();
        if (after.atUtc.isValid())
            span.end = after.atUtc.toMSecsSinceEpoch();
        // A zone whose transitions do not frame the instant is trusted for
        // that instant only.
        if (!span.contains(msecs) || (before.atUtc.isValid() && before.offsetFromUtc != offset))
            span = Span {msecs, msecs + 1, offset};
        return span;
    }

    std::vector<Span> m_spans;
    size_t m_last = 0;
};

Spans &spans()
{
    thread_local Spans cached;
    return cached;
}

// Whether the zone could be read; else every conversion goes through the C
// library, as Qt's local time does.
bool zoneKnown()
{
    static const bool known = zone().isValid();
    return known;
}

} // namespace

const QTimeZone &zone()
{
    static const QTimeZone system = QTimeZone::systemTimeZone();
    return system;
}

int offsetAt(qint64 msecsSinceEpoch)
{
    if (!zoneKnown())
        return QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch, Qt::LocalTime).offsetFromUtc();
    return spans().at(msecsSinceEpoch).offset;
}

QDateTime dateTimeAt(qint64 msecsSinceEpoch)
{
    if (!zoneKnown())
        return QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch, Qt::LocalTime);
    return QDateTime::fromMSecsSinceEpoch(msecsSinceEpoch, Qt::OffsetFromUTC, offsetAt(msecsSinceEpoch));
}

std::optional<qint64> msecsOf(QDate date, QTime time)
{
    if (!date.isValid() || !time.isValid())
        return std::nullopt;
    if (!zoneKnown()) {
        const QDateTime local(date, time, Qt::LocalTime);
        return local.isValid() ? std::optional<qint64>(local.toMSecsSinceEpoch()) : std::nullopt;
    }
    // The wall time read as UTC; the instant is that minus the offset in
    // force then, which is the offset of a day before or after, or of what
    // either of these lands on.
    const qint64 wall = (date.toJulianDay() - epochJulianDay) * msecsPerDay + time.msecsSinceStartOfDay();
    const int before = offsetAt(wall - msecsPerDay);
    const int after = offsetAt(wall + msecsPerDay);
    const std::array<int, 4> offsets {
        before, after, offsetAt(wall - qint64(before) * 1000), offsetAt(wall - qint64(after) * 1000)};
    std::optional<qint64> earliest;
    for (const int offset : offsets) {
        const qint64 candidate = wall - qint64(offset) * 1000;
        if (offsetAt(candidate) == offset && (!earliest || candidate < *earliest))
            earliest = candidate;
    }
    return earliest;
}

qint64 startOfDayMsecs(QDate date)
{
    if (const std::optional<qint64> midnight = msecsOf(date, QTime(0, 0)))
        return *midnight;
    if (!zoneKnown())
        return date.startOfDay(Qt::LocalTime).toMSecsSinceEpoch();
    // Midnight was skipped: read with the offset before the gap it falls
    // after the clocks moved on, in the span that the gap's end begins.
    const qint64 wall = (date.toJulianDay() - epochJulianDay) * msecsPerDay;
    return spans().at(wall - qint64(offsetAt(wall - msecsPerDay)) * 1000).start;
}

} // namespace tallyn::local_zone
