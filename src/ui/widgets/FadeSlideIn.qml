import QtQuick

// Plays once when first shown: fades in while rising 12 pixels into place
// over 420 ms. Always animates.
Item {
    id: root

    default property alias content: holder.data
    implicitWidth: holder.childrenRect.width
    implicitHeight: holder.childrenRect.height

    Item {
        id: holder
        anchors.fill: parent
        opacity: 0
        transform: Translate { id: shift; y: 12 }
    }

    ParallelAnimation {
        running: true
        NumberAnimation { target: holder; property: "opacity"; from: 0; to: 1; duration: 420; easing.type: Easing.OutCubic }
        NumberAnimation { target: shift; property: "y"; from: 12; to: 0; duration: 420; easing.type: Easing.OutCubic }
    }
}
