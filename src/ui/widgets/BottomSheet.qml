import QtQuick
import QtQuick.Controls
import Tallyn

// A modal bottom sheet, opened in the navigator's sheet layer (below the
// title bar): surface colour, top corners rounded 28, a drag handle, an
// optional title and content that scrolls when taller than the window
// allows, with a scroll bar that shows while it does. Home, End, Page Up and
// Page Down scroll it too, unless the focused control uses the key (a text
// field moves its cursor with Home and End). Dragging the handle down far or
// fast enough dismisses it, like a tap on the scrim or Escape: the route then
// closes without a result. While `dismissible` is false (the sheet is busy)
// none of the three closes it. `close(result)` closes it with one.
//
// A long list goes in `list`: a ListView that scrolls itself and creates only
// the rows in view, below the column content, which then stays in place.
// A control the keyboard's focus moves to scrolls into view, in the content
// or in the list.
Item {
    id: sheet

    default property alias content: body.data
    property string title
    // Shown right after the title, such as the help button of its topic.
    property Component titleTrailing: null
    property real maxWidth: 640
    property real maxHeightShare: 0.9
    property bool dismissible: true
    property Item list: null
    property real dragOffset: 0
    property real enterOffset: 0
    readonly property alias panel: panel
    readonly property alias flickable: flick
    readonly property real listHeight: list ? list.contentHeight + list.topMargin + list.bottomMargin : 0
    // The list's scroll bar. Not an item of the sheet: attached to the list,
    // it lies over the list.
    readonly property AppScrollBar listScrollBar: AppScrollBar {
        objectName: "sheetListScrollBar"
    }

    function close(result) {
        Navigator.close(result)
    }

    anchors.fill: parent
    focus: true

    onListChanged: placeList()
    function placeList() {
        if (!list)
            return
        list.parent = listArea
        list.anchors.fill = listArea
        list.ScrollBar.vertical = listScrollBar
    }

    // Keys the focused control leaves unused come up to the sheet.
    Keys.onPressed: (event) => {
        event.accepted = Controls.scrollByKey(sheet.list ? sheet.list : flick, event.key)
    }

    FocusReveal {
        view: flick
    }
    FocusReveal {
        view: sheet.list
    }

    Component.onCompleted: {
        placeList()
        if (!Theme.reduceMotion) {
            enterOffset = panel.height
            enter.start()
        }
    }

    NumberAnimation {
        id: enter
        target: sheet
        property: "enterOffset"
        to: 0
        duration: 260
        easing.type: Easing.OutCubic
    }
    NumberAnimation {
        id: settle
        target: sheet
        property: "dragOffset"
        to: 0
        duration: 200
        easing.type: Easing.OutCubic
    }

    Rectangle {
        id: panel
        objectName: "sheetPanel"
        width: Math.min(sheet.width, sheet.maxWidth)
        height: Math.min(header.height + body.implicitHeight + sheet.listHeight + 16, sheet.height * sheet.maxHeightShare)
        x: (sheet.width - width) / 2
        y: sheet.height - height + sheet.dragOffset + sheet.enterOffset
        radius: 28
        color: Theme.scheme.surface

        // Squares off the bottom corners.
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.radius
            color: parent.color
        }

        // Presses on the sheet stay on the sheet (the scrim below dismisses).
        MouseArea {
            anchors.fill: parent
        }

        Item {
            id: header
            objectName: "sheetHandle"
            width: parent.width
            height: 36 + (titleText.visible ? titleText.height + 8 : 0)

            Rectangle {
                y: 16
                anchors.horizontalCenter: parent.horizontalCenter
                width: 32
                height: 4
                radius: 2
                color: Theme.scheme.onSurfaceVariant
                opacity: 0.4
            }

            AppText {
                id: titleText
                objectName: "sheetTitle"
                x: 24
                y: 36
                width: Math.min(implicitWidth, parent.width - 48 - (titleTrailer.item ? titleTrailer.item.implicitWidth + 4 : 0))
                visible: sheet.title !== ""
                text: sheet.title
                textStyle: Theme.text.titleLarge
                elide: Text.ElideRight
            }
            Loader {
                id: titleTrailer
                objectName: "sheetTitleTrailing"
                x: titleText.x + titleText.width + 4
                anchors.verticalCenter: titleText.verticalCenter
                active: titleText.visible && sheet.titleTrailing !== null
                sourceComponent: sheet.titleTrailing
            }

            DragHandler {
                id: drag
                enabled: sheet.dismissible
                target: null
                xAxis.enabled: false
                // Scene positions: the handle moves with the sheet it drags.
                onCentroidChanged: {
                    if (active)
                        sheet.dragOffset = Math.max(0, centroid.scenePosition.y - centroid.scenePressPosition.y)
                }
                onActiveChanged: {
                    if (active) {
                        settle.stop()
                    } else if (Controls.sheetDismisses(sheet.dragOffset, panel.height, centroid.velocity.y)) {
                        Navigator.close()
                    } else {
                        settle.start()
                    }
                }
            }
        }

        // It reaches beyond the column above and below by the room of a focus
        // mark, so that the mark of a control at either end shows whole.
        Flickable {
            id: flick
            objectName: "sheetContent"
            readonly property real markRoom: Controls.focusRingOffset
            y: header.height - markRoom
            width: parent.width
            height: 2 * markRoom + (sheet.list ? Math.min(body.implicitHeight, parent.height - header.height - 16)
                                               : parent.height - header.height - 16)
            contentWidth: width
            contentHeight: body.implicitHeight + 2 * markRoom
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentHeight > height

            Column {
                id: body
                y: flick.markRoom
                width: flick.width
            }

            ScrollBar.vertical: AppScrollBar {
                objectName: "sheetScrollBar"
            }
        }

        Item {
            id: listArea
            objectName: "sheetList"
            y: flick.y + flick.height - flick.markRoom
            width: parent.width
            height: Math.max(0, parent.height - y - 16)
            visible: sheet.list !== null
            clip: true
        }
    }
}
