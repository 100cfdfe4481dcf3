import QtQuick
import Tallyn

// The password reset page, pushed from the sign-in page with the e-mail
// field's text as `initialEmail`: the e-mail step asks for a reset code, the
// reset step sets a new password with it, and the confirmation leads back to
// the sign-in page. The logic is the ForgotPasswordController's.
AuthScaffold {
    id: page

    property string initialEmail

    title: controller.title
    subtitle: controller.subtitle
    showBack: true

    ForgotPasswordController {
        id: controller
        initialEmail: page.initialEmail
    }

    // The view of the moment; the others take no room.
    Column {
        width: parent.width

        Column {
            objectName: "emailStep"
            width: parent.width
            visible: controller.view === ForgotPasswordController.EmailStep

            ErrorBanner {
                objectName: "errorBanner"
                width: parent.width
                visible: controller.error !== ""
                message: controller.error
            }
            AppTextField {
                id: emailField
                objectName: "emailField"
                width: parent.width
                label: "Email"
                leadingIcon: "mail_outline_rounded"
                errorText: controller.emailError
                inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
                text: controller.email
                onTextChanged: controller.email = text
                onAccepted: controller.sendCode()
            }
            Item {
                width: 1
                height: 20
            }
            BusyButton {
                objectName: "sendCode"
                text: "Send reset code"
                busy: controller.busy
                onPressed: controller.sendCode()
            }
        }

        Column {
            objectName: "resetStep"
            width: parent.width
            visible: controller.view === ForgotPasswordController.ResetStep

            InfoBanner {
                objectName: "developmentBanner"
                width: parent.width
                visible: controller.developmentText !== ""
                message: controller.developmentText
            }
            Item {
                width: 1
                height: 14
                visible: controller.developmentText !== ""
            }
            ErrorBanner {
                objectName: "errorBanner"
                width: parent.width
                visible: controller.error !== ""
                message: controller.error
            }
            AppTextField {
                id: codeField
                objectName: "codeField"
                width: parent.width
                label: "Reset code"
                leadingIcon: "pin_outlined"
                errorText: controller.codeError
                inputMethodHints: Qt.ImhPreferUppercase | Qt.ImhNoPredictiveText
                text: controller.resetCode
                onTextChanged: controller.resetCode = text
                onAccepted: input.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
            }
            Item {
                width: 1
                height: 14
            }
            PasswordField {
                id: newPasswordField
                objectName: "newPasswordField"
                width: parent.width
                label: "New password (8+ characters)"
                errorText: controller.passwordError
                onSubmitted: controller.reset(newPasswordField.text)
            }
            Item {
                width: 1
                height: 20
            }
            BusyButton {
                objectName: "updatePassword"
                text: "Update password"
                busy: controller.busy
                onPressed: controller.reset(newPasswordField.text)
            }
            Item {
                width: 1
                height: 8
            }
            AppButton {
                objectName: "useDifferentEmail"
                anchors.horizontalCenter: parent.horizontalCenter
                style: "text"
                text: "Use a different email"
                enabled: !controller.busy
                onClicked: controller.useDifferentEmail()
            }
        }

        Column {
            objectName: "doneView"
            width: parent.width
            visible: controller.view === ForgotPasswordController.Done

            InfoBanner {
                objectName: "signedOutEverywhere"
                width: parent.width
                message: "For your security, you were signed out of all devices."
            }
            Item {
                width: 1
                height: 20
            }
            AppButton {
                objectName: "backToSignIn"
                width: parent.width
                height: 52
                style: "filled"
                text: "Back to sign in"
                labelStyle: Theme.text.titleMedium
                onClicked: controller.backToSignIn()
            }
        }
    }
}
