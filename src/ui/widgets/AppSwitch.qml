import QtQuick
import Tallyn

// An on/off switch. It shows `checked` and asks for the other value with
// `toggled`; the screen decides, so a refused change shows the value kept.
Item {
    id: root

    property bool checked: false
    property bool interactive: true
    signal toggled(bool value)

    implicitWidth: 52
    implicitHeight: 32
    opacity: enabled ? 1 : 0.38
    activeFocusOnTab: interactive

    Accessible.role: Accessible.CheckBox
    Accessible.checked: checked
    Accessible.onToggleAction: root.toggled(!root.checked)
    Keys.onSpacePressed: root.toggled(!root.checked)

    FocusRing {
        radius: root.height / 2
    }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: root.checked ? Theme.scheme.primary : Theme.scheme.surfaceContainerHighest
        border.width: root.checked ? 0 : 2
        border.color: Theme.scheme.outline
        Behavior on color { ColorAnimation { duration: 120 } }
    }

    Rectangle {
        id: thumb
        objectName: "switchThumb"
        property real size: tap.pressed ? 28 : root.checked ? 24 : 16
        width: size
        height: size
        radius: size / 2
        anchors.verticalCenter: parent.verticalCenter
        x: root.checked ? root.width - 4 - size : (root.height - size) / 2
        color: root.checked ? Theme.scheme.onPrimary : Theme.scheme.outline
        Behavior on x { NumberAnimation { duration: 120; easing.type: Easing.OutCubic } }
        Behavior on size { NumberAnimation { duration: 120 } }
    }

    TapHandler {
        id: tap
        enabled: root.interactive
        onTapped: root.toggled(!root.checked)
    }
}
