import QtQuick
import Tallyn

// The e-mail verification page, pushed by the sign-in and registration
// pages: the 6-digit code sent to `email` (filled in when a development
// server echoes it as `devCode`), which signs the user in, and new codes
// after a cool-down. The logic is the VerifyEmailController's.
AuthScaffold {
    id: page

    property string email
    property string devCode

    title: "Check your email"
    subtitle: controller.subtitle
    showBack: true

    VerifyEmailController {
        id: controller
        email: page.email
        devCode: page.devCode
    }

    Column {
        objectName: "verifyForm"
        width: parent.width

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
        InfoBanner {
            objectName: "infoBanner"
            width: parent.width
            visible: controller.info !== ""
            message: controller.info
        }
        Item {
            width: 1
            height: 14
            visible: controller.info !== ""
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
            label: "Verification code"
            leadingIcon: "pin_outlined"
            errorText: controller.codeError
            digitsOnly: true
            maxLength: 6
            showCounter: false
            inputMethodHints: Qt.ImhDigitsOnly
            text: controller.code
            onTextChanged: controller.code = text
            onAccepted: controller.verify()
        }
        Item {
            width: 1
            height: 20
        }
        BusyButton {
            objectName: "verify"
            text: "Verify"
            busy: controller.busy
            onPressed: controller.verify()
        }
        Item {
            width: 1
            height: 8
        }
        AppButton {
            objectName: "resend"
            anchors.horizontalCenter: parent.horizontalCenter
            style: "text"
            text: controller.resendText
            enabled: controller.canResend
            onClicked: controller.resend()
        }
    }
}
