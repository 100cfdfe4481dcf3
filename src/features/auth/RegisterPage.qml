import QtQuick
import Tallyn

// The registration page, pushed from the sign-in page: name, e-mail,
// password and its confirmation; the new account is then either signed in
// or sent on to the e-mail verification. The logic is the
// RegisterController's.
AuthScaffold {
    id: page

    title: "Create your account"
    subtitle: "Your data is saved to your account and syncs across devices."
    showBack: true

    RegisterController {
        id: controller
        verifyPage: verifyPage
    }

    Component {
        id: verifyPage
        VerifyEmailPage {}
    }

    function submit() {
        controller.createAccount(nameField.text, emailField.text, passwordField.text, confirmationField.text)
    }

    function moveOn(field) {
        field.input.nextItemInFocusChain(true).forceActiveFocus(Qt.TabFocusReason)
    }

    Column {
        objectName: "registerForm"
        width: parent.width

        ErrorBanner {
            objectName: "errorBanner"
            width: parent.width
            visible: controller.error !== ""
            message: controller.error
        }
        AppTextField {
            id: nameField
            objectName: "nameField"
            width: parent.width
            label: "Full name"
            leadingIcon: "person_outline_rounded"
            errorText: controller.nameError
            onAccepted: page.moveOn(nameField)
        }
        Item {
            width: 1
            height: 14
        }
        AppTextField {
            id: emailField
            objectName: "emailField"
            width: parent.width
            label: "Email"
            leadingIcon: "mail_outline_rounded"
            errorText: controller.emailError
            inputMethodHints: Qt.ImhEmailCharactersOnly | Qt.ImhNoAutoUppercase | Qt.ImhNoPredictiveText
            onAccepted: page.moveOn(emailField)
        }
        Item {
            width: 1
            height: 14
        }
        PasswordField {
            id: passwordField
            objectName: "passwordField"
            width: parent.width
            label: "Password (8+ characters)"
            errorText: controller.passwordError
            following: confirmationField
            onSubmitted: confirmationField.forceActiveFocus(Qt.TabFocusReason)
        }
        Item {
            width: 1
            height: 14
        }
        PasswordField {
            id: confirmationField
            objectName: "confirmationField"
            width: parent.width
            label: "Confirm password"
            errorText: controller.confirmationError
            onSubmitted: page.submit()
        }
        Item {
            width: 1
            height: 20
        }
        BusyButton {
            objectName: "createAccount"
            text: "Create account"
            busy: controller.busy
            onPressed: page.submit()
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
                text: "Already have an account?"
                color: Theme.scheme.onSurfaceVariant
            }
            AppButton {
                objectName: "signIn"
                anchors.verticalCenter: parent.verticalCenter
                style: "text"
                text: "Sign in"
                enabled: !controller.busy
                onClicked: controller.close()
            }
        }
    }
}
