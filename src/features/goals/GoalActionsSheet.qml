import QtQuick
import Tallyn

// A goal's actions. Closes with "add", "takeOut", "edit" or "delete", or
// with nothing. A goal in a currency outside the table offers only delete.
BottomSheet {
    id: sheet

    property bool editable: true
    property bool canTakeOut: false

    maxWidth: 560

    Column {
        width: parent.width

        ListRow {
            objectName: "goal-action-add"
            visible: sheet.editable
            width: parent.width
            icon: "add_rounded"
            title: "Add money"
            onClicked: sheet.close("add")
        }
        ListRow {
            objectName: "goal-action-takeOut"
            visible: sheet.canTakeOut
            width: parent.width
            icon: "remove_rounded"
            title: "Take money out"
            onClicked: sheet.close("takeOut")
        }
        ListRow {
            objectName: "goal-action-edit"
            visible: sheet.editable
            width: parent.width
            icon: "edit_rounded"
            title: "Edit goal"
            onClicked: sheet.close("edit")
        }
        ListRow {
            objectName: "goal-action-delete"
            width: parent.width
            icon: "delete_rounded"
            iconColor: Theme.scheme.error
            title: "Delete goal"
            titleColor: Theme.scheme.error
            onClicked: sheet.close("delete")
        }
    }
}
