import QtQuick
import Tallyn

// Stands in for the sign-in page, which the gate shows while no one is
// signed in.
Rectangle {
    objectName: "signedOutPlaceholder"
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
            text: "Signed out"
            textStyle: Theme.text.titleLarge
        }
        AppText {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: "The sign-in page will show here."
            textStyle: Theme.text.bodyMedium
            color: Theme.scheme.onSurfaceVariant
            wrapMode: Text.Wrap
        }
    }
}
