/*
 * Writes a span of days by giving the last day in full and leaving out of the first day whatever
 * the two share.
 */
#include "base/period_texts.h"

#include "base/date_patterns.h"

namespace tallyn {

QString dateRangeText(QDate first, QDate last)
{
    const QString lastText = date_patterns::format(last, u"d MMM y");
    if (first == last)
        return lastText;
    QString firstText;
    // The year is compared before the month, so March 2024 to March 2025 keeps both years.
    if (first.year() != last.year())
        firstText = date_patterns::format(first, u"d MMM y");
    else if (first.month() != last.month())
        firstText = date_patterns::format(first, u"d MMM");
    else
        firstText = QString::number(first.day());
    return firstText + QStringLiteral(" \u2013 ") + lastText;
}

} // namespace tallyn
