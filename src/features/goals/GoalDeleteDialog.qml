import QtQuick
import Tallyn

// "Delete this goal?": answers true for "Delete", false for "Cancel".
DialogFrame {
    id: dialog

    property string goalName

    title: "Delete this goal?"
    maxWidth: 420

    AppText {
        objectName: "goalDeleteText"
        width: parent.width
        text: "\"" + dialog.goalName + "\" will be removed. Your transactions are not affected."
        color: Theme.scheme.onSurfaceVariant
        wrapMode: Text.Wrap
    }

    actions: [
        AppButton {
            objectName: "goalDeleteCancel"
            style: "text"
            text: "Cancel"
            onClicked: dialog.close(false)
        },
        AppButton {
            objectName: "goalDeleteConfirm"
            style: "filled"
            text: "Delete"
            onClicked: dialog.close(true)
        }
    ]
}
