/*
 * Writes days and times as US English text through ICU, from either an explicit pattern or a
 * skeleton, which names the wanted fields and leaves order and punctuation to ICU. Both routes
 * build a UTC moment and end in formatWith, which also prints in UTC, so the machine's time zone
 * has no effect. An invalid day or time, or an ICU failure, gives an empty string.
 */
#include "core/date_patterns.h"

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <QDateTime>

#include <memory>

namespace tallyn::date_patterns {

namespace {

const icu::Locale &interfaceLocale()
{
    static const icu::Locale locale("en_US");
    return locale;
}

icu::UnicodeString toIcu(QStringView text)
{
    // Both libraries hold UTF-16, so the units are copied without conversion. The length is passed
    // because a view need not end in a null.
    return icu::UnicodeString(reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()));
}

QString fromIcu(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

// The moment written in UTC, so the fields are the moment's own whatever the
// local zone.
QString formatWith(icu::SimpleDateFormat &formatter, const QDateTime &utc)
{
    // The formatter takes ownership of the zone, so it is not deleted here.
    formatter.adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString(u"UTC")));
    icu::UnicodeString out;
    formatter.format(UDate(utc.toMSecsSinceEpoch()), out);
    return fromIcu(out);
}

QString formatWithSkeleton(const QDateTime &utc, QStringView skeleton)
{
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(interfaceLocale(), status));
    if (U_FAILURE(status))
        return {};
    // For example, the skeleton "yMMMd" gives the pattern "MMM d, y", which writes 5 March 2024 as
    // "Mar 5, 2024".
    const icu::UnicodeString pattern = generator->getBestPattern(toIcu(skeleton), status);
    if (U_FAILURE(status))
        return {};
    icu::SimpleDateFormat formatter(pattern, interfaceLocale(), status);
    if (U_FAILURE(status))
        return {};
    return formatWith(formatter, utc);
}

// Noon keeps a day clear of any change of day.
QDateTime noonOf(QDate day)
{
    return QDateTime(day, QTime(12, 0), Qt::UTC);
}

} // namespace

QString format(QDate day, QStringView pattern)
{
    if (!day.isValid())
        return {};
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat formatter(toIcu(pattern), interfaceLocale(), status);
    if (U_FAILURE(status))
        return {};
    return formatWith(formatter, noonOf(day));
}

QString formatSkeleton(QDate day, QStringView skeleton)
{
    if (!day.isValid())
        return {};
    return formatWithSkeleton(noonOf(day), skeleton);
}

QString formatSkeleton(QTime time, QStringView skeleton)
{
    if (!time.isValid())
        return {};
    // The date only carries the time; a skeleton that asks for date fields would print 1 January
    // 2000.
    return formatWithSkeleton(QDateTime(QDate(2000, 1, 1), time, Qt::UTC), skeleton);
}

} // namespace tallyn::date_patterns
