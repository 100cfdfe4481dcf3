import QtQuick
import Tallyn

// An entry of an AppMenu: an optional icon or colour dot and the label; a
// check entry (`checkable`) shows a check box in front, and the `current`
// entry of a choice a check mark at the end. A plain entry closes the menu
// when chosen; a check entry keeps it open unless `keepsOpen` is false.
Item {
    id: entry

    property string text
    property string icon
    property color iconColor: Theme.scheme.onSurfaceVariant
    property color dotColor: "transparent"
    property bool checkable: false
    property bool checked: false
    property bool current: false
    property bool keepsOpen: checkable
    property var menu: null
    signal triggered

    readonly property bool hasDot: icon === "" && dotColor.a > 0

    width: parent ? parent.width : implicitWidth
    implicitWidth: 280
    implicitHeight: 44
    opacity: enabled ? 1 : 0.38

    Accessible.role: checkable ? Accessible.CheckBox : Accessible.MenuItem
    Accessible.name: text
    Accessible.checked: checked || current

    Rectangle {
        anchors.fill: parent
        color: entry.current ? Theme.scheme.secondaryContainer : "transparent"
    }
    Rectangle {
        anchors.fill: parent
        color: Theme.scheme.onSurface
        opacity: tap.pressed ? 0.10 : hover.hovered ? 0.06 : 0
    }

    Row {
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 12

        AppCheckBox {
            visible: entry.checkable
            anchors.verticalCenter: parent.verticalCenter
            checked: entry.checked
            interactive: false
            width: 24
        }
        AppIcon {
            visible: entry.icon !== ""
            anchors.verticalCenter: parent.verticalCenter
            name: entry.icon
            size: 22
            color: entry.iconColor
        }
        Item {
            visible: entry.hasDot
            width: 22
            height: 22
            anchors.verticalCenter: parent.verticalCenter
            Rectangle {
                objectName: "entryDot"
                anchors.centerIn: parent
                width: 12
                height: 12
                radius: 6
                color: entry.dotColor
            }
        }
        AppText {
            anchors.verticalCenter: parent.verticalCenter
            width: entry.width - x - (entry.current ? 56 : 24)
            text: entry.text
            textStyle: Theme.text.bodyLarge
            lineFactor: 1
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }

    AppIcon {
        visible: entry.current
        x: entry.width - width - 16
        anchors.verticalCenter: parent.verticalCenter
        name: "check_rounded"
        size: 20
        color: Theme.scheme.primary
    }

    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        id: tap
        // Takes the press for itself, so a tap on the entry never reaches
        // what lies under the menu as well.
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: {
            entry.triggered()
            if (!entry.keepsOpen && entry.menu)
                entry.menu.close()
        }
    }
}
