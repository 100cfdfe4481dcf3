/*
 * Writes a calendar day as text through ICU, either with the caller's own pattern or with one ICU
 * picks for a skeleton. Both routes build a formatter and end in formatWith, which pins it to UTC.
 * An invalid day or a failed ICU setup gives an empty string, with no word of which it was.
 */
#include "features/finance/date_patterns.h"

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
    // Both sides hold UTF-16, so no conversion is needed; the length is passed because a view need
    // not end in a null.
    return icu::UnicodeString(reinterpret_cast<const UChar *>(text.utf16()), int32_t(text.size()));
}

QString fromIcu(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

// Noon UTC of the day, written in UTC: the calendar fields are the day's own.
QString formatWith(icu::SimpleDateFormat &formatter, QDate day)
{
    // The formatter owns the zone from here. In its default zone the day could shift: noon UTC is
    // already 01:00 on the next day at UTC+13.
    formatter.adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString(u"UTC")));
    const QDateTime noon(day, QTime(12, 0), Qt::UTC);
    icu::UnicodeString out;
    formatter.format(UDate(noon.toMSecsSinceEpoch()), out);
    return fromIcu(out);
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
    return formatWith(formatter, day);
}

QString formatSkeleton(QDate day, QStringView skeleton)
{
    if (!day.isValid())
        return {};
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(interfaceLocale(), status));
    // Creation can fail and leave no generator, so the status is checked before it is
    // dereferenced.
    if (U_FAILURE(status))
        return {};
    // For en_US, yMMMd becomes the pattern "MMM d, y", which the formatter then fills in.
    const icu::UnicodeString pattern = generator->getBestPattern(toIcu(skeleton), status);
    if (U_FAILURE(status))
        return {};
    icu::SimpleDateFormat formatter(pattern, interfaceLocale(), status);
    if (U_FAILURE(status))
        return {};
    return formatWith(formatter, day);
}

} // namespace tallyn::date_patterns
