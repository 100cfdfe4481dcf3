import QtQuick
import Tallyn

// A dialog, opened in the navigator's dialog layer (below the title bar): a
// card centred over the scrim with an optional icon above the title, its
// content and a row of actions at the bottom right. Content taller than the
// window allows scrolls between the title and the actions, and to a control
// that the keyboard's focus moves to. Escape or a tap on the scrim dismisses
// it without a result, unless `dismissible` is false (the dialog is busy);
// `close(result)` closes it with one.
Item {
    id: dialog

    default property alias content: body.data
    property string title
    property string icon
    property real iconSize: 24
    property color iconColor: Theme.scheme.secondary
    property real maxWidth: 560
    property bool dismissible: true
    property alias actions: actionRow.data
    readonly property alias flickable: flick

    readonly property real headHeight: head.visible ? head.height + 16 : 0
    readonly property real actionsHeight: actionRow.visible ? actionRow.height + 16 : 0

    function close(result) {
        Navigator.close(result)
    }

    anchors.fill: parent
    focus: true

    Rectangle {
        id: card
        objectName: "dialogCard"
        width: Math.min(dialog.maxWidth, dialog.width - 48)
        height: Math.min(48 + dialog.headHeight + body.implicitHeight + dialog.actionsHeight, dialog.height - 48)
        anchors.centerIn: parent
        radius: 28
        color: Theme.scheme.surface
        clip: true

        MouseArea {
            anchors.fill: parent
        }

        Column {
            id: head
            x: 24
            y: 24
            width: parent.width - 48
            spacing: 16
            visible: dialog.icon !== "" || dialog.title !== ""

            AppIcon {
                objectName: "dialogIcon"
                anchors.horizontalCenter: parent.horizontalCenter
                visible: dialog.icon !== ""
                name: dialog.icon
                size: dialog.iconSize
                color: dialog.iconColor
            }

            AppText {
                objectName: "dialogTitle"
                width: parent.width
                visible: dialog.title !== ""
                text: dialog.title
                textStyle: Theme.text.headlineSmall
                horizontalAlignment: dialog.icon !== "" ? Text.AlignHCenter : Text.AlignLeft
                wrapMode: Text.Wrap
            }
        }

        // It reaches beyond the content on every side by the room of a
        // focus mark, so that the mark of a control at an edge shows whole.
        Flickable {
            id: flick
            objectName: "dialogContent"
            readonly property real markRoom: Controls.focusRingOffset
            x: 24 - markRoom
            y: 24 + dialog.headHeight - markRoom
            width: parent.width - 48 + 2 * markRoom
            height: Math.max(0, card.height - 48 - dialog.headHeight - dialog.actionsHeight) + 2 * markRoom
            contentWidth: width
            contentHeight: body.implicitHeight + 2 * markRoom
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentHeight > height

            Column {
                id: body
                x: flick.markRoom
                y: flick.markRoom
                width: flick.width - 2 * flick.markRoom
                spacing: 12
            }
        }

        FocusReveal {
            view: flick
        }

        Row {
            id: actionRow
            anchors.right: parent.right
            anchors.rightMargin: 24
            y: card.height - 24 - height
            spacing: 8
            visible: children.length > 0
        }
    }
}
