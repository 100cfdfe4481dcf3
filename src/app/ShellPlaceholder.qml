import QtQuick
import Tallyn

// Stands in for the main shell, which the gate shows while a user is signed
// in and the ledger has a wallet.
Rectangle {
    objectName: "shellPlaceholder"
    color: Theme.pageBackground

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 64, 480)
        spacing: 12

        TallynMark {
            anchors.horizontalCenter: parent.horizontalCenter
            size: 64
        }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "Signed in"
            textStyle: Theme.text.titleLarge
        }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "The main shell will show here."
            textStyle: Theme.text.bodyMedium
            color: Theme.scheme.onSurfaceVariant
            wrapMode: Text.Wrap
        }
    }
}
