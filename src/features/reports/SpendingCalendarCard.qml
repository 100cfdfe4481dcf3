import QtQuick
import Tallyn

// One month of days, weeks from Monday, each day tinted by its spending
// against the month's most expensive day, a dot on the days without
// spending. The month steps back and forth; a day with transactions opens
// them. It opens on the month of `anchor`, and again whenever that changes.
SurfaceCard {
    id: card

    property alias snapshot: calendar.snapshot
    property alias anchor: calendar.anchor
    readonly property SpendingCalendarModel model: calendar
    readonly property real cell: Math.max(0, Math.floor((width - leftPadding - rightPadding) / 7))

    implicitHeight: column.implicitHeight + topPadding + bottomPadding

    SpendingCalendarModel {
        id: calendar
    }

    Column {
        id: column
        width: parent.width
        spacing: 10

        Item {
            width: parent.width
            height: Math.max(previous.height, titles.implicitHeight)

            IconButton {
                id: previous
                objectName: "calendarPrevious"
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: 36
                implicitHeight: 36
                icon: "chevron_left"
                tooltip: "Previous month"
                onClicked: calendar.previous()
            }
            Column {
                id: titles
                x: previous.width + 8
                width: next.x - x - 8
                anchors.verticalCenter: parent.verticalCenter
                AppText {
                    objectName: "calendarTitle"
                    width: parent.width
                    text: calendar.title
                    textStyle: Theme.text.titleSmall
                    elide: Text.ElideRight
                }
                AppText {
                    objectName: "calendarSummary"
                    width: parent.width
                    text: calendar.summary
                    textStyle: Theme.text.labelSmall
                    color: Theme.scheme.onSurfaceVariant
                    elide: Text.ElideRight
                }
            }
            IconButton {
                id: next
                objectName: "calendarNext"
                x: parent.width - width
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: 36
                implicitHeight: 36
                icon: "chevron_right"
                tooltip: "Next month"
                enabled: calendar.nextEnabled
                onClicked: calendar.next()
            }
        }

        Row {
            width: parent.width
            Repeater {
                model: ["M", "T", "W", "T", "F", "S", "S"]
                AppText {
                    required property string modelData
                    width: card.cell
                    horizontalAlignment: Text.AlignHCenter
                    text: modelData
                    textStyle: Theme.text.labelSmall
                    color: Theme.scheme.onSurfaceVariant
                }
            }
        }

        Flow {
            objectName: "calendarGrid"
            width: parent.width

            Repeater {
                model: calendar.leading
                Item {
                    width: card.cell
                    height: card.cell
                }
            }

            Repeater {
                model: calendar.days

                Item {
                    id: dayCell
                    required property var modelData
                    objectName: "day-" + modelData.day
                    width: card.cell
                    height: card.cell
                    activeFocusOnTab: modelData.tappable

                    Accessible.role: modelData.tappable ? Accessible.Button : Accessible.StaticText
                    Accessible.name: modelData.label
                    Keys.onSpacePressed: dayCell.open()
                    Keys.onReturnPressed: dayCell.open()

                    function open() {
                        if (modelData.tappable)
                            Reports.openTransactions(card, calendar.daySelection(modelData.day),
                                                     calendar.dayTitle(modelData.day))
                    }

                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: 2
                        radius: 8
                        color: Qt.rgba(Theme.finance.expense.r, Theme.finance.expense.g, Theme.finance.expense.b,
                                       dayCell.modelData.tint)
                        border.width: dayCell.modelData.isToday ? 1.5 : 0
                        border.color: Theme.scheme.primary
                    }
                    Rectangle {
                        anchors.fill: parent
                        anchors.margins: 2
                        radius: 8
                        color: Theme.scheme.onSurface
                        opacity: tap.pressed ? 0.12 : hover.hovered ? 0.06 : 0
                        visible: dayCell.modelData.tappable
                    }
                    FocusRing {
                        offset: 0
                        radius: 10
                    }

                    Column {
                        anchors.centerIn: parent
                        width: parent.width - 6
                        spacing: 1
                        Accessible.ignored: true

                        AppText {
                            objectName: "dayNumber"
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: dayCell.modelData.day
                            textStyle: Theme.text.labelMedium
                            lineFactor: 1.1
                            font.weight: dayCell.modelData.isToday ? Font.Bold : Theme.text.labelMedium.weight
                            color: dayCell.modelData.isFuture
                                ? Qt.rgba(Theme.scheme.onSurfaceVariant.r, Theme.scheme.onSurfaceVariant.g,
                                          Theme.scheme.onSurfaceVariant.b, 0.5)
                                : dayCell.modelData.onDark ? "white" : Theme.scheme.onSurface
                        }
                        AppText {
                            objectName: "dayAmount"
                            visible: dayCell.modelData.amount !== ""
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: dayCell.modelData.amount
                            textStyle: Theme.text.labelSmall
                            lineFactor: 1.1
                            font.pixelSize: 9
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 6
                            color: dayCell.modelData.onDark ? "white" : Theme.scheme.onSurface
                        }
                        Rectangle {
                            objectName: "dayDot"
                            visible: dayCell.modelData.dot
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: 5
                            height: 5
                            radius: 2.5
                            color: Theme.finance.income
                        }
                    }

                    HoverHandler {
                        id: hover
                        enabled: dayCell.modelData.tappable
                        cursorShape: Qt.PointingHandCursor
                    }
                    TapHandler {
                        id: tap
                        enabled: dayCell.modelData.tappable
                        onTapped: dayCell.open()
                    }
                }
            }
        }

        Flow {
            width: parent.width
            spacing: 16

            Row {
                spacing: 6
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 8
                    height: 8
                    radius: 4
                    color: Theme.finance.income
                }
                AppText {
                    text: "No spending"
                    textStyle: Theme.text.labelSmall
                    color: Theme.scheme.onSurfaceVariant
                }
            }
            Row {
                spacing: 6
                Rectangle {
                    anchors.verticalCenter: parent.verticalCenter
                    width: 28
                    height: 8
                    radius: 4
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop {
                            position: 0
                            color: Qt.rgba(Theme.finance.expense.r, Theme.finance.expense.g, Theme.finance.expense.b, 0.12)
                        }
                        GradientStop {
                            position: 1
                            color: Qt.rgba(Theme.finance.expense.r, Theme.finance.expense.g, Theme.finance.expense.b, 0.75)
                        }
                    }
                }
                AppText {
                    text: "Less → more spent"
                    textStyle: Theme.text.labelSmall
                    color: Theme.scheme.onSurfaceVariant
                }
            }
        }
    }
}
