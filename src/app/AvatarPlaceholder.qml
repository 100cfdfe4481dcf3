import QtQuick
import Tallyn

// The user's circle where the shell and the settings show the account: the
// initial of the display name ("?" without one) on the theme's primary
// colour. It stands in for the profile picture until the program has one.
Item {
    id: root

    property AuthStore session: null
    property real radius: 20

    implicitWidth: 2 * radius
    implicitHeight: 2 * radius

    AvatarInitial {
        id: initial
        session: root.session
    }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Theme.scheme.primary
    }

    AppText {
        objectName: "avatarInitial"
        anchors.centerIn: parent
        text: initial.text
        textStyle: Theme.text.titleMedium
        lineFactor: 1
        font.pixelSize: Math.round(root.radius * 0.8)
        font.weight: 800
        color: Theme.scheme.onPrimary
    }
}
