/*
 * Converts between a count of microseconds since the epoch, Qt's date types and ISO-8601 text.
 * UTF-8 text goes first to parseWritten, which handles one fixed layout by byte position; whatever
 * it turns down goes to parseIso, which walks the text with a Scanner. Text with a zone is
 * reckoned from the epoch day, and text without one goes through local_zone. In the other
 * direction, floorDiv splits the count into days and a time within the day, so moments before 1970
 * come out right.
 */
#include "base/instant.h"

#include "base/calendar.h"
#include "base/local_zone.h"

namespace tallyn {

namespace {

constexpr qint64 microsPerSecond = 1'000'000;
constexpr qint64 microsPerDay = 86'400 * microsPerSecond;

// C++ division cuts towards zero, so the quotient is lowered by one when there is a remainder and
// the signs differ: -1500 by 1000 gives -1, then -2.
qint64 floorDiv(qint64 a, qint64 b)
{
    qint64 q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// A small cursor over the text being parsed.
struct Scanner {
    QStringView text;
    qsizetype pos = 0;

    bool atEnd() const { return pos >= text.size(); }
    // At the end this gives a null QChar, which matches none of the characters the parser looks
    // for, so callers need no bounds check of their own.
    QChar peek() const { return atEnd() ? QChar() : text[pos]; }
    bool accept(QChar c)
    {
        if (peek() != c)
            return false;
        ++pos;
        return true;
    }
    bool isDigit() const { return !atEnd() && text[pos] >= u'0' && text[pos] <= u'9'; }
    // Exactly n digits.
    std::optional<int> digits(int n)
    {
        // On failure the digits already read stay consumed; the callers give up at that point, so
        // nothing is rewound.
        int value = 0;
        for (int i = 0; i < n; ++i) {
            if (!isDigit())
                return std::nullopt;
            value = value * 10 + (text[pos++].unicode() - u'0');
        }
        return value;
    }
};

// Days from 1970-01-01 to the date in the proleptic Gregorian calendar
// (as QDate counts them), for years 1 to 9999.
qint64 daysFromCivil(int year, int month, int day)
{
    // Counts years from March, which puts the leap day last and lets one formula serve all months.
    // An era is 400 years, or 146097 days. For 1970-01-01: shifted 1969, era 4, yearOfEra 369,
    // dayOfYear 306, dayOfEra 135080; 4 * 146097 + 135080 - 719468 is 0.
    const int shifted = month <= 2 ? year - 1 : year;
    const int era = shifted / 400;
    const int yearOfEra = shifted - era * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return qint64(era) * 146097 + dayOfEra - 719468;
}

int daysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return month == 2 && leap ? 29 : days[month - 1];
}

// "YYYY-MM-DDTHH:MM:SS.mmmZ" or "YYYY-MM-DDTHH:MM:SS.uuuuuuZ" with a year
// from 1 to 9999: what toIsoString writes. None for any other text.
std::optional<Instant> parseWritten(std::string_view text)
{
    if (text.size() != 24 && text.size() != 27)
        return std::nullopt;
    // The fixed part takes 21 bytes, so 24 leaves three fraction digits and 27 leaves six.
    const size_t fractionDigits = text.size() - 21;
    if (text[4] != '-' || text[7] != '-' || text[10] != 'T' || text[13] != ':' || text[16] != ':' || text[19] != '.'
        || text.back() != 'Z')
        return std::nullopt;
    // Every other byte is a digit; a byte below '0' wraps to a large value.
    const auto digit = [&](size_t at) { return unsigned(static_cast<unsigned char>(text[at]) - '0'); };
    // Bad bytes are only noted here; fraction and the fields below mean something only once this
    // is known to be zero.
    unsigned notDigits = 0;
    for (const size_t at : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18})
        notDigits |= digit(at) > 9;
    int fraction = 0;
    for (size_t at = 20; at < 20 + fractionDigits; ++at) {
        notDigits |= digit(at) > 9;
        fraction = fraction * 10 + int(digit(at));
    }
    if (notDigits)
        return std::nullopt;
    const auto two = [&](size_t at) { return int(digit(at) * 10 + digit(at + 1)); };
    const int year = two(0) * 100 + two(2);
    const int month = two(5);
    const int day = two(8);
    const int hour = two(11);
    const int minute = two(14);
    const int second = two(17);
    // The day's upper limit comes last because daysInMonth indexes its table by month, which must
    // already be known to be 1 to 12.
    if (year < 1 || month < 1 || month > 12 || day < 1 || hour > 23 || minute > 59 || second > 59
        || day > daysInMonth(year, month))
        return std::nullopt;
    const qint64 seconds = daysFromCivil(year, month, day) * 86'400 + hour * 3600 + minute * 60 + second;
    // Three digits are milliseconds and are scaled up: .250 becomes 250000 microseconds.
    return Instant::fromMicros(seconds * microsPerSecond + (fractionDigits == 3 ? fraction * 1000 : fraction));
}

void appendPadded(QString &out, qint64 value, int width)
{
    QString digits = QString::number(value);
    if (digits.size() < width)
        out += QString(width - digits.size(), u'0');
    out += digits;
}

} // namespace

