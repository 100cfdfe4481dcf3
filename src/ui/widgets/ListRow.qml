import QtQuick
import Tallyn

// A row of a list or a sheet: an optional leading icon, the title and an
// optional subtitle, and trailing items at the end. With `iconSpace` a row
// without an icon keeps the icon's room, so its text lines up with rows that
// have one. Tappable rows react to a press and emit `clicked`.
Item {
    id: root

    property string icon
    property color iconColor: Theme.scheme.onSurfaceVariant
    property bool iconSpace: icon !== ""
    property string title
    property color titleColor: Theme.text.bodyLarge.color
    property string subtitle
    property bool tappable: true
    property alias trailing: trailingSlot.data
    signal clicked

    implicitWidth: 360
    implicitHeight: Math.max(subtitle !== "" ? 64 : 52, texts.implicitHeight + 16)
    activeFocusOnTab: tappable

    Accessible.role: tappable ? Accessible.Button : Accessible.ListItem
    Accessible.name: title
    Accessible.description: subtitle
    Keys.onSpacePressed: if (root.tappable) root.clicked()
    Keys.onReturnPressed: if (root.tappable) root.clicked()

    Rectangle {
        anchors.fill: parent
        color: Theme.scheme.onSurface
        opacity: !root.tappable ? 0 : tap.pressed ? 0.10 : hover.hovered ? 0.05 : 0
    }
    // The focus mark, inside the row: rows stand edge to edge in their card.
    FocusRing {
        offset: -2
        radius: 12
    }

    AppIcon {
        id: leading
        visible: root.icon !== ""
        x: 24
        anchors.verticalCenter: parent.verticalCenter
        name: root.icon
        size: 24
        color: root.iconColor
    }

    Column {
        id: texts
        x: root.iconSpace ? 64 : 24
        width: trailingSlot.x - x - 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        AppText {
            objectName: "rowTitle"
            width: parent.width
            text: root.title
            color: root.titleColor
            textStyle: Theme.text.bodyLarge
            lineFactor: 1
            font.weight: 600
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        AppText {
            objectName: "rowSubtitle"
            width: parent.width
            visible: root.subtitle !== ""
            text: root.subtitle
            textStyle: Theme.text.bodyMedium
            color: Theme.scheme.onSurfaceVariant
            wrapMode: Text.Wrap
        }
    }

    Row {
        id: trailingSlot
        x: root.width - width - 24
        anchors.verticalCenter: parent.verticalCenter
        spacing: 8
    }

    HoverHandler {
        id: hover
        enabled: root.tappable
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        id: tap
        enabled: root.tappable
        onTapped: root.clicked()
    }
}
