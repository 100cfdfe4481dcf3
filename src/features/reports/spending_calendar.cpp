/*
 * Turns a month's transactions into day cells and words them for display. CalendarMonth::build()
 * gets one bucket per day, then makes two passes: the first collects the net amounts, the month's
 * maximum and the no-spend count, the second scales each day against that maximum. The text
 * functions keep no state and work from the amounts and dates they are given.
 */
#include "features/reports/spending_calendar.h"

#include "analytics/breakdowns.h"
#include "base/calendar.h"
#include "base/date_patterns.h"
#include "base/money/currencies.h"
#include "base/money/money.h"

namespace tallyn {

CalendarMonth CalendarMonth::build(
    const QString &currency, QDate first, const QDateTime &now, std::span<const Transaction> transactions)
{
    CalendarMonth month;
    // Any day of the month will do as `first`; it is moved to the 1st here.
    month.first = QDate(first.year(), first.month(), 1);
    const QDate today = now.date();
    month.isCurrent = month.first.year() == today.year() && month.first.month() == today.month();
    month.leading = month.first.dayOfWeek() - 1;
    const QList<BucketTotal> buckets = bucketTotals(
        currency, BreakdownBucket::day, PeriodRange::monthRange(month.first.year(), month.first.month()), transactions);
    WideMinor total = 0;
    for (const BucketTotal &bucket : buckets) {
        SpendingDay day;
        day.date = bucket.start().date();
        day.net = bucket.spent();
        day.count = bucket.count();
        day.isToday = day.date == today;
        day.isFuture = day.date > today;
        // The maximum starts at 0, so refund days cannot pull it below that. Days after today take
        // part as well.
        month.max = std::max(month.max, day.net);
        total += day.net;
        // Today counts as free until its spending exceeds its refunds.
        if (!day.isFuture && day.net <= 0)
            ++month.free;
        month.days.append(day);
    }
    // Summed in the wide type and clamped once at the end, so later refunds still offset an
    // earlier large sum.
    month.total = clampedMinor(total, Currencies::maxMinor(currency));
    // Needs the final maximum, hence the second pass; the check avoids dividing by zero. With a
    // maximum of 2000, a day of 500 gets 0.25 and a day of -500 gets -0.25.
    if (month.max > 0) {
        for (SpendingDay &day : month.days)
            day.intensity = double(day.net) / double(month.max);
    }
    return month;
}

QString calendarTitle(QDate first)
{
    return date_patterns::formatSkeleton(first, u"yMMMM");
}

QString calendarSummary(qint64 total, int free, const QString &currency)
{
    return Money::display(total, currency) + QStringLiteral(" spent · ") + QString::number(free)
        + QStringLiteral(" no-spend day") + (free == 1 ? QString() : QStringLiteral("s"));
}

QString calendarAmountText(qint64 net, const QString &currency)
{
    // A code outside the table is written where the symbol would be.
    const CurrencyInfo *info = Currencies::find(currency);
    QString text = Money::displayCompact(net, currency).remove(info ? info->symbol : currency);
    // Removing the symbol can leave the space that set it apart, at either end of the number.
    text.removeIf([](QChar c) { return c.isSpace(); });
    return text;
}

QString calendarDayLabel(const SpendingDay &day, const QString &currency)
{
    return date_patterns::formatSkeleton(day.date, u"MMMd") + QStringLiteral(": ")
        + (day.net > 0 ? Money::display(day.net, currency) : QStringLiteral("no spending"));
}

QString calendarDayTitle(QDate date)
{
    return date_patterns::format(date, u"EEE, d MMM y");
}

} // namespace tallyn
