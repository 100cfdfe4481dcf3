import QtQuick
import Tallyn

// Asked when a sign-out finds changes the server has not received: true
// signs out anyway, false stays signed in.
DialogFrame {
    id: dialog

    title: "Unsynced changes"
    maxWidth: 440

    AppText {
        width: parent.width
        text: "Some changes could not reach the server (you may be offline). Signing out now will lose them."
        wrapMode: Text.Wrap
    }

    actions: [
        AppButton {
            objectName: "staySignedIn"
            style: "text"
            text: "Stay signed in"
            onClicked: dialog.close(false)
        },
        AppButton {
            objectName: "signOutAnyway"
            style: "filled"
            text: "Sign out anyway"
            tint: Theme.finance.expense
            onClicked: dialog.close(true)
        }
    ]
}