Instant Instant::fromDateTime(const QDateTime &dateTime)
{
    return fromMsecs(dateTime.toMSecsSinceEpoch());
}

qint64 Instant::msecs() const
{
    return floorDiv(m_micros, 1000);
}

QDateTime Instant::toUtc() const
{
    return QDateTime::fromMSecsSinceEpoch(msecs(), Qt::UTC);
}

QDateTime Instant::toLocal() const
{
    return local_zone::dateTimeAt(msecs());
}

QString Instant::toIsoString() const
{
    // Rounding down keeps inDay from 0 to just under a day, even before the epoch: -1 microsecond
    // gives day -1 and inDay 86399999999, written as 1969-12-31T23:59:59.999999Z.
    const qint64 days = floorDiv(m_micros, microsPerDay);
    const qint64 inDay = m_micros - days * microsPerDay;
    const QDate date = calendar::epochDate().addDays(days);

    QString out;
    out.reserve(27);
    const int year = date.year();
    if (year >= 0 && year <= 9999) {
        appendPadded(out, year, 4);
    } else {
        // Years outside four digits take a sign and six digits, so 12345 is written +012345;
        // parseIso accepts that sign and width.
        out += year < 0 ? u'-' : u'+';
        appendPadded(out, qAbs(year), 6);
    }
    out += u'-';
    appendPadded(out, date.month(), 2);
    out += u'-';
    appendPadded(out, date.day(), 2);
    out += u'T';
    const qint64 seconds = inDay / microsPerSecond;
    appendPadded(out, seconds / 3600, 2);
    out += u':';
    appendPadded(out, seconds / 60 % 60, 2);
    out += u':';
    appendPadded(out, seconds % 60, 2);
    out += u'.';
    const qint64 fraction = inDay % microsPerSecond;
    // 250000 is written as 250, while 250001 needs all six digits.
    if (fraction % 1000 == 0)
        appendPadded(out, fraction / 1000, 3);
    else
        appendPadded(out, fraction, 6);
    out += u'Z';
    return out;
}

std::optional<Instant> Instant::parseIsoUtf8(std::string_view text)
{
    if (const std::optional<Instant> written = parseWritten(text))
        return written;
    return parseIso(QString::fromUtf8(text.data(), qsizetype(text.size())));
}

