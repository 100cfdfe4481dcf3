import QtQuick
import Tallyn

// A thin bar at the foot of the toast layer that shows how far a running
// export has come, once it has taken 400 ms, until it ends.
Item {
    id: bar

    readonly property ExportProgress exports: Window.window ? Exports.progressOf(bar) : null

    anchors.left: parent ? parent.left : undefined
    anchors.right: parent ? parent.right : undefined
    anchors.bottom: parent ? parent.bottom : undefined
    height: 3
    visible: exports !== null && exports.busy

    Rectangle {
        anchors.fill: parent
        color: Theme.scheme.primary
        opacity: 0.2
    }

    Rectangle {
        objectName: "exportProgressFill"
        height: parent.height
        width: parent.width * (bar.exports ? bar.exports.progress : 0)
        color: Theme.scheme.primary

        Behavior on width {
            NumberAnimation { duration: 150 }
        }
    }
}
