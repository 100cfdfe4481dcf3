import QtQuick
import Tallyn

// Plays once when first shown: fades in while rising 12 pixels into place
// over 420 ms with an ease-out cubic curve. Always animates.
Item {
    id: root

    default property alias content: holder.data
    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    // The linear run of the entrance and its eased progress, which ends
    // exactly opaque (see Widgets.appearProgress).
    property real run: 0
    readonly property real progress: Widgets.appearProgress(run, 0, 420)

    Item {
        id: holder
        anchors.fill: parent
        opacity: root.progress
        transform: Translate { y: 12 * (1 - root.progress) }
    }

    NumberAnimation {
        running: true
        target: root
        property: "run"
        from: 0
        to: 1
        duration: 420
    }
}
