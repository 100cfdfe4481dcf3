import QtQuick
import Tallyn

// "Delete this goal?": answers true for "Delete", false for "Cancel".
DialogFrame {
    id: dialog

    // The question that names the goal, made by the page's controller.
    property string question

    title: "Delete this goal?"
    maxWidth: 420

    AppText {
        objectName: "goalDeleteText"
        width: parent.width
        text: dialog.question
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
