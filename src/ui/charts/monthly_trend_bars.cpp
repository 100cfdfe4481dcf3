/*
 * Turns parallel lists of monthly incomes, net spendings, labels and tooltip texts into the
 * two-rod groups that the base bar chart draws. Each setter stores a changed value and calls
 * rebuild, which zips the lists into months and hands the base both the groups and an axis top
 * computed from those same months.
 */
#include "ui/charts/monthly_trend_bars.h"

#include <QHash>

#include <algorithm>

namespace tallyn {

using namespace charts;

namespace charts {

double trendMaxY(const QList<TrendMonth> &months)
{
    double top = 0;
    for (const TrendMonth &month : months)
        top = std::max({top, month.income, month.spent});
    // The 1.2 leaves room above the tallest bar: incomes 400 and 500 with spendings 300 and 200
    // give 600. The 1.0 keeps the axis top above zero without months or positive amounts.
    return top > 0 ? top * 1.2 : 1.0;
}

QList<BarGroup> trendGroups(const QList<TrendMonth> &months, const QColor &incomeColor, const QColor &expenseColor)
{
    QList<BarGroup> groups;
    groups.reserve(months.size());
    for (const TrendMonth &month : months) {
        BarGroup group;
        group.rodSpace = 4;
        group.label = month.label;
        BarRod income;
        income.to = month.income;
        income.color = incomeColor;
        income.width = 9;
        income.topRadius = 4;
        income.tooltip = QStringLiteral("Income\n") + month.incomeText;
        // Copied for the shared width and corner radius; value, colour and tooltip must then be
        // replaced, or the income's would show.
        BarRod spent = income;
        spent.to = std::max(0.0, month.spent);
        spent.color = expenseColor;
        spent.tooltip = QStringLiteral("Spent\n") + month.spentText;
        group.rods = {income, spent};
        groups.append(group);
    }
    return groups;
}

} // namespace charts

MonthlyTrendBars::MonthlyTrendBars(QQuickItem *parent) : BarChart(parent)
{
    setTransition(Transition::Grow);
    setCurve(Curve::OutCubic);
    setBottomReserved(22);
    setLabelGap(6);
}

void MonthlyTrendBars::setIncomes(const QList<double> &values)
{
    if (values == m_incomes)
        return;
    m_incomes = values;
    rebuild();
}

void MonthlyTrendBars::setSpendings(const QList<double> &values)
{
    if (values == m_spendings)
        return;
    m_spendings = values;
    rebuild();
}

void MonthlyTrendBars::setMonthLabels(const QStringList &labels)
{
    if (labels == m_labels)
        return;
    m_labels = labels;
    rebuild();
}

void MonthlyTrendBars::setIncomeTexts(const QStringList &texts)
{
    if (texts == m_incomeTexts)
        return;
    m_incomeTexts = texts;
    rebuild();
}

void MonthlyTrendBars::setSpentTexts(const QStringList &texts)
{
    if (texts == m_spentTexts)
        return;
    m_spentTexts = texts;
    rebuild();
}

void MonthlyTrendBars::setIncomeColor(const QColor &color)
{
    if (color == m_incomeColor)
        return;
    m_incomeColor = color;
    rebuild();
}

void MonthlyTrendBars::setExpenseColor(const QColor &color)
{
    if (color == m_expenseColor)
        return;
    m_expenseColor = color;
    rebuild();
}

std::size_t MonthlyTrendBars::dataKey() const
{
    // The first hash seeds the second, so one key depends on both lists; new labels, texts or
    // colours leave it unchanged.
    std::size_t seed = qHashRange(m_incomes.begin(), m_incomes.end(), 0);
    return qHashRange(m_spendings.begin(), m_spendings.end(), seed);
}

void MonthlyTrendBars::rebuild()
{
    QList<TrendMonth> months;
    // The setters run one at a time, so the lists can differ in length: 3 incomes with 2 spendings
    // make 3 months, value() filling the last spending with 0. Labels and texts beyond the count
    // are ignored.
    const qsizetype count = std::max(m_incomes.size(), m_spendings.size());
    for (qsizetype i = 0; i < count; ++i) {
        months.append({m_incomes.value(i), m_spendings.value(i), m_labels.value(i), m_incomeTexts.value(i),
            m_spentTexts.value(i)});
    }
    emit monthsChanged();
    setChartGroups(trendGroups(months, m_incomeColor, m_expenseColor), trendMaxY(months));
}

} // namespace tallyn
