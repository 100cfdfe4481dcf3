import QtQuick
import Tallyn

// One row of the flat transactions list, drawn as its slice of a day card:
// the day's heading (the card's top), a transaction (with a hairline above
// all but the first of the day) or the day's total (the card's bottom and
// the gap below it). A transaction opens on a tap and can be swiped towards
// the start, over a red background with a delete icon; let go past the
// threshold it asks for the deletion and slides back unless it was deleted.
// A right click offers "Delete" too, and so does the Delete key.
Item {
    id: slot

    required property int index
    required property int kind
    required property string transactionId
    required property transactionRow row
    required property bool firstOfDay
    required property string label
    required property string totalDetail
    required property string totalNet
    required property bool totalSpending
    property TransactionsListController controller
    property AppMenu rowMenu

    readonly property bool isDay: kind === TransactionListModel.Day
    readonly property bool isTransaction: kind === TransactionListModel.Transaction
    readonly property bool isTotal: kind === TransactionListModel.Total
    readonly property real cardX: 16
    readonly property real cardWidth: width - 32
    // How far the row has been swiped towards the start (0 or less).
    property real offset: 0

    width: ListView.view ? ListView.view.width : 360
    height: isDay ? 56 : isTransaction ? 64 : 72

    ListView.onReused: {
        settle.stop()
        slot.offset = 0
    }

    NumberAnimation {
        id: settle
        target: slot
        property: "offset"
        duration: 200
        easing.type: Easing.OutCubic
    }

    function slideTo(value) {
        settle.stop()
        settle.to = value
        settle.start()
    }

    // The card: a rounded top for the heading, plain sides for rows, a
    // rounded bottom for the total; each slice draws only its own edges.
    Item {
        x: slot.cardX
        y: slot.isDay ? 12 : 0
        width: slot.cardWidth
        height: slot.isTotal ? slot.height - 12 : slot.height - y
        clip: true

        Rectangle {
            y: slot.isTotal ? -radius : 0
            width: parent.width
            height: parent.height + (slot.isTransaction ? 0 : radius)
            radius: slot.isTransaction ? 0 : 18
            color: Theme.scheme.surface
            border.width: slot.isTransaction ? 0 : 1
            border.color: Theme.finance.border
        }
        Rectangle {
            visible: slot.isTransaction
            width: 1
            height: parent.height
            color: Theme.finance.border
        }
        Rectangle {
            visible: slot.isTransaction
            x: parent.width - 1
            width: 1
            height: parent.height
            color: Theme.finance.border
        }
    }

    AppText {
        objectName: "dayLabel"
        visible: slot.isDay
        x: slot.cardX + 18
        y: 12 + 16
        width: slot.cardWidth - 36
        text: slot.label
        textStyle: Theme.text.labelLarge
        color: Theme.scheme.onSurfaceVariant
        elide: Text.ElideRight
        maximumLineCount: 1
    }

    Item {
        id: rowArea
        visible: slot.isTransaction
        x: slot.cardX + 6
        width: slot.cardWidth - 12
        height: slot.height
        // A swiped row slides under the card's edge, not over it.
        clip: true

        Rectangle {
            objectName: "swipeBackground"
            anchors.fill: parent
            radius: 12
            visible: slot.offset < 0
            color: Theme.finance.expense

            AppIcon {
                x: parent.width - width - 20
                anchors.verticalCenter: parent.verticalCenter
                name: "delete_rounded"
                size: 24
                color: "white"
            }
        }

        Item {
            id: mover
            x: slot.offset
            width: parent.width
            height: parent.height

            Rectangle {
                anchors.fill: parent
                radius: 12
                visible: slot.offset < 0
                color: Theme.scheme.surface
            }
            TransactionTile {
                objectName: "transactionTile"
                anchors.fill: parent
                row: slot.row
                tappable: slot.isTransaction
                onTapped: slot.controller.open(slot.transactionId)
                Keys.onDeletePressed: slot.controller.requestDelete(slot.transactionId)
            }
        }

        AppDivider {
            visible: !slot.firstOfDay
            width: parent.width
            indent: 12 + 52
        }

        DragHandler {
            id: swipe
            enabled: slot.isTransaction
            target: null
            yAxis.enabled: false
            onTranslationChanged: {
                if (active)
                    slot.offset = Math.min(0, translation.x)
            }
            onActiveChanged: {
                if (active) {
                    settle.stop()
                } else if (slot.controller.swipeDeletes(-slot.offset, rowArea.width, -centroid.velocity.x)) {
                    slot.slideTo(-rowArea.width)
                    slot.controller.requestDelete(slot.transactionId)
                } else {
                    slot.slideTo(0)
                }
            }
        }

        TapHandler {
            id: rightTap
            enabled: slot.isTransaction
            acceptedButtons: Qt.RightButton
            onTapped: slot.rowMenu.openFor(rowArea, slot.transactionId, rightTap.point.position)
        }
    }

    Connections {
        target: slot.isTransaction ? slot.controller : null
        function onDeleteSettled(transactionId, deleted) {
            if (transactionId === slot.transactionId && !deleted)
                slot.slideTo(0)
        }
    }

    Rectangle {
        objectName: "day-total"
        visible: slot.isTotal
        x: slot.cardX + 8
        y: 4
        width: slot.cardWidth - 16
        height: 48
        radius: 12
        color: Theme.finance.mutedFill

        AppText {
            id: totalWord
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            text: "Total"
            textStyle: Theme.text.labelLarge
            font.weight: 800
        }
        AppText {
            objectName: "dayTotalDetail"
            x: totalWord.x + totalWord.width + 12
            width: net.x - x - 12
            anchors.verticalCenter: parent.verticalCenter
            text: slot.totalDetail
            textStyle: Theme.text.bodySmall
            color: Theme.scheme.onSurfaceVariant
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        AppText {
            id: net
            objectName: "dayTotalNet"
            x: parent.width - width - 12
            anchors.verticalCenter: parent.verticalCenter
            text: slot.totalNet
            textStyle: Theme.text.titleSmall
            tabularFigures: true
            font.weight: 800
            color: slot.totalSpending ? Theme.finance.expense : Theme.scheme.onSurfaceVariant
        }
    }
}
