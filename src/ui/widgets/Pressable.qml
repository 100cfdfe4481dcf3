import QtQuick
import Tallyn

// Shrinks to `pressedScale` while a pointer is down on it, without taking
// the press from what it holds; springs back in 110 ms. Still with reduced
// motion.
Item {
    id: root

    default property alias content: holder.data
    property real pressedScale: 0.96
    readonly property bool pressed: pointer.active

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        objectName: "pressHolder"
        anchors.fill: parent
        scale: root.pressed && !Theme.reduceMotion ? root.pressedScale : 1
        Behavior on scale {
            NumberAnimation { duration: 110; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.25, 0.1, 0.25, 1, 1, 1] }
        }
    }

    PointHandler {
        id: pointer
    }
}
