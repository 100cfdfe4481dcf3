import QtQuick
import Tallyn

// The confirmation before a wallet is deleted with everything in it: closes
// with true for "Delete", false for "Cancel" and without a result when
// dismissed.
DialogFrame {
    id: dialog

    property string text

    AppText {
        objectName: "deleteWalletText"
        width: parent.width
        text: dialog.text
        textStyle: Theme.text.bodyMedium
        color: Theme.scheme.onSurfaceVariant
        wrapMode: Text.Wrap
    }

    actions: [
        AppButton {
            objectName: "deleteWallet-cancel"
            style: "text"
            text: "Cancel"
            onClicked: dialog.close(false)
        },
        AppButton {
            objectName: "deleteWallet-confirm"
            style: "filled"
            text: "Delete"
            tint: Theme.finance.expense
            onClicked: dialog.close(true)
        }
    ]
}
