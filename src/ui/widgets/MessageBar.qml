import QtQuick
import Tallyn

// A screen's plain message bar, floating at the bottom of the area it
// fills: the message, an optional action and, for a bar without timeout, a
// close button. `show(message, options)` with any of actionLabel, onAction,
// persistent (no timeout) and displayMs; the standard time is 4 s.
Item {
    id: root

    readonly property MessageBarHost host: barHost

    function show(message, options) {
        barHost.show(message, options)
    }
    function dismiss() {
        barHost.dismiss()
    }

    MessageBarHost {
        id: barHost
    }

    Rectangle {
        id: bar
        objectName: "messageBar"
        property real slide: 16
        width: Math.min(640, root.width - 32)
        height: Math.max(48, content.implicitHeight + 16)
        x: (root.width - width) / 2
        y: root.height - 16 - height + slide
        radius: 16
        color: Theme.scheme.inverseSurface
        visible: opacity > 0
        opacity: 0

        Accessible.role: Accessible.AlertMessage
        Accessible.name: barHost.message

        states: State {
            name: "shown"
            when: barHost.shown
            PropertyChanges { target: bar; opacity: 1; slide: 0 }
        }
        transitions: Transition {
            NumberAnimation { properties: "opacity,slide"; duration: 180; easing.type: Easing.OutCubic }
        }

        MouseArea {
            anchors.fill: parent
        }

        Row {
            id: content
            x: 16
            width: parent.width - 24
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4

            AppText {
                objectName: "messageText"
                width: content.width - (action.visible ? action.width + 4 : 0) - (closeButton.visible ? closeButton.width + 4 : 0)
                anchors.verticalCenter: parent.verticalCenter
                text: barHost.message
                textStyle: Theme.text.bodyMedium
                font.weight: 600
                color: Theme.scheme.onInverseSurface
                wrapMode: Text.Wrap
            }
            AppButton {
                id: action
                objectName: "messageAction"
                visible: barHost.hasAction
                anchors.verticalCenter: parent.verticalCenter
                style: "text"
                text: barHost.actionLabel
                tint: Theme.scheme.inversePrimary
                onClicked: barHost.triggerAction()
            }
            IconButton {
                id: closeButton
                objectName: "messageClose"
                visible: barHost.persistent
                anchors.verticalCenter: parent.verticalCenter
                icon: "close_rounded"
                tooltip: "Dismiss"
                iconColor: Theme.scheme.onInverseSurface
                onClicked: barHost.dismiss()
            }
        }
    }
}
