import QtQuick
import Tallyn

// A choice of the add menu: a box with corners rounded 18 on `fill`, holding
// its content, with the controls' state layer; a tap or Enter emits `chosen`.
Item {
    id: tile

    default property alias content: holder.data
    property color fill
    signal chosen

    activeFocusOnTab: enabled
    opacity: enabled ? 1 : 0.5

    Accessible.role: Accessible.Button
    Keys.onSpacePressed: tile.chosen()
    Keys.onReturnPressed: tile.chosen()

    Rectangle {
        anchors.fill: parent
        radius: 18
        color: tile.fill
    }
    Rectangle {
        anchors.fill: parent
        radius: 18
        color: Theme.scheme.onSurface
        opacity: tap.pressed ? 0.10 : hover.hovered ? 0.05 : 0
    }
    FocusRing {
        radius: 18
    }
    Item {
        id: holder
        anchors.fill: parent
    }

    HoverHandler {
        id: hover
        enabled: tile.enabled
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        id: tap
        enabled: tile.enabled
        onTapped: tile.chosen()
    }
}
