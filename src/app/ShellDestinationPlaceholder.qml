import QtQuick
import Tallyn

// Stands in for a destination's page until the program has that page: its
// icon and name in the middle of the page area.
Item {
    id: root

    property string title
    property string icon

    Column {
        anchors.centerIn: parent
        spacing: 12

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: root.icon
            size: 48
            color: Theme.scheme.onSurfaceVariant
        }
        AppText {
            objectName: "placeholderTitle"
            anchors.horizontalCenter: parent.horizontalCenter
            text: root.title
            textStyle: Theme.text.titleLarge
        }
    }
}
