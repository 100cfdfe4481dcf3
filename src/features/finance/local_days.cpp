#include "features/finance/local_days.h"

#include "core/calendar.h"

#include <algorithm>
#include <limits>

namespace tallyn {

namespace {

constexpr qint64 microsPerDay = qint64(86'400) * 1'000'000;
constexpr qint64 unknownStart = std::numeric_limits<qint64>::min();
// Julian day number of 1970-01-01.
constexpr qint64 epochJulianDay = 2'440'588;
// Days far outside the span the cache already holds (a mistyped year) are
// converted on their own rather than growing the cache without bound.
constexpr qint64 maxCachedDays = 100'000;

qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

} // namespace

QDate LocalDays::dateOf(Instant time)
{
    if (m_haveOffset) {
        const qint64 guess = floorDiv(time.micros() + m_offsetMicros, microsPerDay) + epochJulianDay;
        if (startOfJulianDay(guess) <= time && time < startOfJulianDay(guess + 1))
            return QDate::fromJulianDay(guess);
    }
    const QDateTime local = time.toLocal();
    m_offsetMicros = qint64(local.offsetFromUtc()) * 1'000'000;
    m_haveOffset = true;
    return local.date();
}

Instant LocalDays::startOfJulianDay(qint64 julianDay)
{
    const auto compute
        = [julianDay] { return Instant::fromDateTime(calendar::startOfDay(QDate::fromJulianDay(julianDay))); };
    if (m_starts.empty()) {
        m_firstJulianDay = julianDay;
        m_starts.assign(1, unknownStart);
    } else if (julianDay < m_firstJulianDay) {
        const qint64 lastJulianDay = m_firstJulianDay + qint64(m_starts.size()) - 1;
        if (lastJulianDay - julianDay >= maxCachedDays)
            return compute();
        // Grow by at least the current size so that a history met in no
        // particular order extends the cache a few times only.
        const qint64 grow = std::min(
            std::max(m_firstJulianDay - julianDay, qint64(m_starts.size())), maxCachedDays - qint64(m_starts.size()));
        m_starts.insert(m_starts.begin(), size_t(grow), unknownStart);
        m_firstJulianDay -= grow;
    } else if (julianDay >= m_firstJulianDay + qint64(m_starts.size())) {
        if (julianDay - m_firstJulianDay >= maxCachedDays)
            return compute();
        m_starts.resize(size_t(julianDay - m_firstJulianDay + 1), unknownStart);
    }
    qint64 &start = m_starts[size_t(julianDay - m_firstJulianDay)];
    if (start == unknownStart)
        start = compute().micros();
    return Instant::fromMicros(start);
}

} // namespace tallyn
