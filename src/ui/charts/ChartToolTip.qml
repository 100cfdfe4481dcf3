import QtQuick
import Tallyn

// A chart's tooltip: the project's tooltip centred above the area that the
// chart's hit test found (in the parent's coordinates).
AppToolTip {
    property rect area
    property bool shown: false

    delay: 0
    visible: shown && text.length > 0
    x: area.x + area.width / 2 - width / 2
    y: area.y - height - 6
}
