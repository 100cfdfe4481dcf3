import QtQuick
import Tallyn

// Shown while a signed-in account has no wallet yet: the first sync pulls
// the account's wallets or creates the first one, and the gate then shows
// the shell. While it runs: a progress ring and "Setting up your account…".
// After it failed: the error, "Try again" and "Sign out" (which signs out
// even with changes that never reached the server).
Rectangle {
    id: page

    objectName: "settingUp"

    required property AppServices services

    color: Theme.pageBackground

    SettingUpModel {
        id: model
        services: page.services
    }

    // The keyboard goes to "Try again" each time the sync fails.
    readonly property bool failed: model.failed
    onFailedChanged: {
        if (failed)
            retryButton.forceActiveFocus()
    }

    Item {
        anchors.fill: parent
        anchors.margins: 32

        Column {
            objectName: "settingUpProgress"
            anchors.centerIn: parent
            width: parent.width
            visible: !model.failed
            spacing: 20

            BusySpinner {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 36
                height: 36
                strokeWidth: 3.5
            }
            AppText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "Setting up your account…"
                textStyle: Theme.text.titleLarge
                wrapMode: Text.Wrap
            }
        }

        Column {
            objectName: "settingUpFailed"
            anchors.centerIn: parent
            width: Math.min(parent.width, 480)
            visible: model.failed
            spacing: 12

            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "cloud_off"
                size: 48
                color: Theme.scheme.onSurfaceVariant
            }
            AppText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "Can’t reach the server"
                textStyle: Theme.text.titleLarge
                wrapMode: Text.Wrap
            }
            AppText {
                objectName: "settingUpError"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: model.lastError
                textStyle: Theme.text.bodyMedium
                wrapMode: Text.Wrap
            }
            Item {
                width: parent.width
                height: 8
            }
            AppButton {
                id: retryButton
                objectName: "retryButton"
                anchors.horizontalCenter: parent.horizontalCenter
                text: "Try again"
                onClicked: model.retry()
            }
            AppButton {
                objectName: "signOutButton"
                anchors.horizontalCenter: parent.horizontalCenter
                style: "text"
                text: "Sign out"
                onClicked: model.signOut()
            }
        }
    }
}
