import QtQuick
import Tallyn

// A form's information: the message beside an information icon in a box
// with rounded corners (12) tinted with the primary colour at 10 %, without
// a border. Long messages wrap.
Item {
    id: root

    property string message
    readonly property color tint: Theme.scheme.primary

    implicitWidth: 320
    implicitHeight: box.height

    Accessible.role: Accessible.StaticText
    Accessible.name: message

    Rectangle {
        id: box
        objectName: "bannerBox"
        width: parent.width
        height: row.implicitHeight + 24
        radius: 12
        color: Qt.rgba(root.tint.r, root.tint.g, root.tint.b, 0.10)
        border.width: 0

        Row {
            id: row
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 10

            AppIcon {
                objectName: "bannerIcon"
                name: "info_outline_rounded"
                size: 20
                color: root.tint
            }
            AppText {
                objectName: "bannerMessage"
                width: parent.width - 30
                anchors.verticalCenter: parent.verticalCenter
                text: root.message
                wrapMode: Text.Wrap
            }
        }
    }
}
