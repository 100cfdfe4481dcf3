import QtQuick

// Where the pointer rests on a chart or a finger presses it, for tooltips;
// (-1, -1) while neither does. Taps are left to the chart's own handler.
Item {
    readonly property point position: press.pressed ? press.point.position
        : hover.hovered ? hover.point.position : Qt.point(-1, -1)

    HoverHandler { id: hover }
    TapHandler {
        id: press
        gesturePolicy: TapHandler.WithinBounds
        grabPermissions: PointerHandler.ApprovesTakeOverByAnything
    }
}
