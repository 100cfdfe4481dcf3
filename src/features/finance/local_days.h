#pragma once

#include "core/instant.h"

#include <QDate>

#include <vector>

namespace tallyn {

// Maps points in time to their local calendar day for the analytics, which
// ask this for every transaction of a ledger. A full local-time conversion
// per row is the dominant cost there, so this guesses the day from the last
// UTC offset seen and confirms the guess against the cached local midnights
// of that day and the next; only a wrong guess (after a daylight-saving
// change) pays for a real conversion. The answer always equals the day of
// the time converted to local time. One instance serves one computation.
class LocalDays {
public:
    QDate dateOf(Instant time);

private:
    // Local midnight (the first instant of the day) of a day.
    Instant startOfJulianDay(qint64 julianDay);

    qint64 m_offsetMicros = 0;
    bool m_haveOffset = false;
    qint64 m_firstJulianDay = 0;
    std::vector<qint64> m_starts; // micros of local midnight; unknownStart until asked
};

} // namespace tallyn
