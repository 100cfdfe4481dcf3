import QtQuick
import QtQuick.Controls
import Tallyn

// Where the user places a picked photo for the profile picture: on black,
// the photo under a round guide in the largest square that fits, moved by
// dragging, zoomed by a pinch, the wheel or the slider (1 to 6 times) and
// turned by "Rotate". "Use photo" closes the page answering the square as a
// 512 × 512 JPEG; the close button or Escape closes it answering nothing.
// Pushed by cropAvatar with the picked file's `bytes`.
Rectangle {
    id: page

    property alias bytes: crop.bytes
    readonly property alias crop: crop

    color: "black"
    focus: true

    Keys.onEscapePressed: if (!crop.saving) Navigator.close()

    Item {
        id: bar
        objectName: "cropTopBar"
        width: parent.width
        height: 64

        IconButton {
            id: cancel
            objectName: "cropCancel"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            icon: "close_rounded"
            tooltip: "Cancel"
            iconColor: "white"
            enabled: !crop.saving
            onClicked: Navigator.close()
        }
        AppText {
            objectName: "cropTitle"
            x: cancel.x + cancel.width + 16
            width: usePhoto.x - x - 8
            anchors.verticalCenter: parent.verticalCenter
            text: "Crop photo"
            textStyle: Theme.text.titleLarge
            lineFactor: 1
            color: "white"
            elide: Text.ElideRight
            Accessible.role: Accessible.Heading
        }
        BarTextButton {
            id: usePhoto
            objectName: "usePhoto"
            x: parent.width - width - 8
            anchors.verticalCenter: parent.verticalCenter
            text: "Use photo"
            enabled: crop.ready && !crop.saving
            busy: crop.saving
            onClicked: crop.usePhoto()
        }
    }

    AvatarCropView {
        id: crop
        objectName: "cropArea"
        anchors {
            top: bar.bottom
            left: parent.left
            right: parent.right
            bottom: controls.top
        }
        onCropped: (jpeg) => Navigator.close(jpeg)

        Accessible.role: Accessible.Graphic
        Accessible.name: "Photo to crop"

        HoverHandler {
            enabled: crop.ready
            cursorShape: drag.active ? Qt.ClosedHandCursor : Qt.OpenHandCursor
        }
        DragHandler {
            id: drag
            target: null
            enabled: crop.ready && !crop.saving
            maximumPointCount: 1
            // From where the press was, so the photo follows the pointer
            // exactly once the drag threshold is passed.
            onActiveChanged: if (active) crop.beginGesture(centroid.pressPosition.x, centroid.pressPosition.y)
            onCentroidChanged: if (active) crop.updateGesture(1, centroid.position.x, centroid.position.y)
        }
        PinchHandler {
            target: null
            enabled: crop.ready && !crop.saving
            onActiveChanged: if (active) crop.beginGesture(centroid.position.x, centroid.position.y)
            onActiveScaleChanged: if (active) crop.updateGesture(activeScale, centroid.position.x, centroid.position.y)
            onCentroidChanged: if (active) crop.updateGesture(activeScale, centroid.position.x, centroid.position.y)
        }
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.NoButton
            enabled: crop.ready && !crop.saving
            onWheel: (wheel) => crop.scroll(wheel.pixelDelta.y, wheel.angleDelta.y)
        }
    }

    BusySpinner {
        objectName: "cropLoading"
        anchors.centerIn: parent
        visible: !crop.ready && !crop.failed
        color: "white"
    }
    AppText {
        objectName: "cropFailed"
        anchors.centerIn: parent
        width: Math.min(implicitWidth, parent.width - 48)
        visible: crop.failed
        text: "That file could not be read as a picture."
        textStyle: Theme.text.bodyLarge
        color: "white"
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
    }

    Column {
        id: controls
        objectName: "cropControls"
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 16
        width: parent.width
        spacing: 4
        visible: crop.ready

        Row {
            anchors.horizontalCenter: parent.horizontalCenter
            spacing: 12

            IconButton {
                objectName: "cropRotate"
                anchors.verticalCenter: parent.verticalCenter
                icon: "rotate_right_rounded"
                tooltip: "Rotate"
                iconColor: "white"
                enabled: !crop.saving
                onClicked: crop.rotate()
            }
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "photo_size_select_small_rounded"
                size: 18
                color: "white"
                opacity: 0.7
            }
            ZoomSlider {
                id: zoom
                objectName: "cropZoom"
                anchors.verticalCenter: parent.verticalCenter
                width: Math.min(320, page.width - 160)
                from: crop.minZoom
                to: crop.maxZoom
                value: crop.zoom
                enabled: !crop.saving
                onMoved: crop.zoom = value
            }
            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "photo_size_select_large_rounded"
                size: 18
                color: "white"
                opacity: 0.7
            }
        }
        AppText {
            objectName: "cropHint"
            anchors.horizontalCenter: parent.horizontalCenter
            text: "Drag to move, pinch or use the slider to zoom"
            textStyle: Theme.text.bodySmall
            color: "white"
            opacity: 0.6
        }
    }

    // The top bar's text button in white on black; while busy a small ring
    // stands in for its words.
    component BarTextButton: Item {
        id: button

        property string text
        property bool busy: false
        signal clicked

        implicitWidth: label.implicitWidth + 24
        implicitHeight: 40
        activeFocusOnTab: true

        Accessible.role: Accessible.Button
        Accessible.name: text
        Accessible.onPressAction: if (button.enabled) button.clicked()
        Keys.onSpacePressed: button.clicked()
        Keys.onReturnPressed: button.clicked()

        Rectangle {
            anchors.fill: parent
            radius: height / 2
            color: "white"
            opacity: !button.enabled ? 0 : tap.pressed ? 0.16 : hover.hovered ? 0.10 : 0
        }
        FocusRing {
            color: "white"
            radius: button.height / 2
        }
        AppText {
            id: label
            anchors.centerIn: parent
            visible: !button.busy
            text: button.text
            textStyle: Theme.text.labelLarge
            lineFactor: 1
            color: "white"
            opacity: button.enabled ? 1 : 0.38
        }
        BusySpinner {
            objectName: "usePhotoSpinner"
            anchors.centerIn: parent
            visible: button.busy
            width: 18
            height: 18
            strokeWidth: 2
            color: "white"
        }
        HoverHandler {
            id: hover
            enabled: button.enabled
            cursorShape: Qt.PointingHandCursor
        }
        TapHandler {
            id: tap
            enabled: button.enabled
            onTapped: button.clicked()
        }
    }

    // The zoom slider in white: a thin track, its filled part and a round
    // handle.
    component ZoomSlider: Slider {
        id: slider

        implicitHeight: 40
        stepSize: 0
        Accessible.name: "Zoom"

        background: Item {
            x: slider.leftPadding
            y: slider.topPadding + (slider.availableHeight - height) / 2
            width: slider.availableWidth
            height: 4

            Rectangle {
                anchors.fill: parent
                radius: 2
                color: "white"
                opacity: 0.3
            }
            Rectangle {
                width: slider.visualPosition * parent.width
                height: parent.height
                radius: 2
                color: "white"
            }
        }
        handle: Rectangle {
            x: slider.leftPadding + slider.visualPosition * (slider.availableWidth - width)
            y: slider.topPadding + (slider.availableHeight - height) / 2
            width: 20
            height: 20
            radius: 10
            color: "white"
            border.width: slider.activeFocus ? 3 : 0
            border.color: Theme.scheme.primary
        }
    }
}
