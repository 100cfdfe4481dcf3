import QtQuick
import QtQuick.Controls
import Tallyn

// A tooltip in the project's look: a small dark label above its item. It
// shows while the pointer rests on the item (`hovered`); a press (`pressed`)
// closes it until the pointer leaves, so that it never stays over the sheet
// or menu the press opened, which the item keeps "hovered" under until the
// pointer moves.
ToolTip {
    id: tip

    property bool hovered: false
    property bool pressed: false
    property bool closedByPress: false

    delay: 500
    padding: 8
    topPadding: 5
    bottomPadding: 5
    visible: hovered && !closedByPress && text !== ""

    onPressedChanged: if (pressed) closedByPress = true
    onHoveredChanged: if (!hovered) closedByPress = false

    contentItem: AppText {
        text: tip.text
        textStyle: Theme.text.bodySmall
        color: Theme.scheme.onInverseSurface
    }
    background: Rectangle {
        radius: 6
        color: Theme.scheme.inverseSurface
    }
}
