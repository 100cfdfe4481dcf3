import QtQuick
import Tallyn

// One quick action: a bordered tile with the icon on a tinted circle and the
// label under it; shrinks a little while pressed.
Pressable {
    id: action

    property string icon
    property string label
    property color tint: Theme.scheme.primary
    signal tapped

    // The tile's own width, from what it shows: the layout gives it its
    // share of the row, and the ring around it must not count towards it.
    implicitWidth: content.implicitWidth + 24
    implicitHeight: 84
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: label
    Keys.onSpacePressed: tapped()
    Keys.onReturnPressed: tapped()

    FocusRing {
        radius: 16
    }

    Rectangle {
        width: action.width
        height: action.height
        radius: 16
        color: Theme.scheme.surface
        border.width: 1
        border.color: Theme.finance.border

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: action.tint
            opacity: tap.pressed ? 0.12 : hover.hovered ? 0.05 : 0
        }
        Column {
            id: content
            anchors.centerIn: parent
            spacing: 6
            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 36
                height: 36
                radius: 18
                color: Qt.rgba(action.tint.r, action.tint.g, action.tint.b, 0.12)
                AppIcon {
                    anchors.centerIn: parent
                    name: action.icon
                    size: 20
                    color: action.tint
                }
            }
            AppText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: action.label
                textStyle: Theme.text.labelLarge
            }
        }
        HoverHandler {
            id: hover
            cursorShape: Qt.PointingHandCursor
        }
        TapHandler {
            id: tap
            onTapped: action.tapped()
        }
    }
}
