import QtQuick
import Tallyn

// A dialog, opened in the navigator's dialog layer (below the title bar): a
// card centred over the scrim with a title, its content and a row of
// actions at the bottom right. Escape or a tap on the scrim dismisses it
// without a result; `close(result)` closes it with one.
Item {
    id: dialog

    default property alias content: body.data
    property string title
    property real maxWidth: 560
    property alias actions: actionRow.data

    function close(result) {
        Navigator.close(result)
    }

    anchors.fill: parent
    focus: true
    Keys.onEscapePressed: Navigator.close()

    Rectangle {
        id: card
        objectName: "dialogCard"
        width: Math.min(dialog.maxWidth, dialog.width - 48)
        height: Math.min(column.implicitHeight + 48, dialog.height - 48)
        anchors.centerIn: parent
        radius: 28
        color: Theme.scheme.surface
        clip: true

        MouseArea {
            anchors.fill: parent
        }

        Column {
            id: column
            x: 24
            y: 24
            width: parent.width - 48
            spacing: 16

            AppText {
                objectName: "dialogTitle"
                width: parent.width
                visible: dialog.title !== ""
                text: dialog.title
                textStyle: Theme.text.headlineSmall
                wrapMode: Text.Wrap
            }

            Column {
                id: body
                width: parent.width
                spacing: 12
            }

            Row {
                id: actionRow
                anchors.right: parent.right
                spacing: 8
                visible: children.length > 0
            }
        }
    }
}
