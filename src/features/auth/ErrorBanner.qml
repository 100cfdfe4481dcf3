import QtQuick
import Tallyn

// A form's error: the message beside an error icon in a box with rounded
// corners (12), tinted with the expense colour at 10 % and bordered with it
// at 35 %; 14 pixels of gap below. Long messages wrap.
Item {
    id: root

    property string message
    readonly property color tint: Theme.finance.expense

    implicitWidth: 320
    implicitHeight: box.height + 14

    Accessible.role: Accessible.AlertMessage
    Accessible.name: message

    Rectangle {
        id: box
        objectName: "bannerBox"
        width: parent.width
        height: row.implicitHeight + 24
        radius: 12
        color: Qt.rgba(root.tint.r, root.tint.g, root.tint.b, 0.10)
        border.width: 1
        border.color: Qt.rgba(root.tint.r, root.tint.g, root.tint.b, 0.35)

        Row {
            id: row
            x: 12
            y: 12
            width: parent.width - 24
            spacing: 10

            AppIcon {
                objectName: "bannerIcon"
                name: "error_outline_rounded"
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
