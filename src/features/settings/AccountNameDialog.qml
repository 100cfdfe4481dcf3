import QtQuick
import Tallyn

// "Your name": the display name to rename to. Answers the name trimmed, or
// nothing when cancelled; the caller renames.
DialogFrame {
    id: dialog

    property string name

    title: "Your name"
    maxWidth: 408
    onActiveFocusChanged: if (activeFocus) field.forceActiveFocus()
    Component.onCompleted: field.text = dialog.name

    NameDialogController {
        id: form
        dialog: dialog
    }

    AppTextField {
        id: field
        objectName: "nameField"
        width: parent.width
        label: "Full name"
        errorText: form.nameError
        onAccepted: form.submit(field.text)
    }

    actions: [
        AppButton {
            objectName: "nameCancel"
            style: "text"
            text: "Cancel"
            onClicked: dialog.close(undefined)
        },
        AppButton {
            objectName: "nameSave"
            style: "filled"
            text: "Save"
            onClicked: form.submit(field.text)
        }
    ]
}
