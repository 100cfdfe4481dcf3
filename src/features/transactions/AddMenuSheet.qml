import QtQuick
import Tallyn

// The add menu: a banner for adding from a bank message and four tiles for
// the kinds of entry typed by hand. A choice closes the sheet with its name
// ("expense", "income", "refund", "investment" or "message").
BottomSheet {
    id: sheet

    title: "Add"

    Column {
        x: 24
        width: parent.width - 48
        spacing: 12

        AddMenuTile {
            objectName: "add-message"
            width: parent.width
            height: 76
            fill: Theme.scheme.primary
            Accessible.name: "From a bank message"
            onChosen: sheet.close("message")

            Row {
                x: 16
                width: parent.width - 32
                anchors.verticalCenter: parent.verticalCenter
                spacing: 14

                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "sms_rounded"
                    size: 26
                    color: Theme.scheme.onPrimary
                }
                Column {
                    width: parent.width - 26 - 24 - 2 * parent.spacing
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    AppText {
                        width: parent.width
                        text: "From a bank message"
                        textStyle: Theme.text.titleSmall
                        font.weight: 700
                        color: Theme.scheme.onPrimary
                        elide: Text.ElideRight
                    }
                    AppText {
                        width: parent.width
                        text: "Paste the SMS; Tallyn fills in the rest"
                        textStyle: Theme.text.bodySmall
                        color: Theme.scheme.onPrimary
                        opacity: 0.85
                        elide: Text.ElideRight
                    }
                }
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "chevron_right_rounded"
                    size: 24
                    color: Theme.scheme.onPrimary
                }
            }
        }

        Grid {
            id: tiles
            width: parent.width
            columns: 2
            spacing: 12
            readonly property real tileWidth: (width - spacing) / 2

            Repeater {
                model: [
                    { choice: "expense", label: "Expense", icon: "remove_rounded", color: Theme.finance.expense },
                    { choice: "income", label: "Income", icon: "add_rounded", color: Theme.finance.income },
                    { choice: "refund", label: "Refund", icon: "undo_rounded", color: Theme.finance.refund },
                    { choice: "investment", label: "Investment", icon: "savings_rounded", color: TransactionRows.investmentColor }
                ]

                AddMenuTile {
                    objectName: "add-" + modelData.choice
                    width: tiles.tileWidth
                    height: 88
                    fill: Qt.rgba(modelData.color.r, modelData.color.g, modelData.color.b, 0.10)
                    Accessible.name: modelData.label
                    onChosen: sheet.close(modelData.choice)

                    Column {
                        anchors.centerIn: parent
                        spacing: 6
                        AppIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            name: modelData.icon
                            size: 26
                            color: modelData.color
                        }
                        AppText {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: modelData.label
                            textStyle: Theme.text.labelLarge
                            font.weight: 600
                            color: Theme.scheme.onSurface
                        }
                    }
                }
            }
        }

        Item {
            width: parent.width
            height: 12
        }
    }
}
