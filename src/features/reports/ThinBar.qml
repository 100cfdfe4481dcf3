import QtQuick
import Tallyn

// A thin bar with round ends, left aligned, `fraction` of the width (at
// least 3 pixels when above 0), moving to a new width over 400 ms.
Item {
    id: bar

    property real fraction: 0
    property color color

    implicitHeight: 6

    Rectangle {
        objectName: "thinBarFill"
        width: Reports.thinBarWidth(bar.width, bar.fraction)
        height: parent.height
        radius: height / 2
        color: bar.color
        Behavior on width { NumberAnimation { duration: 400; easing.type: Easing.OutCubic } }
    }
}
