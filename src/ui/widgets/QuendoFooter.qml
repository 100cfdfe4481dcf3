import QtQuick
import Tallyn

// The maker's footer: its logo, then its notice and the version.
Column {
    spacing: 10

    QuendoLabsLogo {
        logoHeight: 24
        anchors.horizontalCenter: parent.horizontalCenter
    }

    AppText {
        anchors.horizontalCenter: parent.horizontalCenter
        textStyle: Theme.text.bodySmall
        color: Theme.scheme.onSurfaceVariant
        text: Widgets.footerText()
    }
}
