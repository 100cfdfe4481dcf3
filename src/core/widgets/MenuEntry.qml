import QtQuick
import Tallyn

// An entry of an AppMenu: an optional icon and the label; a check entry
// (`checkable`) shows a check box in front. A plain entry closes the menu
// when chosen; a check entry keeps it open unless `keepsOpen` is false.
Item {
    id: entry

    property string text
    property string icon
    property color iconColor: Theme.scheme.onSurfaceVariant
    property bool checkable: false
    property bool checked: false
    property bool keepsOpen: checkable
    property var menu: null
    signal triggered

    width: parent ? parent.width : implicitWidth
    implicitWidth: 280
    implicitHeight: 44
    opacity: enabled ? 1 : 0.38

    Accessible.role: checkable ? Accessible.CheckBox : Accessible.MenuItem
    Accessible.name: text
    Accessible.checked: checked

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
        AppText {
            anchors.verticalCenter: parent.verticalCenter
            width: entry.width - x - 24
            text: entry.text
            textStyle: Theme.text.bodyLarge
            lineFactor: 1
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }

    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        id: tap
        onTapped: {
            entry.triggered()
            if (!entry.keepsOpen && entry.menu)
                entry.menu.close()
        }
    }
}
