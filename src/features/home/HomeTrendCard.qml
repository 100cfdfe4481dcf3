import QtQuick
import Tallyn

// "Six-month trend": income against net spending of the last six months.
Column {
    id: trend

    required property DashboardModel dashboard

    spacing: 8

    SectionHeader {
        width: parent.width
        title: "Six-month trend"
    }
    SurfaceCard {
        width: parent.width
        implicitHeight: chartColumn.implicitHeight + topPadding + bottomPadding

        Column {
            id: chartColumn
            width: parent.width
            spacing: 12
            ChartLegend {
                width: parent.width
                entries: [{ label: "Income", color: Theme.finance.income },
                          { label: "Spent", color: Theme.finance.expense }]
            }
            MonthlyTrendChart {
                objectName: "homeTrendChart"
                width: parent.width
                incomes: trend.dashboard.trendIncomes
                spendings: trend.dashboard.trendSpendings
                monthLabels: trend.dashboard.trendLabels
                incomeTexts: trend.dashboard.trendIncomeTexts
                spentTexts: trend.dashboard.trendSpentTexts
            }
        }
    }
}
