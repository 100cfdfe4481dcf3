import QtQuick
import Tallyn

// Stands in for the transaction form until it is built: its title and, for
// an edit, the transaction's row.
BottomSheet {
    id: sheet

    property transactionRow row
    readonly property bool editing: row.transactionId !== ""

    TransactionTile {
        visible: sheet.editing
        x: 12
        width: parent.width - 24
        row: sheet.row
    }
    Item {
        width: parent.width
        height: 24
    }
}
