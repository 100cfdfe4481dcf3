import QtQuick
import Tallyn

// The add button: a 52-pixel circle in the hero gradient with a gold ring
// and a white plus, shrinking to 0.9 while pressed.
Item {
    id: root

    signal tapped

    implicitWidth: 52
    implicitHeight: 52
    activeFocusOnTab: enabled
    opacity: enabled ? 1 : 0.5

    Accessible.role: Accessible.Button
    Accessible.name: "Add transaction"
    Accessible.onPressAction: if (root.enabled) root.tapped()
    Keys.onSpacePressed: root.tapped()
    Keys.onReturnPressed: root.tapped()

    FocusRing {
        radius: root.width / 2
    }

    Pressable {
        anchors.fill: parent
        pressedScale: 0.9

        Item {
            width: root.width
            height: root.height

            SoftShadow {
                anchors.fill: parent
                radius: width / 2
                blur: 12
                offsetY: 4
                strength: 0.3
            }
            GradientFill {
                anchors.fill: parent
                radius: width / 2
                start: Theme.finance.heroStart
                end: Theme.finance.heroEnd
            }
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: "transparent"
                border.width: 2.5
                border.color: Theme.finance.gold
            }
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: "white"
                opacity: tap.pressed ? 0.14 : hover.hovered ? 0.08 : 0
            }
            AppIcon {
                anchors.centerIn: parent
                name: "add_rounded"
                size: 28
                color: "white"
            }
        }
    }

    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        id: tap
        onTapped: root.tapped()
    }
    AppToolTip {
        text: "Add transaction"
        hovered: hover.hovered
        pressed: tap.pressed
    }
}
