#include "features/reminders/time_of_day_text.h"

#include "base/date_patterns.h"

namespace tallyn {

QString timeOfDayText(QTime time, bool use24Hour)
{
    // Whole minutes: a picked time carries no seconds worth showing.
    const QTime minute(time.hour(), time.minute());
    return date_patterns::formatSkeleton(minute, use24Hour ? u"Hm" : u"jm");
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
