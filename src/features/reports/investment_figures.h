#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <utility>

// What the investments overview and the home card make of the twelve months
// of money put in (InvestmentSummary::monthly: month start, net amount).
namespace tallyn {

using InvestmentMonths = QList<std::pair<QDateTime, qint64>>;

// The sum of the months that are not below 0 over the number of months
// above 0, rounded (halves away from zero); 0 when no month is above 0.
qint64 monthlyInvestmentAverage(const InvestmentMonths &months);
// The highest monthly amount, at least 0.
qint64 highestInvestmentMonth(const InvestmentMonths &months);
// "All time" when nothing was taken out, else "₹5K taken out".
QString totalPutInCaption(qint64 withdrawn, const QString &currency);
// The chart's titles: "MMM" under the even months and the last one.
QStringList investmentMonthLabels(const InvestmentMonths &months);
// A bar's tooltip: "Mar 2025", a line break, the compact amount.
QString investmentMonthTooltip(const QDateTime &month, qint64 amount, const QString &currency);
// The home card's strip: each month's share of the highest month, at least 0.04.
QList<double> investmentStripHeights(const InvestmentMonths &months);
// "3× · " before a place's total.
QString investmentPlaceCount(int count);

} // namespace tallyn
