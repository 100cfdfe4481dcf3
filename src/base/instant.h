#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>

#include <compare>
#include <optional>
#include <string_view>

namespace tallyn {

// A point in time as whole UTC microseconds since the Unix epoch. Records keep
// their times in this form: it survives the JSON round trip exactly (a
// QDateTime keeps only milliseconds) and costs nothing to compare.
class Instant {
public:
    constexpr Instant() = default;
    static constexpr Instant fromMicros(qint64 micros) { return Instant(micros); }
    static constexpr Instant fromMsecs(qint64 msecs) { return Instant(msecs * 1000); }
    static Instant fromDateTime(const QDateTime &dateTime);

    constexpr qint64 micros() const { return m_micros; }
    // Whole milliseconds, rounded towards the past.
    qint64 msecs() const;

    QDateTime toUtc() const;
    // The local date and time, holding the UTC offset in force then (see
    // local_zone.h).
    QDateTime toLocal() const;

    // "2025-03-01T09:30:00.000Z"; six fraction digits when the microsecond
    // part is not zero.
    QString toIsoString() const;

    // The ISO-8601 forms a date parser commonly accepts: a date alone, or a
    // date and a time ("T" or a space between), optional seconds and
    // fraction, and "Z" or an offset. Without a zone the text is local time
    // (unreadable in a daylight-saving gap, the earlier instant when the
    // clocks pass it twice).
    // Out-of-range fields (month 13, day 45, hour 25) make the text unreadable.
    static std::optional<Instant> parseIso(QStringView text);
    // The same for UTF-8 text. The form toIsoString writes is read straight
    // from the bytes, without a detour through UTF-16 and the calendar.
    static std::optional<Instant> parseIsoUtf8(std::string_view text);

    friend constexpr auto operator<=>(Instant, Instant) = default;

private:
    constexpr explicit Instant(qint64 micros) : m_micros(micros) { }
    qint64 m_micros = 0;
};

} // namespace tallyn
