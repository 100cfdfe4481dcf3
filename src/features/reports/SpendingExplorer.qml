import QtQuick
import QtQuick.Layouts
import Tallyn

// Where the money of a period went, category by category: a donut, bars or
// the last six months as lines (or any of them in 3D), category chips that
// switch categories off and on, and a readout of the selection. The caller
// gives the snapshot, the period's spending by category (`totals`, { category,
// amount }, largest first) and the period's title; the card keeps its own
// view state for as long as it stands.
SurfaceCard {
    id: card

    property alias snapshot: explorer.snapshot
    property alias totals: explorer.totals
    property alias title: explorer.title
    readonly property SpendingExplorerModel model: explorer

    implicitHeight: column.implicitHeight + topPadding + bottomPadding

    SpendingExplorerModel {
        id: explorer
        trackColor: Theme.finance.mutedFill
        ringColor: Theme.scheme.surface
    }

    Column {
        id: column
        width: parent.width
        spacing: 12

        SegmentedButtons {
            objectName: "explorerKind"
            width: parent.width
            segments: explorer.kinds
            value: explorer.kind
            onActivated: (value) => explorer.chooseKind(value)
        }

        Item {
            id: box
            objectName: "explorerChart"
            width: parent.width
            height: explorer.show3d ? 290 : 240

            AppText {
                objectName: "explorerEmpty"
                visible: explorer.nothingToChart
                anchors.centerIn: parent
                text: "Nothing to chart for this selection."
                color: Theme.scheme.onSurfaceVariant
            }

            Loader {
                anchors.fill: parent
                active: !explorer.nothingToChart
                sourceComponent: explorer.show3d ? threeD
                    : explorer.kind === SpendingExplorerModel.Pie ? pie
                    : explorer.kind === SpendingExplorerModel.Bar ? bars : lines
            }
        }

        RowLayout {
            width: parent.width
            spacing: 8

            Row {
                objectName: "explorerReadout"
                Layout.fillWidth: true
                spacing: 8
                visible: explorer.readoutSelected

                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 10
                    height: 10
                    radius: 5
                    color: explorer.readoutColor
                }
                AppText {
                    id: readoutLabel
                    objectName: "readoutLabel"
                    anchors.verticalCenter: parent.verticalCenter
                    width: Math.min(implicitWidth, (parent.width - 26) / 2)
                    text: explorer.readoutLabel
                    textStyle: Theme.text.labelLarge
                    font.weight: 800
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                AppText {
                    objectName: "readoutDetail"
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 26 - readoutLabel.width
                    text: explorer.readoutDetail
                    textStyle: Theme.text.bodySmall
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
            }
            AppText {
                objectName: "explorerHint"
                Layout.fillWidth: true
                visible: !explorer.readoutSelected
                text: explorer.hint
                textStyle: Theme.text.bodySmall
                color: Theme.scheme.onSurfaceVariant
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            FilterChip {
                objectName: "explorer3d"
                text: "3D"
                icon: "view_in_ar"
                showCheck: false
                selected: explorer.show3d
                onClicked: explorer.setShow3d(!explorer.show3d)
            }
        }

        Flow {
            objectName: "explorerChips"
            width: parent.width
            spacing: 8

            Repeater {
                model: explorer.chips
                FilterChip {
                    required property var modelData
                    objectName: "chip-" + modelData.category
                    text: modelData.label
                    dotColor: modelData.color
                    showCheck: false
                    implicitHeight: 28
                    selected: modelData.selected
                    onClicked: explorer.setCategoryShown(modelData.category, !modelData.selected)
                }
            }
        }

        AppText {
            objectName: "explorerFooter"
            width: parent.width
            text: explorer.footer
            textStyle: Theme.text.labelSmall
            color: Theme.scheme.onSurfaceVariant
            elide: Text.ElideRight
        }
    }

    Component {
        id: pie
        Item {
            id: pieBox
            DonutChart {
                id: donut
                objectName: "explorerDonut"
                anchors.centerIn: parent
                width: Math.min(parent.width, parent.height)
                height: width
                duration: 150
                holeRadius: 62
                gap: 3
                startAngle: -90
                sections: explorer.pieSections
            }
            Column {
                anchors.centerIn: donut
                width: 2 * 62 - 16
                AppText {
                    objectName: "pieCenterLabel"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: explorer.centerLabel
                    textStyle: Theme.text.labelSmall
                    color: Theme.scheme.onSurfaceVariant
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                AppText {
                    objectName: "pieCenterAmount"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: explorer.centerAmount
                    textStyle: Theme.text.titleMedium
                    font.weight: 800
                    tabularFigures: true
                    fontSizeMode: Text.HorizontalFit
                    minimumPixelSize: 10
                }
            }
            TapHandler {
                onTapped: (point) => explorer.tapSection(donut.sectionAt(donut.mapFromItem(pieBox, point.position)))
            }
        }
    }

    Component {
        id: bars
        BarChart {
            id: barChart
            objectName: "explorerBars"
            duration: 150
            maxY: explorer.barMaxY
            groups: explorer.barGroups
            bottomReserved: 26
            labelGap: 8
            hitMarginX: 6
            hitMarginY: 14
            gridColor: Theme.finance.border
            labelColor: Theme.scheme.onSurfaceVariant
            labelFont.family: Theme.text.labelSmall.family
            labelFont.pixelSize: 10
            labelFont.weight: Theme.text.labelSmall.weight

            TapHandler {
                onTapped: (point) => explorer.tapSection(barChart.groupAt(point.position))
            }
        }
    }

    Component {
        id: lines
        LineChart {
            id: lineChart
            objectName: "explorerLines"
            duration: 150
            maxY: explorer.lineMaxY
            lines: explorer.lines
            labels: explorer.monthLabels
            bottomReserved: 28
            labelGap: 8
            gridColor: Theme.finance.border
            labelColor: Theme.scheme.onSurfaceVariant
            labelFont.family: Theme.text.labelSmall.family
            labelFont.pixelSize: Theme.text.labelSmall.pixelSize
            labelFont.weight: Theme.text.labelSmall.weight

            TapHandler {
                onTapped: (point) => explorer.tapLines(point.position.x, point.position.y, lineChart.width, lineChart.height)
            }
        }
    }

    Component {
        id: threeD
        SpendingChart3D {
            view.kind: explorer.kind
            view.items: explorer.items
            view.series: explorer.series
            view.monthLabels: explorer.monthLabels
            view.selectedIndex: explorer.selectedIndex
            view.selectedMonth: explorer.selectedMonth
            view.yaw: explorer.yaw

            // The view's own taps and turns become the card's state.
            Connections {
                target: view
                function onTapped() { explorer.select(view.selectedIndex, view.selectedMonth) }
                function onTurned() { explorer.yaw = view.yaw }
            }
        }
    }
}
