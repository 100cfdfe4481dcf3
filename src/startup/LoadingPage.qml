import QtQuick
import Tallyn

// A plain page with a progress ring in its centre, while the session loads.
// The session comes from the keyring, which may be asking the user to unlock
// it in a dialog of its own: while it is read, the page says so.
Rectangle {
    objectName: "loadingPage"
    color: Theme.pageBackground

    // The session is being read from the keyring.
    property bool waitingForKeyring: false

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 64, 480)
        spacing: 20

        BusySpinner {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 36
            height: 36
            strokeWidth: 3.5
        }

        Column {
            objectName: "keyringWait"
            width: parent.width
            visible: waitingForKeyring
            spacing: 8

            AppText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "Waiting for the keyring…"
                textStyle: Theme.text.titleLarge
                wrapMode: Text.Wrap
            }
            AppText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "Tallyn reads your stored sign-in from it. Unlock the keyring in its dialog, or cancel the dialog to sign in again."
                color: Theme.scheme.onSurfaceVariant
                wrapMode: Text.Wrap
            }
        }
    }
}
