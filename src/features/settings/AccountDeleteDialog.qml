import QtQuick
import Tallyn

// "Delete your account?": the password confirms. Answers true once the
// account is deleted (the ledger on this device is wiped then), false from
// "Cancel".
DialogFrame {
    id: dialog

    title: "Delete your account?"
    icon: "warning_amber_rounded"
    iconSize: 36
    iconColor: Theme.finance.expense
    maxWidth: 408
    dismissible: !form.busy
    onActiveFocusChanged: if (activeFocus) passwordField.forceActiveFocus()

    DeleteAccountDialogController {
        id: form
        dialog: dialog
    }

    AppText {
        width: parent.width
        text: "Everything is erased immediately and permanently: your profile, all wallets, and all transactions, on our servers and on this device."
        wrapMode: Text.Wrap
    }
    ErrorBanner {
        objectName: "deleteBanner"
        width: parent.width
        visible: form.error !== ""
        message: form.error
    }
    PasswordField {
        id: passwordField
        objectName: "deletePassword"
        width: parent.width
        label: "Enter your password to confirm"
        errorText: form.passwordError
        onSubmitted: form.submit(passwordField.text)
    }

    actions: [
        AppButton {
            objectName: "deleteCancel"
            style: "text"
            text: "Cancel"
            enabled: !form.busy
            onClicked: dialog.close(false)
        },
        AppButton {
            objectName: "deleteForever"
            style: "filled"
            text: "Delete forever"
            tint: Theme.finance.expense
            busy: form.busy
            spinnerColor: "white"
            spinnerSize: 18
            spinnerStroke: 2
            onClicked: form.submit(passwordField.text)
        }
    ]
}
