import QtQuick
import Tallyn

// "Turn on biometric sign-in": the password, checked by signing in again and
// then kept in the secure store. Answers true once it is on, false from
// "Cancel".
DialogFrame {
    id: dialog

    title: "Turn on biometric sign-in"
    maxWidth: 408
    dismissible: !form.busy
    onActiveFocusChanged: if (activeFocus) passwordField.forceActiveFocus()

    BiometricDialogController {
        id: form
        dialog: dialog
    }

    ErrorBanner {
        objectName: "biometricBanner"
        width: parent.width
        visible: form.error !== ""
        message: form.error
    }
    PasswordField {
        id: passwordField
        objectName: "biometricPassword"
        width: parent.width
        label: "Your password"
        onSubmitted: form.submit(passwordField.text)
    }
    AppText {
        width: parent.width
        text: "Your password is kept in this device\u2019s secure keychain, and only released after your fingerprint or face."
        textStyle: Theme.text.bodySmall
        color: Theme.scheme.onSurfaceVariant
        wrapMode: Text.Wrap
    }

    actions: [
        AppButton {
            objectName: "biometricCancel"
            style: "text"
            text: "Cancel"
            enabled: !form.busy
            onClicked: dialog.close(false)
        },
        AppButton {
            objectName: "biometricTurnOn"
            style: "filled"
            text: "Turn on"
            enabled: !form.busy
            onClicked: form.submit(passwordField.text)
        }
    ]
}
