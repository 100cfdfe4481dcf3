#pragma once

#include "base/instant.h"

#include <QDate>

namespace tallyn {

// Maps points in time to their local calendar day for the analytics, which
// ask this for every transaction of a ledger: the day of the time shifted by
// the UTC offset in force then, read from the zone's cached spans (see
// local_zone.h) rather than by a full local-time conversion per row. The
// answer always equals the date of the time converted to local time.
class LocalDays {
public:
    QDate dateOf(Instant time) const;
};

} // namespace tallyn
