import QtQuick
import Tallyn

// A status in a pill: an icon and a text in one colour on a fully rounded
// background of that colour at 12 % opacity. The compact form is the small
// one used inside captions.
Item {
    id: pill

    property string text
    property string icon
    property color color: Theme.scheme.primary
    property bool compact: false

    implicitWidth: row.implicitWidth + (compact ? 12 : 16)
    implicitHeight: compact ? 20 : 26

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: pill.color
        opacity: 0.12
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: pill.compact ? 3 : 4

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: pill.icon
            size: pill.compact ? 12 : 15
            color: pill.color
        }
        AppText {
            objectName: "pillText"
            anchors.verticalCenter: parent.verticalCenter
            text: pill.text
            textStyle: pill.compact ? Theme.text.labelSmall : Theme.text.labelMedium
            lineFactor: 1
            color: pill.color
        }
    }
}
