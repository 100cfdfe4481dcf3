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

    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        objectName: "appearHolder"
        anchors.fill: parent
        opacity: 0
        scale: root.startScale
        transform: Translate { id: shift; x: root.offset.x; y: root.offset.y }
    }

    SequentialAnimation {
        id: entrance
        PauseAnimation { duration: root.delay }
        ParallelAnimation {
            NumberAnimation { target: holder; property: "opacity"; to: 1; duration: root.duration; easing.type: Easing.OutCubic }
            NumberAnimation { target: holder; property: "scale"; to: 1; duration: root.duration; easing.type: Easing.OutCubic }
            NumberAnimation { target: shift; property: "x"; to: 0; duration: root.duration; easing.type: Easing.OutCubic }
            NumberAnimation { target: shift; property: "y"; to: 0; duration: root.duration; easing.type: Easing.OutCubic }
        }
    }

    Component.onCompleted: {
        entrance.start()
        if (Theme.reduceMotion)
            entrance.complete()
    }
}
