import QtQuick
import Tallyn

// The sign-in page, which a signed-out user sees in the navigator's first
// route: e-mail and password, the biometric sign-in when it is set up and the
// device can do it, the password reset and the registration. The logic is
// the LoginController's; the page binds to it and forwards the presses.
AuthScaffold {
    id: page

    title: "Welcome back"
    subtitle: "Sign in to see your money, synced everywhere."

    LoginController {
        id: controller
        registerPage: registerPage
        forgotPasswordPage: forgotPasswordPage
        verifyPage: verifyPage
    }

    Component {
        id: registerPage
        RegisterPage {}
    }
    Component {
        id: forgotPasswordPage
        ForgotPasswordPage {}
    }
    Component {
        id: verifyPage
        VerifyEmailPage {}
    }

    function submit() {
        controller.signIn(emailField.text, passwordField.text)
    }

    Column {
        objectName: "loginForm"
        width: parent.width

        InfoBanner {
            objectName: "sessionNotice"
            width: parent.width
            visible: controller.sessionNotice
            message: "Your session ended. Please sign in again."
        }
        Item {
            width: 1
            height: 14
            visible: controller.sessionNotice
        }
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
            onAccepted: input.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
        }
        Item {
            width: 1
            height: 14
        }
        PasswordField {
            id: passwordField
            objectName: "passwordField"
            width: parent.width
            label: "Password"
            errorText: controller.passwordError
            onSubmitted: page.submit()
        }
        AppButton {
            objectName: "forgotPassword"
            anchors.right: parent.right
            style: "text"
            text: "Forgot password?"
            enabled: !controller.busy
            onClicked: controller.openForgotPassword(emailField.text)
        }
        Item {
            width: 1
            height: 8
        }
        BusyButton {
            objectName: "signIn"
            text: "Sign in"
            busy: controller.busy
            onPressed: page.submit()
        }
        Item {
            width: 1
            height: 12
            visible: biometricButton.visible
        }
        AppButton {
            id: biometricButton
            objectName: "biometricSignIn"
            width: parent.width
            height: 52
            visible: controller.biometricOffered
            style: "outlined"
            icon: "fingerprint_rounded"
            text: "Sign in with biometrics"
            enabled: !controller.busy
            onClicked: controller.signInWithBiometrics()
        }
        Item {
            width: 1
            height: 12
        }
        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 2

            AppText {
                anchors.verticalCenter: parent.verticalCenter
                text: "New to Tallyn?"
                color: Theme.scheme.onSurfaceVariant
            }
            AppButton {
                objectName: "createAccount"
                anchors.verticalCenter: parent.verticalCenter
                style: "text"
                text: "Create account"
                enabled: !controller.busy
                onClicked: controller.openRegister()
            }
        }
    }
}
