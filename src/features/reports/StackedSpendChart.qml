import QtQuick
import Tallyn

// Spending per day, month or year stacked by the range's largest categories,
// the rest merged into one grey segment on top. A chart wider than its place
// scrolls sideways and opens at its newest bars. A tap selects a bar and
// shows its breakdown in place of the legend.
//
// The caller gives the input (StackedSpendInput: buckets, kind and bottom
// titles) and the texts: compactText(minor) for the value titles,
// amountText(minor) for the readout's amounts and titleOf(index) for a
// bar's name in the readout.
Column {
    id: chart

    property stackedSpendInput input
    property int topCount: 5
    property real chartHeight: 220
    property var compactText: minor => ""
    property var amountText: minor => ""
    property var titleOf: index => ""
    readonly property alias bars: bars
    readonly property alias flickable: flick

    spacing: 12

    AppText {
        objectName: "stackedEmpty"
        visible: bars.empty
        width: parent.width
        height: 120
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: "No spending to chart in this period."
        textStyle: Theme.text.bodyMedium
        color: Theme.scheme.onSurfaceVariant
    }

    Flickable {
        id: flick

        // Opens at the newest bars: at first and whenever their number changes.
        function showNewest() {
            contentX = Math.max(0, contentWidth - width)
        }

        visible: !bars.empty
        width: parent.width
        height: chart.chartHeight
        contentWidth: Math.max(width, bars.neededWidth)
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        onWidthChanged: showNewest()
        Component.onCompleted: showNewest()

        Connections {
            target: bars
            function onCountChanged() { flick.showNewest() }
        }

        // As wide as the view and moving with it: only what is in view is drawn.
        StackedSpendBars {
            id: bars
            x: flick.contentX
            width: flick.width
            height: flick.height
            contentWidth: flick.contentWidth
            viewportX: flick.contentX
            input: chart.input
            topCount: chart.topCount
            duration: Theme.reduceMotion ? 0 : 450
            otherColor: Qt.rgba(Theme.scheme.onSurfaceVariant.r, Theme.scheme.onSurfaceVariant.g,
                                Theme.scheme.onSurfaceVariant.b, 0.45)
            selectionColor: Theme.finance.mutedFill
            gridColor: Theme.finance.border
            labelColor: Theme.scheme.onSurfaceVariant
            strongLabelColor: Theme.scheme.onSurface
            labelFont.family: Theme.text.labelSmall.family
            labelFont.pixelSize: 10
            labelFont.weight: Theme.text.labelSmall.weight
            strongLabelFont.family: Theme.text.labelSmall.family
            strongLabelFont.pixelSize: 10
            strongLabelFont.weight: Font.ExtraBold
            tickLabels: tickValues.map(value => chart.compactText(value))

            TapHandler {
                onTapped: point => bars.tapAt(point.position)
            }
        }
    }

    ChartLegend {
        objectName: "stackedLegend"
        visible: !bars.empty && bars.selectedIndex < 0
        width: parent.width
        entries: bars.legendEntries
    }

    StackReadout {
        objectName: "stackedReadout"
        visible: !bars.empty && bars.readoutRows.length > 0
        width: parent.width
        title: bars.selectedIndex >= 0 ? chart.titleOf(bars.selectedIndex) : ""
        totalText: chart.amountText(bars.selectedTotal)
        rows: bars.readoutRows.map(row => ({ name: row.name, color: row.color, amountText: chart.amountText(row.amount) }))
    }
}
