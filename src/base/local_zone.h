#pragma once

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <QTimeZone>

#include <optional>

// The local time zone of the process (TZ, else the system's), read once.
//
// Qt's local time goes through the C library, which with TZ unset checks the
// zone file again at every conversion, and turns a local time into UTC by a
// search; the ledger converts every record's time. Here the zone's UTC offset
// is kept for each span of time between two of its transitions, so that a
// conversion is a lookup. The offsets and transitions come from the zone
// file itself, as the C library's do. The zone never changes within a run.
namespace tallyn::local_zone {

// The zone as a time zone object, shared by every conversion.
const QTimeZone &zone();

// Seconds east of UTC at the instant.
int offsetAt(qint64 msecsSinceEpoch);

// The local date and time at the instant, with the zone's offset then. The
// date-time holds a fixed offset: date arithmetic goes through its date().
QDateTime dateTimeAt(qint64 msecsSinceEpoch);

// The instant of a local wall time. None when the clocks skip it (a
// daylight-saving gap); the earlier of the two when they pass it twice.
std::optional<qint64> msecsOf(QDate date, QTime time);

// The first instant of the local day: its midnight, or the end of the gap
// when the clocks skip midnight.
qint64 startOfDayMsecs(QDate date);

} // namespace tallyn::local_zone
