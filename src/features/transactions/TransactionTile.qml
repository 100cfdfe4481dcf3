import QtQuick
import Tallyn

// One transaction in one line: the category's round badge, the payee over
// the category and the time, a receipt mark, and the signed amount in the
// colour of its type. It shows the `row` it is handed and keeps no state.
// With `tappable` it reacts to a press (a state layer with corners rounded
// 12) and emits `tapped`; without it, it does not react at all.
Item {
    id: tile

    property transactionRow row
    property bool tappable: false
    property real horizontalPadding: 12
    signal tapped

    implicitWidth: 360
    implicitHeight: 64
    activeFocusOnTab: tappable

    Accessible.role: tappable ? Accessible.Button : Accessible.ListItem
    Accessible.name: row.payee
    Accessible.description: row.detail + ", " + row.amount
    Keys.onSpacePressed: if (tile.tappable) tile.tapped()
    Keys.onReturnPressed: if (tile.tappable) tile.tapped()

    Rectangle {
        objectName: "tileStateLayer"
        anchors.fill: parent
        radius: 12
        color: Theme.scheme.onSurface
        opacity: !tile.tappable ? 0 : tap.pressed ? 0.10 : hover.hovered ? 0.05 : 0
    }
    // Inside the tile: rows of a list stand close together.
    FocusRing {
        offset: -2
        radius: 12
    }

    Item {
        id: badge
        objectName: "tileBadge"
        x: tile.horizontalPadding
        width: 40
        height: 40
        anchors.verticalCenter: parent.verticalCenter

        Rectangle {
            anchors.fill: parent
            radius: 20
            color: tile.row.categoryColor
            opacity: 0.16
        }
        AppIcon {
            objectName: "tileIcon"
            anchors.centerIn: parent
            name: tile.row.categoryIcon
            size: 20
            color: tile.row.categoryColor
        }
    }

    Column {
        x: badge.x + badge.width + 12
        width: trailing.x - x - 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        AppText {
            objectName: "tilePayee"
            width: parent.width
            text: tile.row.payee
            textStyle: Theme.text.bodyLarge
            lineFactor: 1.3
            font.weight: 600
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        AppText {
            objectName: "tileDetail"
            width: parent.width
            text: tile.row.detail
            textStyle: Theme.text.bodyMedium
            lineFactor: 1.3
            color: Theme.scheme.onSurfaceVariant
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }

    Row {
        id: trailing
        x: tile.width - width - tile.horizontalPadding
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8

        AppIcon {
            id: receiptMark
            objectName: "tileReceipt"
            visible: tile.row.hasReceipt
            anchors.verticalCenter: parent.verticalCenter
            name: "receipt_long_rounded"
            size: 16
            color: Theme.scheme.onSurfaceVariant

            HoverHandler {
                id: receiptHover
            }
            AppToolTip {
                text: "Has a receipt"
                hovered: receiptHover.hovered
            }
        }
        AppText {
            objectName: "tileAmount"
            anchors.verticalCenter: parent.verticalCenter
            text: tile.row.amount
            textStyle: Theme.text.titleMedium
            tabularFigures: true
            font.weight: 700
            color: TransactionRows.amountColor(tile.row, Theme.finance)
        }
    }

    HoverHandler {
        id: hover
        enabled: tile.tappable
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        id: tap
        enabled: tile.tappable
        onTapped: tile.tapped()
    }
}
