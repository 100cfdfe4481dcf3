import QtQuick
import Tallyn

// The month of a CalendarModel: the month's name with buttons to the months
// before and after, the weekday letters and six weeks of days. Days that
// may not be picked are faded; today is ringed; picked days are filled and
// a picked span has a band behind it. Each day of the month is named
// "day-" + its number.
Column {
    id: grid

    required property CalendarModel model
    readonly property real cellSize: 40

    width: cellSize * 7
    spacing: 4

    Item {
        width: parent.width
        height: 40

        AppText {
            objectName: "monthTitle"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            text: grid.model.monthTitle
            textStyle: Theme.text.titleSmall
            lineFactor: 1
            color: Theme.scheme.onSurfaceVariant
        }
        Row {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            IconButton {
                objectName: "previousMonth"
                icon: "chevron_left_rounded"
                tooltip: "Previous month"
                enabled: grid.model.canShowPrevious
                onClicked: grid.model.showPrevious()
            }
            IconButton {
                objectName: "nextMonth"
                icon: "chevron_right_rounded"
                tooltip: "Next month"
                enabled: grid.model.canShowNext
                onClicked: grid.model.showNext()
            }
        }
    }

    Row {
        Repeater {
            model: grid.model.weekdayLetters
            AppText {
                width: grid.cellSize
                height: 32
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                text: modelData
                textStyle: Theme.text.bodySmall
                lineFactor: 1
                color: Theme.scheme.onSurfaceVariant
            }
        }
    }

    Grid {
        columns: 7

        // The cells stay while the model changes; each reads its own state.
        Repeater {
            model: grid.model.cellCount

            Item {
                id: cell
                readonly property var modelData: grid.model.cells[index]
                objectName: modelData.inMonth ? "day-" + modelData.day : ""
                width: grid.cellSize
                height: grid.cellSize

                Accessible.role: Accessible.Button
                Accessible.name: modelData.inMonth ? String(modelData.day) : ""
                Accessible.checked: modelData.selected

                Rectangle {
                    visible: modelData.band !== ""
                    x: modelData.band === "end" ? 0 : modelData.band === "start" ? parent.width / 2 : 0
                    width: modelData.band === "full" ? parent.width : parent.width / 2
                    anchors.verticalCenter: parent.verticalCenter
                    height: 36
                    color: Theme.scheme.primaryContainer
                }

                Rectangle {
                    anchors.centerIn: parent
                    width: 36
                    height: 36
                    radius: 18
                    visible: modelData.inMonth
                    color: modelData.selected ? Theme.scheme.primary
                        : dayTap.pressed ? Qt.rgba(Theme.scheme.onSurface.r, Theme.scheme.onSurface.g, Theme.scheme.onSurface.b, 0.1)
                        : "transparent"
                    border.width: modelData.isToday && !modelData.selected ? 1 : 0
                    border.color: Theme.scheme.primary
                }

                AppText {
                    anchors.centerIn: parent
                    visible: modelData.inMonth
                    text: modelData.day
                    textStyle: Theme.text.bodyLarge
                    lineFactor: 1
                    color: modelData.selected ? Theme.scheme.onPrimary
                        : modelData.inRange ? Theme.scheme.onPrimaryContainer
                        : modelData.isToday ? Theme.scheme.primary : Theme.scheme.onSurface
                    opacity: modelData.enabled ? 1 : 0.38
                }

                TapHandler {
                    id: dayTap
                    enabled: modelData.enabled
                    onTapped: grid.model.pickCell(index)
                }
            }
        }
    }
}
