import QtQuick
import Tallyn

// The look of a toast: a dark card with the kind's icon in a tinted circle,
// the message (up to three lines) and, with an action, one text button.
Item {
    id: card

    property string message
    property string kind: "info"
    property string icon
    property string actionLabel
    property bool hasAction: false
    signal actionClicked

    readonly property color accent: Toasts.accent(kind, Theme.current)

    implicitWidth: 520
    implicitHeight: row.implicitHeight + 20

    Accessible.role: Accessible.AlertMessage
    Accessible.name: message

    // The shadow: black at 22 %, blur 24, 8 pixels down.
    SoftShadow {
        anchors.fill: background
        radius: background.radius
        blur: 24
        offsetY: 8
        strength: 0.22
    }

    Rectangle {
        id: background
        anchors.fill: parent
        radius: 18
        color: Theme.scheme.inverseSurface
        border.width: 1
        border.color: Qt.rgba(card.accent.r, card.accent.g, card.accent.b, 0.35)
    }

    Row {
        id: row
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 0

        Rectangle {
            width: 32
            height: 32
            radius: 16
            anchors.verticalCenter: parent.verticalCenter
            color: Qt.rgba(card.accent.r, card.accent.g, card.accent.b, 0.20)

            AppIcon {
                anchors.centerIn: parent
                name: card.icon
                size: 18
                color: card.accent
            }
        }

        Item { width: 12; height: 1 }

        AppText {
            id: messageText
            objectName: "toastMessage"
            width: row.width - 32 - 12 - 4 - (button.visible ? button.width : 0)
            anchors.verticalCenter: parent.verticalCenter
            text: card.message
            font.family: "PlusJakartaSans"
            font.pixelSize: 14
            font.weight: 600
            lineFactor: 1.3
            color: Theme.scheme.onInverseSurface
            wrapMode: Text.Wrap
            maximumLineCount: 3
            elide: Text.ElideRight
        }

        Item { width: 4; height: 1 }

        Rectangle {
            id: button
            objectName: "toastAction"
            visible: card.hasAction
            anchors.verticalCenter: parent.verticalCenter
            width: label.implicitWidth + 24
            height: 40
            radius: 20
            color: buttonTap.pressed ? Qt.rgba(Theme.scheme.inversePrimary.r, Theme.scheme.inversePrimary.g, Theme.scheme.inversePrimary.b, 0.12) : "transparent"

            AppText {
                id: label
                objectName: "toastActionLabel"
                anchors.centerIn: parent
                text: card.actionLabel
                font.family: "PlusJakartaSans"
                font.pixelSize: 14
                font.weight: 800
                color: Theme.scheme.inversePrimary
            }

            TapHandler {
                id: buttonTap
                onTapped: card.actionClicked()
            }

            Accessible.role: Accessible.Button
            Accessible.name: card.actionLabel
        }
    }
}
