import QtQuick
import Tallyn

// The reports page's twelve-month line: income and net spending per month as
// smooth curves over filled areas, 200 high, with compact amounts beside the
// dashed grid lines and the month names under every second month. Pointing
// at it shows both amounts of the nearest month.
Item {
    id: chart

    property ReportsController controller

    implicitHeight: 200

    LineChart {
        id: lines
        objectName: "yearLine"
        anchors.fill: parent
        duration: 650
        curve: ChartItem.OutCubic
        maxY: chart.controller ? chart.controller.yearMaxY : 1
        leftReserved: 46
        bottomReserved: 24
        labelGap: 6
        labels: chart.controller ? chart.controller.yearLabels : []
        tickLabels: tickValues.map(value => Widgets.compactMoneyText(value, chart.controller ? chart.controller.currency : "INR"))
        gridColor: Theme.finance.border
        labelColor: Theme.scheme.onSurfaceVariant
        labelFont.family: Theme.text.labelSmall.family
        labelFont.pixelSize: 10
        labelFont.weight: Theme.text.labelSmall.weight
        lines: chart.controller ? [
            { values: chart.controller.yearIncomes, color: Theme.finance.income, width: 3, smoothness: 0.2,
              fill: Qt.rgba(Theme.finance.income.r, Theme.finance.income.g, Theme.finance.income.b, 0.08) },
            { values: chart.controller.yearSpends, color: Theme.finance.expense, width: 3, smoothness: 0.2,
              fill: Qt.rgba(Theme.finance.expense.r, Theme.finance.expense.g, Theme.finance.expense.b, 0.08) }
        ] : []
    }

    ChartPointer {
        id: pointer
        anchors.fill: parent
    }

    ChartToolTip {
        objectName: "yearToolTip"
        readonly property int month: pointer.position.x >= 0 ? lines.indexNearest(pointer.position.x) : -1
        readonly property point spot: month >= 0 ? lines.pointAt(0, month) : Qt.point(0, 0)
        shown: month >= 0
        area: Qt.rect(spot.x, Math.min(spot.y, lines.pointAt(1, Math.max(0, month)).y), 0, 0)
        text: chart.controller && month >= 0 ? chart.controller.yearTooltip(month) : ""
    }
}
