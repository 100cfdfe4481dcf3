import QtQuick
import Tallyn

// A destination tile of the side rail: the icon over the label. Selected it
// is filled with the hero gradient and a gold bar grows under the label;
// hovered (and not pressed) it rises by 2 pixels. Every change eases in,
// at once when the desktop asks for reduced motion.
Item {
    id: root

    property string icon
    property string selectedIcon: icon
    property string label
    property bool selected: false
    signal tapped

    readonly property bool hovered: hover.hovered
    readonly property bool raised: hover.hovered && !tap.pressed
    readonly property color contentColor: selected ? "white"
        : Qt.rgba(Theme.scheme.onSurface.r, Theme.scheme.onSurface.g, Theme.scheme.onSurface.b, 0.78)
    readonly property int easeDuration: Theme.reduceMotion ? 0 : 140
    readonly property int barDuration: Theme.reduceMotion ? 0 : 220

    implicitWidth: 84
    implicitHeight: 70
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.selected: selected
    Accessible.onPressAction: root.tapped()
    Keys.onSpacePressed: root.tapped()
    Keys.onReturnPressed: root.tapped()

    Item {
        id: tile
        objectName: "railTile"
        width: parent.width
        height: parent.height
        y: root.raised ? -2 : 0
        Behavior on y { NumberAnimation { duration: root.easeDuration; easing.type: Easing.OutCubic } }

        SoftShadow {
            anchors.fill: parent
            radius: 18
            blur: root.selected ? 14 : root.raised ? 12 : 5
            offsetY: root.selected ? 6 : root.raised ? 5 : 2
            strength: root.selected ? 0.32 : root.raised ? 0.12 : 0.05
            Behavior on strength { NumberAnimation { duration: root.easeDuration; easing.type: Easing.OutCubic } }
        }
        Rectangle {
            anchors.fill: parent
            radius: 18
            visible: !root.selected
            color: Theme.scheme.surface
            opacity: root.hovered ? 1 : 0.9
            Behavior on opacity { NumberAnimation { duration: root.easeDuration; easing.type: Easing.OutCubic } }
        }
        GradientFill {
            anchors.fill: parent
            radius: 18
            visible: root.selected
            start: Theme.finance.heroStart
            end: Theme.finance.heroEnd
        }
        Rectangle {
            anchors.fill: parent
            radius: 18
            color: "transparent"
            border.width: 1
            border.color: root.selected ? Qt.rgba(1, 1, 1, 0.10) : Theme.finance.border
        }
        FocusRing {
            shown: root.activeFocus
            offset: 3
            radius: 18
        }

        Column {
            anchors.centerIn: parent
            spacing: 4

            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: root.selected ? root.selectedIcon : root.icon
                size: 24
                color: root.contentColor
                Behavior on color { ColorAnimation { duration: root.easeDuration; easing.type: Easing.OutCubic } }
            }
            Text {
                objectName: "railLabel"
                anchors.horizontalCenter: parent.horizontalCenter
                textFormat: Text.PlainText
                text: root.label
                color: root.contentColor
                font.family: Theme.text.labelSmall.family
                font.pointSize: Controls.pointSizeOf(11.5)
                font.weight: root.selected ? 800 : 600
                Behavior on color { ColorAnimation { duration: root.easeDuration; easing.type: Easing.OutCubic } }
            }
            Rectangle {
                objectName: "railGoldBar"
                anchors.horizontalCenter: parent.horizontalCenter
                width: root.selected ? 14 : 0
                height: 3
                radius: 2
                color: Theme.finance.gold
                Behavior on width { NumberAnimation { duration: root.barDuration; easing.type: Easing.OutCubic } }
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
}
