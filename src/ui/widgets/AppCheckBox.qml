import QtQuick
import Tallyn

// A check box with an optional label. It shows `checked` and asks for the
// other value with `toggled`.
Item {
    id: root

    property bool checked: false
    property string text
    property bool interactive: true
    signal toggled(bool value)

    implicitWidth: 40 + (text !== "" ? label.implicitWidth + 4 : 0)
    implicitHeight: 40
    opacity: enabled ? 1 : 0.38
    activeFocusOnTab: interactive

    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checked: checked
    Keys.onSpacePressed: root.toggled(!root.checked)

    Rectangle {
        x: 11
        anchors.verticalCenter: parent.verticalCenter
        width: 18
        height: 18
        radius: 3
        color: root.checked ? Theme.scheme.primary : "transparent"
        border.width: root.checked ? 0 : 2
        border.color: Theme.scheme.onSurfaceVariant

        // The focus mark, around the box.
        FocusRing {
            shown: root.activeFocus
            radius: 3
        }

        AppIcon {
            anchors.centerIn: parent
            visible: root.checked
            name: "check_rounded"
            size: 16
            color: Theme.scheme.onPrimary
        }
    }

    AppText {
        id: label
        x: 40
        anchors.verticalCenter: parent.verticalCenter
        visible: root.text !== ""
        text: root.text
        textStyle: Theme.text.bodyLarge
        lineFactor: 1
    }

    TapHandler {
        enabled: root.interactive
        onTapped: root.toggled(!root.checked)
    }
}
