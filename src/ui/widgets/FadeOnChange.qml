import QtQuick
import Tallyn

// Fades its child in over 240 ms, rising from 1.2 % of its height, whenever
// `key` takes a new value; the first value shows at once. Nothing with
// reduced motion.
Item {
    id: root

    default property alias content: holder.data
    property int key

    Item {
        id: holder
        objectName: "fadeHolder"
        anchors.fill: parent
        transform: Translate { id: shift }
    }

    ParallelAnimation {
        id: fade
        // The standard ease-out curve.
        NumberAnimation { target: holder; property: "opacity"; from: 0; to: 1; duration: 240; easing.type: Easing.BezierSpline; easing.bezierCurve: [0.25, 0.1, 0.25, 1, 1, 1] }
        NumberAnimation { target: shift; property: "y"; from: root.height * 0.012; to: 0; duration: 240; easing.type: Easing.OutCubic }
    }

    onKeyChanged: {
        if (Theme.reduceMotion)
            return
        fade.stop()
        fade.start()
    }
}
