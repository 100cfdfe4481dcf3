import QtQuick
import Tallyn

// "Change password": the current and the new password. Answers true once
// the password has changed (which signs out), false from "Cancel".
DialogFrame {
    id: dialog

    title: "Change password"
    maxWidth: 408
    dismissible: !form.busy
    onActiveFocusChanged: if (activeFocus) currentField.forceActiveFocus()

    PasswordDialogController {
        id: form
        dialog: dialog
    }

    ErrorBanner {
        objectName: "passwordBanner"
        width: parent.width
        visible: form.error !== ""
        message: form.error
    }
    PasswordField {
        id: currentField
        objectName: "currentPassword"
        width: parent.width
        label: "Current password"
        errorText: form.currentPasswordError
        following: newField
        onSubmitted: newField.forceActiveFocus()
    }
    PasswordField {
        id: newField
        objectName: "newPassword"
        width: parent.width
        label: "New password (8+ characters)"
        errorText: form.newPasswordError
        onSubmitted: form.submit(currentField.text, newField.text)
    }
    AppText {
        width: parent.width
        text: "You\u2019ll be signed out on all devices afterwards."
        textStyle: Theme.text.bodySmall
        color: Theme.scheme.onSurfaceVariant
        wrapMode: Text.Wrap
    }

    actions: [
        AppButton {
            objectName: "passwordCancel"
            style: "text"
            text: "Cancel"
            enabled: !form.busy
            onClicked: dialog.close(false)
        },
        AppButton {
            objectName: "passwordUpdate"
            style: "filled"
            text: "Update"
            enabled: !form.busy
            onClicked: form.submit(currentField.text, newField.text)
        }
    ]
}
