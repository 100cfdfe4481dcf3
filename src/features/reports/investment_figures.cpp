/*
 * Pure helpers that turn a list of monthly net amounts into an average, a maximum, chart labels
 * and bar heights, and amounts into captions. They keep no state and accept an empty list.
 */
#include "features/reports/investment_figures.h"

#include "analytics/ledger_rules.h"
#include "base/date_patterns.h"
#include "base/money/money.h"

#include <algorithm>

namespace tallyn {

qint64 monthlyInvestmentAverage(const InvestmentMonths &months)
{
    WideMinor sum = 0;
    int counted = 0;
    // Months below 0 are left out of both sum and count, and months of 0 do not lower the average:
    // 100, 0, -50 and 201 give 301 / 2, rounded to 151.
    for (const auto &month : months) {
        if (month.second >= 0)
            sum += month.second;
        if (month.second > 0)
            ++counted;
    }
    return counted > 0 ? qint64(ledger::divideRounded(sum, counted)) : 0;
}

qint64 highestInvestmentMonth(const InvestmentMonths &months)
{
    qint64 highest = 0;
    for (const auto &month : months)
        highest = std::max(highest, month.second);
    return highest;
}

QString totalPutInCaption(qint64 withdrawn, const QString &currency)
{
    return withdrawn < 1 ? QStringLiteral("All time")
                         : Money::displayCompact(withdrawn, currency) + QStringLiteral(" taken out");
}

QStringList investmentMonthLabels(const InvestmentMonths &months)
{
    QStringList labels;
    for (qsizetype i = 0; i < months.size(); ++i) {
        // With twelve months the titles fall on indexes 0, 2, 4, 6, 8, 10 and 11. The others get
        // an empty string, so labels and months keep the same indexes.
        const bool titled = i % 2 == 0 || i == months.size() - 1;
        labels.append(titled ? date_patterns::format(months[i].first.date(), u"MMM") : QString());
    }
    return labels;
}

QString investmentMonthTooltip(const QDateTime &month, qint64 amount, const QString &currency)
{
    return date_patterns::formatSkeleton(month.date(), u"yMMM") + u'\n' + Money::displayCompact(amount, currency);
}

QList<double> investmentStripHeights(const InvestmentMonths &months)
{
    const qint64 highest = highestInvestmentMonth(months);
    QList<double> heights;
    for (const auto &month : months)
        heights.append(highest > 0 ? std::max(0.04, double(month.second) / double(highest)) : 0.04);
    return heights;
}

QString investmentPlaceCount(int count)
{
    return QString::number(count) + QStringLiteral("× · ");
}

} // namespace tallyn
