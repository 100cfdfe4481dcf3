import QtQuick
import Tallyn

// The last `months` calendar months as the stacked spending chart, the six
// largest categories named.
SurfaceCard {
    id: card

    property alias snapshot: monthly.snapshot
    property alias months: monthly.months
    readonly property MonthlyStackedModel model: monthly

    implicitHeight: chart.implicitHeight + topPadding + bottomPadding

    MonthlyStackedModel {
        id: monthly
    }

    StackedSpendChart {
        id: chart
        objectName: "monthlyChart"
        width: parent.width
        input: monthly.input
        topCount: 6
        compactText: minor => Widgets.compactMoneyText(minor, monthly.snapshot.currency)
        amountText: minor => Widgets.runningMoneyText(minor, monthly.snapshot.currency, false)
        titleOf: index => monthly.barTitle(index)
    }
}
