#include "features/reminders/time_of_day_text.h"

#include <unicode/dtptngen.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>

#include <QDateTime>

#include <memory>

namespace tallyn {

namespace {

QString fromIcu(const icu::UnicodeString &text)
{
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

} // namespace

QString timeOfDayText(QTime time, bool use24Hour)
{
    if (!time.isValid())
        return {};
    static const icu::Locale locale("en_US");
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_FAILURE(status))
        return {};
    const icu::UnicodeString pattern = generator->getBestPattern(icu::UnicodeString(use24Hour ? u"Hm" : u"jm"), status);
    if (U_FAILURE(status))
        return {};
    icu::SimpleDateFormat formatter(pattern, locale, status);
    if (U_FAILURE(status))
        return {};
    // The time on a fixed day in UTC, written in UTC: the fields are the
    // time's own whatever the local zone.
    formatter.adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString(u"UTC")));
    const QDateTime at(QDate(2000, 1, 1), QTime(time.hour(), time.minute()), Qt::UTC);
    icu::UnicodeString out;
    formatter.format(UDate(at.toMSecsSinceEpoch()), out);
    return fromIcu(out).replace(QChar(0x202F), QLatin1Char(' '));
}

bool usesTwentyFourHourClock(const QLocale &system)
{
    // Quoted text is literal (a locale may write "'h'" for hours); only the
    // fields outside quotes tell the clock.
    const QString format = system.timeFormat(QLocale::ShortFormat);
    bool quoted = false;
    for (const QChar c : format) {
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        else if (!quoted && (c == QLatin1Char('a') || c == QLatin1Char('A')))
            return false;
    }
    return true;
}

} // namespace tallyn
