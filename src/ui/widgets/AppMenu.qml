import QtQuick
import QtQuick.Controls
import Tallyn

// A menu of MenuEntry items and dividers under the item that opens it. It
// neither dims nor blocks the window: a press outside it, or Escape, closes
// it, and presses on the item that opened it are left to that item (which
// then opens and closes it). Entries that keep it open (check entries by
// default) let the user toggle several in a row.
Popup {
    id: menu

    default property alias entries: column.data
    property real maxHeight: 420
    property real menuWidth: 280

    // Opens it under `anchor`, aligned with its left edge.
    function openBelow(anchor) {
        parent = anchor
        x = 0
        y = anchor.height + 4
        open()
    }

    modal: false
    dim: false
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutsideParent
    padding: 0
    topPadding: 8
    bottomPadding: 8
    width: menuWidth
    height: Math.min(column.implicitHeight + topPadding + bottomPadding, maxHeight)

    background: Item {
        Rectangle {
            anchors.fill: parent
            anchors.topMargin: 3
            anchors.bottomMargin: -3
            radius: 14
            color: "black"
            opacity: 0.12
        }
        Rectangle {
            anchors.fill: parent
            radius: 12
            color: Theme.scheme.surface
            border.width: 1
            border.color: Theme.finance.border
        }
    }

    contentItem: Flickable {
        objectName: "menuContent"
        clip: true
        contentWidth: width
        contentHeight: column.implicitHeight
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height

        Column {
            id: column
            width: parent.width
            // Entries close the menu unless they keep it open.
            onChildrenChanged: {
                for (let i = 0; i < children.length; ++i) {
                    if (children[i].menu !== undefined)
                        children[i].menu = menu
                }
            }
        }
    }
}
