import QtQuick
import Tallyn

// Income against net spending per month: two bars a month that grow in over
// a second whenever a month's figures change. The caller gives the months'
// figures in minor units, their titles and the amounts as the tooltips show
// them ("Income" or "Spent" above the amount).
Item {
    id: chart

    property alias incomes: bars.incomes
    property alias spendings: bars.spendings
    property alias monthLabels: bars.monthLabels
    property alias incomeTexts: bars.incomeTexts
    property alias spentTexts: bars.spentTexts
    readonly property alias bars: bars
    // The bar under the pointer or the finger, -1 for none.
    readonly property int pointedGroup: bars.groupAt(pointer.position)
    readonly property int pointedRod: bars.rodAt(pointer.position)

    implicitHeight: 190

    MonthlyTrendBars {
        id: bars
        anchors.fill: parent
        duration: Theme.reduceMotion ? 0 : 1000
        incomeColor: Theme.finance.income
        expenseColor: Theme.finance.expense
        gridColor: Theme.finance.border
        labelColor: Theme.scheme.onSurfaceVariant
        labelFont.family: Theme.text.labelSmall.family
        labelFont.pixelSize: 10
        labelFont.weight: Theme.text.labelSmall.weight
    }

    ChartPointer {
        id: pointer
        anchors.fill: parent
    }

    ChartToolTip {
        objectName: "chartToolTip"
        shown: chart.pointedGroup >= 0
        area: bars.rodArea(chart.pointedGroup, chart.pointedRod)
        text: bars.tooltipOf(chart.pointedGroup, chart.pointedRod)
    }
}
