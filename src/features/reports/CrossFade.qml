import QtQuick
import Tallyn

// One instance of `delegate` per value of `key`: when the key changes, the
// instance of the old key fades out while one of the new key fades in, over
// 220 ms, and then goes. Each instance is given its key (`key`), so while it
// fades it keeps showing what belongs to its own. The height follows the
// instance of the current key. Only a different key fades.
Item {
    id: root

    property var key
    property Component delegate
    readonly property Item shown: slots.shown
    readonly property bool fading: fade.running

    implicitHeight: slots.shown ? slots.shown.implicitHeight : 0

    QtObject {
        id: slots
        property Item shown: null
        property Item leaving: null
        property bool ready: false
    }

    function swap(animate) {
        fade.stop()
        if (slots.leaving)
            slots.leaving.destroy()
        slots.leaving = animate ? slots.shown : null
        if (!animate && slots.shown)
            slots.shown.destroy()
        if (slots.leaving)
            slots.leaving.enabled = false
        slots.shown = delegate.createObject(root, {
            key: root.key,
            width: Qt.binding(() => root.width),
            opacity: animate ? 0 : 1
        })
        if (animate)
            fade.start()
    }

    // A key notified again with its value unchanged (new data, a toggle
    // inside the instance) keeps the instance shown.
    onKeyChanged: if (slots.ready && (slots.shown === null || slots.shown.key !== key)) swap(slots.shown !== null)
    onDelegateChanged: if (slots.ready) swap(false)
    Component.onCompleted: {
        slots.ready = true
        swap(false)
    }

    ParallelAnimation {
        id: fade
        NumberAnimation { target: slots.shown; property: "opacity"; from: 0; to: 1; duration: 220 }
        NumberAnimation { target: slots.leaving; property: "opacity"; from: 1; to: 0; duration: 220 }
        onFinished: {
            if (slots.leaving)
                slots.leaving.destroy()
            slots.leaving = null
        }
    }
}
