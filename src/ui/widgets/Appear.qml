import QtQuick
import Tallyn

// A staggered entrance, played once when first placed: after `delay` the
// child fades in, slides from `offset` to its place and grows from
// `startScale`, over `duration` with an ease-out cubic curve. With reduced
// motion it shows at once.
Item {
    id: root

    default property alias content: holder.data
    property int delay: 0
    property int duration: 520
    property point offset: Qt.point(0, 18)
    property real startScale: 0.98

    // The controller's linear run over delay + duration, and the eased
    // progress of the entrance within it.
    property real run: 0
    readonly property real progress: Widgets.appearProgress(run, delay, duration)

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        objectName: "appearHolder"
        anchors.fill: parent
        opacity: root.progress
        scale: root.startScale + (1 - root.startScale) * root.progress
        transform: Translate {
            x: root.offset.x * (1 - root.progress)
            y: root.offset.y * (1 - root.progress)
        }
    }

    NumberAnimation {
        id: entrance
        target: root
        property: "run"
        from: 0
        to: 1
        duration: root.delay + root.duration
    }

    Component.onCompleted: {
        if (Theme.reduceMotion)
            run = 1
        else
            entrance.start()
    }
}
