import QtQuick
import Tallyn

// A tiny trend line in its caller's box: `values` oldest first, `color` for
// line, fill and dot, and a `delay` before it starts drawing. With fewer than
// two values it shows nothing and takes no room. The end dot's halo may reach
// out of the box.
Item {
    id: sparkline

    property alias values: painter.values
    property alias color: painter.color
    property alias delay: painter.delay
    readonly property alias drawProgress: painter.drawProgress

    visible: painter.drawable

    SparklineItem {
        id: painter
        anchors.fill: parent
        anchors.margins: -bleed
        bleed: 8
        reduceMotion: Theme.reduceMotion
    }
}
