import QtQuick
import Tallyn

// The mark of the keyboard's focus that every control wears, made only
// while it shows: a ring 2 pixels wide in `color` around its parent, the
// control, its outer edge `offset` pixels out from the control's edge (0
// runs it just inside the edge, for a control without a container of its own
// or one that fills its row; negative sets it further in), concentric with
// the control's corners of `radius`. The band inside the ring is filled with
// `fill` (transparent by default: what lies around the control shows there),
// so a ring declared before the control's own drawing lies beneath it.
// Controls give it a colour set off from what surrounds them, as their
// content is.
Loader {
    id: ring

    property bool shown: parent ? parent.activeFocus : false
    property color color: Theme.scheme.primary
    property color fill: "transparent"
    property real offset: Controls.focusRingOffset
    property real radius: 0

    anchors.fill: parent
    anchors.margins: -offset
    active: shown
    sourceComponent: Rectangle {
        objectName: "focusMark"
        radius: ring.radius > 0 ? Math.max(0, ring.radius + ring.offset) : 0
        color: ring.fill
        border.width: 2
        border.color: ring.color
    }
}
