import QtQuick
import QtQuick.Shapes
import Tallyn

// An indeterminate progress ring: three quarters of a circle turning once a
// second.
Item {
    id: root

    property color color: Theme.scheme.primary
    property real strokeWidth: 2.5

    implicitWidth: 22
    implicitHeight: 22

    Shape {
        id: ring
        anchors.fill: parent

        NumberAnimation on rotation {
            from: 0
            to: 360
            duration: 1000
            loops: Animation.Infinite
            running: root.visible
        }

        ShapePath {
            strokeColor: root.color
            strokeWidth: root.strokeWidth
            fillColor: "transparent"
            capStyle: ShapePath.RoundCap
            PathAngleArc {
                centerX: root.width / 2
                centerY: root.height / 2
                radiusX: root.width / 2 - root.strokeWidth
                radiusY: root.height / 2 - root.strokeWidth
                startAngle: -90
                sweepAngle: 270
            }
        }
    }
}
