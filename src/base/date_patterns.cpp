#include "base/date_patterns.h"

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <memory>
#include <vector>

namespace tallyn::date_patterns {

namespace {

constexpr qint64 msPerDay = 86'400'000;
// The Julian day of 1 January 1970.
constexpr qint64 epochJulianDay = 2'440'588;

const icu::Locale &interfaceLocale()
{
    static const icu::Locale locale("en_US");
    return locale;
}

icu::UnicodeString toIcu(QStringView text)
{
    return icu::UnicodeString(reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()));
}

QString fromIcu(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

enum class Kind { pattern, skeleton };

// A formatter for one pattern or skeleton, writing in UTC: the moments it is
// given carry the wall-clock fields as UTC fields.
struct CachedFormatter {
    Kind kind;
    QString source;
    std::unique_ptr<icu::SimpleDateFormat> formatter;
};

// The formatters of this thread; an ICU formatter must not be shared between
// threads. Screens use a handful of patterns, so a short list serves.
class Formatters {
public:
    icu::SimpleDateFormat *get(Kind kind, QStringView source)
    {
        for (CachedFormatter &entry : m_entries) {
            if (entry.kind == kind && entry.source == source)
                return entry.formatter.get();
        }
        std::unique_ptr<icu::SimpleDateFormat> made = make(kind, source);
        icu::SimpleDateFormat *formatter = made.get();
        // A pattern ICU refuses is remembered too, so it is not built again.
        m_entries.push_back({kind, source.toString(), std::move(made)});
        return formatter;
    }

private:
    std::unique_ptr<icu::SimpleDateFormat> make(Kind kind, QStringView source)
    {
        UErrorCode status = U_ZERO_ERROR;
        icu::UnicodeString pattern = toIcu(source);
        if (kind == Kind::skeleton) {
            icu::DateTimePatternGenerator *generator = this->generator();
            if (!generator)
                return nullptr;
            pattern = generator->getBestPattern(pattern, status);
            if (U_FAILURE(status))
                return nullptr;
            // ICU 72 writes "9:00 PM" with U+202F; the interface uses a
            // plain space.
            pattern.findAndReplace(icu::UnicodeString(u'\u202F'), icu::UnicodeString(u' '));
        }
        auto formatter = std::make_unique<icu::SimpleDateFormat>(pattern, interfaceLocale(), status);
        if (U_FAILURE(status))
            return nullptr;
        formatter->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString(u"UTC")));
        return formatter;
    }

    icu::DateTimePatternGenerator *generator()
    {
        if (!m_generator) {
            UErrorCode status = U_ZERO_ERROR;
            m_generator.reset(icu::DateTimePatternGenerator::createInstance(interfaceLocale(), status));
            if (U_FAILURE(status))
                m_generator.reset();
        }
        return m_generator.get();
    }

    std::vector<CachedFormatter> m_entries;
    std::unique_ptr<icu::DateTimePatternGenerator> m_generator;
};

Formatters &formatters()
{
    thread_local Formatters cache;
    return cache;
}

// Milliseconds since the epoch of the day's fields at the time of day, read
// as UTC.
UDate wallClockMoment(QDate day, QTime time)
{
    return UDate((day.toJulianDay() - epochJulianDay) * msPerDay + time.msecsSinceStartOfDay());
}

QString write(Kind kind, QStringView source, UDate moment)
{
    icu::SimpleDateFormat *formatter = formatters().get(kind, source);
    if (!formatter)
        return {};
    icu::UnicodeString out;
    formatter->format(moment, out);
    return fromIcu(out);
}

// Noon keeps a day clear of any change of day.
const QTime noon(12, 0);

} // namespace

QString format(QDate day, QStringView pattern)
{
    if (!day.isValid())
        return {};
    return write(Kind::pattern, pattern, wallClockMoment(day, noon));
}

QString format(const QDateTime &wallClock, QStringView pattern)
{
    if (!wallClock.isValid())
        return {};
    return write(Kind::pattern, pattern, wallClockMoment(wallClock.date(), wallClock.time()));
}

QString formatSkeleton(QDate day, QStringView skeleton)
{
    if (!day.isValid())
        return {};
    return write(Kind::skeleton, skeleton, wallClockMoment(day, noon));
}

QString formatSkeleton(QTime time, QStringView skeleton)
{
    if (!time.isValid())
        return {};
    return write(Kind::skeleton, skeleton, wallClockMoment(QDate(2000, 1, 1), time));
}

QString formatSkeleton(const QDateTime &wallClock, QStringView skeleton)
{
    if (!wallClock.isValid())
        return {};
    return write(Kind::skeleton, skeleton, wallClockMoment(wallClock.date(), wallClock.time()));
}

} // namespace tallyn::date_patterns
