import QtQuick
import Tallyn

// On which weekday the money goes: the sentence naming the top day and the
// weekend's share, and seven bars, Monday first, the top day's in the
// expense colour and bold under it. Pointing at a bar names its day and
// amount.
SurfaceCard {
    id: card

    property alias snapshot: weekdays.snapshot
    property alias period: weekdays.period
    readonly property WeekdayModel model: weekdays

    implicitHeight: column.implicitHeight + topPadding + bottomPadding

    WeekdayModel {
        id: weekdays
        topColor: Theme.finance.expense
        weekdayColor: Qt.rgba(Theme.scheme.primary.r, Theme.scheme.primary.g, Theme.scheme.primary.b, 0.55)
        weekendColor: Theme.finance.gold
        trackColor: Theme.finance.mutedFill
    }

    Column {
        id: column
        width: parent.width
        spacing: 14

        AppText {
            objectName: "weekdayEmpty"
            visible: !weekdays.hasSpending
            text: "No spending in this period."
            color: Theme.scheme.onSurfaceVariant
        }

        // The sentence, its weekday in bold.
        Flow {
            objectName: "weekdaySentence"
            visible: weekdays.hasSpending
            width: parent.width
            AppText {
                text: "You spend most on "
            }
            AppText {
                objectName: "weekdayTop"
                text: weekdays.topDay
                font.weight: Font.Bold
            }
            AppText {
                objectName: "weekdayWeekend"
                text: weekdays.weekendText
            }
        }

        Item {
            visible: weekdays.hasSpending
            width: parent.width
            height: 150

            BarChart {
                id: bars
                objectName: "weekdayBars"
                anchors.fill: parent
                duration: 150
                showGrid: false
                maxY: weekdays.maxY
                groups: weekdays.groups
                bottomReserved: 22
                labelGap: 6
                labelColor: Theme.scheme.onSurfaceVariant
                strongLabelColor: Theme.scheme.onSurface
                labelFont.family: Theme.text.labelSmall.family
                labelFont.pixelSize: Theme.text.labelSmall.pixelSize
                labelFont.weight: Theme.text.labelSmall.weight
                strongLabelFont.family: Theme.text.labelSmall.family
                strongLabelFont.pixelSize: Theme.text.labelSmall.pixelSize
                strongLabelFont.weight: Font.Bold
            }
            ChartPointer {
                id: pointer
                anchors.fill: parent
            }
            ChartToolTip {
                objectName: "weekdayToolTip"
                readonly property int day: bars.groupAt(pointer.position)
                shown: day >= 0
                area: bars.rodArea(day, 0)
                text: bars.tooltipOf(day, 0)
            }
        }
    }
}
