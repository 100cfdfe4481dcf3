import QtQuick
import Tallyn

// "Delete transaction?": closes with true for "Delete", false for "Cancel",
// and without a result when dismissed.
DialogFrame {
    id: dialog

    property string question

    title: "Delete transaction?"

    AppText {
        objectName: "deleteQuestion"
        width: parent.width
        text: dialog.question
        textStyle: Theme.text.bodyMedium
        color: Theme.scheme.onSurfaceVariant
        wrapMode: Text.Wrap
    }

    actions: [
        AppButton {
            objectName: "delete-cancel"
            style: "text"
            text: "Cancel"
            onClicked: dialog.close(false)
        },
        AppButton {
            objectName: "delete-confirm"
            text: "Delete"
            onClicked: dialog.close(true)
        }
    ]
}
