import QtQuick
import Tallyn

// A receipt photo over the whole window, on black: a black title bar with
// a close control and "Receipt", and below it the photo fitted whole and
// centred. The wheel and a pinch zoom it, a double click zooms in or back
// out, and a drag pans it while zoomed; the photo never leaves the view.
// Opened by ReceiptPhotos.showViewer as a dialog, so Escape closes it too.
Rectangle {
    id: viewer

    property alias bytes: image.bytes

    anchors.fill: parent
    color: "black"
    focus: true

    Item {
        id: titleBar
        objectName: "receiptTitleBar"
        width: parent.width
        height: 64

        IconButton {
            objectName: "receiptClose"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            icon: "close_rounded"
            tooltip: "Close"
            iconColor: "white"
            onClicked: Navigator.close()
        }
        AppText {
            objectName: "receiptTitle"
            x: 72
            width: parent.width - x - 16
            anchors.verticalCenter: parent.verticalCenter
            text: "Receipt"
            textStyle: Theme.text.titleLarge
            lineFactor: 1
            color: "white"
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
        }
    }

    ReceiptImageView {
        id: image
        objectName: "receiptImage"
        anchors {
            top: titleBar.bottom
            left: parent.left
            right: parent.right
            bottom: parent.bottom
        }
        clip: true

        Accessible.role: Accessible.Graphic
        Accessible.name: "Receipt"

        MouseArea {
            anchors.fill: parent
            cursorShape: !image.zoomed ? Qt.ArrowCursor : pressed ? Qt.ClosedHandCursor : Qt.OpenHandCursor
            onWheel: (wheel) => image.wheelAt(wheel.angleDelta.y, wheel.x, wheel.y)
            onDoubleClicked: (mouse) => image.toggleAt(mouse.x, mouse.y)
            onPressed: (mouse) => image.beginPan(mouse.x, mouse.y)
            onPositionChanged: (mouse) => image.panTo(mouse.x, mouse.y)
        }
        PinchHandler {
            target: null
            onActiveChanged: if (active) image.beginPinch()
            onUpdated: image.pinchTo(activeScale, centroid.position.x, centroid.position.y)
        }
    }
}