std::optional<Instant> Instant::parseIso(QStringView text)
{
    Scanner s {text};

    int sign = 1;
    if (s.accept(u'+')) {
    } else if (s.accept(u'-')) {
        sign = -1;
    }
    // Four to six year digits; without separators the month and day digits
    // follow at once, so the year is what stands before the last four.
    qsizetype run = 0;
    // QChar::isDigit also accepts digits of other scripts; the limit keeps to ASCII, since the
    // value is found by subtracting '0'.
    while (s.pos + run < text.size() && text[s.pos + run].isDigit() && text[s.pos + run] < u'\x80')
        ++run;
    const bool dashed = s.pos + run < text.size() && text[s.pos + run] == u'-';
    // "2025-03-07" has a run of 4, all of it the year; "20250307" has a run of 8, less 4 for month
    // and day.
    const qsizetype yearDigits = dashed ? run : run - 4;
    if (yearDigits < 4 || yearDigits > 6)
        return std::nullopt;
    int year = 0;
    for (qsizetype i = 0; i < yearDigits; ++i)
        year = year * 10 + (text[s.pos++].unicode() - u'0');
    year *= sign;

    s.accept(u'-');
    const auto month = s.digits(2);
    if (!month || (dashed && !s.accept(u'-')))
        return std::nullopt;
    const auto day = s.digits(2);
    if (!day)
        return std::nullopt;

    int hour = 0, minute = 0, second = 0;
    qint64 fraction = 0;
    bool hasZone = false;
    int offsetSeconds = 0;

    // A date alone skips this block and so means midnight, local time.
    if (s.peek() == u'T' || s.peek() == u' ') {
        ++s.pos;
        const auto h = s.digits(2);
        if (!h)
            return std::nullopt;
        hour = *h;
        const bool colon = s.accept(u':');
        // Minutes and seconds may be left out, but a colon must be followed by digits: "09" is
        // read, "09:" is refused.
        if (s.isDigit()) {
            const auto m = s.digits(2);
            if (!m)
                return std::nullopt;
            minute = *m;
            const bool colon2 = s.accept(u':');
            if (s.isDigit()) {
                const auto sec = s.digits(2);
                if (!sec)
                    return std::nullopt;
                second = *sec;
                if (s.peek() == u'.' || s.peek() == u',') {
                    ++s.pos;
                    int count = 0;
                    while (s.isDigit()) {
                        // Digits past the microsecond are dropped.
                        if (count < 6)
                            fraction = fraction * 10 + (s.text[s.pos].unicode() - u'0');
                        ++s.pos;
                        ++count;
                    }
                    if (count == 0)
                        return std::nullopt;
                    // Fills up to microseconds: ".5" arrives as 5 with count 1 and leaves as
                    // 500000.
                    for (; count < 6; ++count)
                        fraction *= 10;
                }
            } else if (colon2) {
                return std::nullopt;
            }
        } else if (colon) {
            return std::nullopt;
        }

        s.accept(u' ');
        if (s.accept(u'Z') || s.accept(u'z')) {
            hasZone = true;
        } else if (s.peek() == u'+' || s.peek() == u'-') {
            const int offsetSign = s.peek() == u'-' ? -1 : 1;
            ++s.pos;
            const auto oh = s.digits(2);
            if (!oh)
                return std::nullopt;
            int om = 0;
            s.accept(u':');
            // Offset minutes are optional, with or without a colon: +05, +0530 and +05:30 are all
            // read.
            if (s.isDigit()) {
                const auto m = s.digits(2);
                if (!m)
                    return std::nullopt;
                om = *m;
            }
            if (*oh > 23 || om > 59)
                return std::nullopt;
            hasZone = true;
            offsetSeconds = offsetSign * (*oh * 3600 + om * 60);
        }
    }
    // Anything left over makes the whole text unreadable, including a zone after a bare date.
    if (!s.atEnd())
        return std::nullopt;

    if (*month < 1 || *month > 12 || hour > 23 || minute > 59 || second > 59)
        return std::nullopt;
    // The first of the month stands in until the day is checked, as it exists in every month and
    // can tell the month's length.
    const QDate date(year, *month, 1);
    if (!date.isValid() || *day < 1 || *day > date.daysInMonth())
        return std::nullopt;
    const QDate exact(year, *month, *day);
    const qint64 secondsInDay = hour * 3600 + minute * 60 + second;

    if (hasZone) {
        const qint64 days = calendar::epochDate().daysTo(exact);
        // The offset is taken away to reach UTC. This may go below zero and so into the day
        // before: 00:30+01:00 gives 1800 - 3600 = -1800 seconds, or 23:30.
        return fromMicros(days * microsPerDay + (secondsInDay - offsetSeconds) * microsPerSecond + fraction);
    }
    // Only whole seconds go through the zone lookup; the fraction is added afterwards, so its
    // microseconds are not lost to milliseconds.
    const std::optional<qint64> local = local_zone::msecsOf(exact, QTime(hour, minute, second));
    if (!local)
        return std::nullopt;
    return fromMicros(*local * 1000 + fraction);
}

} // namespace tallyn
