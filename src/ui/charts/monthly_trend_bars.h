#pragma once

#include "app_export.h"
#include "ui/charts/bar_chart.h"

#include <QColor>
#include <QList>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace tallyn {

namespace charts {

// One month of the trend chart: its income and net spending in minor units,
// its title under the bars and the two amounts as the tooltips show them.
struct TALLYN_APP_EXPORT TrendMonth {
    double income = 0;
    double spent = 0;
    QString label;
    QString incomeText;
    QString spentText;
};

// The top of the trend chart's value axis: the largest of 0 and every
// month's income and net spending, times 1.2; 1.0 when that is 0.
TALLYN_APP_EXPORT double trendMaxY(const QList<TrendMonth> &months);
// Per month an income rod and a spending rod (net spending below 0 drawn as
// 0), 9 wide and 4 apart, with their tooltips.
TALLYN_APP_EXPORT QList<BarGroup> trendGroups(
    const QList<TrendMonth> &months, const QColor &incomeColor, const QColor &expenseColor);

} // namespace charts

// The bars of MonthlyTrendChart: income against net spending per month,
// growing from 0 whenever a month's income or net spending changes.
class TALLYN_APP_EXPORT MonthlyTrendBars : public BarChart {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QList<double> incomes READ incomes WRITE setIncomes NOTIFY monthsChanged)
    Q_PROPERTY(QList<double> spendings READ spendings WRITE setSpendings NOTIFY monthsChanged)
    Q_PROPERTY(QStringList monthLabels READ monthLabels WRITE setMonthLabels NOTIFY monthsChanged)
    Q_PROPERTY(QStringList incomeTexts READ incomeTexts WRITE setIncomeTexts NOTIFY monthsChanged)
    Q_PROPERTY(QStringList spentTexts READ spentTexts WRITE setSpentTexts NOTIFY monthsChanged)
    Q_PROPERTY(QColor incomeColor READ incomeColor WRITE setIncomeColor NOTIFY monthsChanged)
    Q_PROPERTY(QColor expenseColor READ expenseColor WRITE setExpenseColor NOTIFY monthsChanged)

public:
    explicit MonthlyTrendBars(QQuickItem *parent = nullptr);

    QList<double> incomes() const { return m_incomes; }
    void setIncomes(const QList<double> &values);
    QList<double> spendings() const { return m_spendings; }
    void setSpendings(const QList<double> &values);
    QStringList monthLabels() const { return m_labels; }
    void setMonthLabels(const QStringList &labels);
    QStringList incomeTexts() const { return m_incomeTexts; }
    void setIncomeTexts(const QStringList &texts);
    QStringList spentTexts() const { return m_spentTexts; }
    void setSpentTexts(const QStringList &texts);
    QColor incomeColor() const { return m_incomeColor; }
    void setIncomeColor(const QColor &color);
    QColor expenseColor() const { return m_expenseColor; }
    void setExpenseColor(const QColor &color);

signals:
    void monthsChanged();

protected:
    // Every month's (income, net spending) pair.
    std::size_t dataKey() const override;

private:
    void rebuild();

    QList<double> m_incomes;
    QList<double> m_spendings;
    QStringList m_labels;
    QStringList m_incomeTexts;
    QStringList m_spentTexts;
    QColor m_incomeColor;
    QColor m_expenseColor;
};

} // namespace tallyn
