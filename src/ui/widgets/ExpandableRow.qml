import QtQuick
import Tallyn

// A row that opens to show more below it (help topics, settings): an
// optional leading icon, or with `iconSpace` an empty space of the icon's
// width so rows without one line up with rows that have it; the title, an
// optional subtitle and a chevron that turns while open. The content
// (default property) shows under the title while `expanded`. A click, Space
// or Enter opens or closes it; each row opens on its own.
Item {
    id: root

    default property alias content: body.data
    property string icon
    property color iconColor: Theme.scheme.primary
    property bool iconSpace: icon !== ""
    property string title
    property string subtitle
    property textStyle titleStyle: Theme.text.titleSmall
    property bool expanded: false
    // How far the content is open, 0..1.
    property real openness: expanded ? 1 : 0

    readonly property real textLeft: iconSpace ? 64 : 24

    implicitWidth: 360
    implicitHeight: header.height + body.implicitHeight * openness
    clip: true
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: title
    Accessible.description: subtitle
    Keys.onSpacePressed: expanded = !expanded
    Keys.onReturnPressed: expanded = !expanded
    Keys.onEnterPressed: expanded = !expanded

    Behavior on openness {
        enabled: !Theme.reduceMotion
        NumberAnimation { duration: 200; easing.type: Easing.OutCubic }
    }

    Item {
        id: header
        objectName: "expandableHeader"
        width: parent.width
        height: Math.max(root.subtitle !== "" ? 64 : 52, texts.implicitHeight + 16)

        Rectangle {
            anchors.fill: parent
            color: Theme.scheme.onSurface
            opacity: tap.pressed ? 0.10 : hover.hovered ? 0.05 : 0
        }
        // The focus mark, inside the header: the row cuts what lies
        // outside it, and rows stand edge to edge.
        FocusRing {
            shown: root.activeFocus
            offset: -2
            radius: 12
        }

        AppIcon {
            visible: root.icon !== ""
            x: 24
            anchors.verticalCenter: parent.verticalCenter
            name: root.icon
            size: 24
            color: root.iconColor
        }

        Column {
            id: texts
            x: root.textLeft
            width: chevron.x - x - 12
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2

            AppText {
                objectName: "rowTitle"
                width: parent.width
                text: root.title
                textStyle: root.titleStyle
                wrapMode: Text.Wrap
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

        AppIcon {
            id: chevron
            x: parent.width - width - 20
            anchors.verticalCenter: parent.verticalCenter
            name: "expand_more_rounded"
            color: Theme.scheme.onSurfaceVariant
            rotation: 180 * root.openness
        }

        HoverHandler {
            id: hover
            cursorShape: Qt.PointingHandCursor
        }
        TapHandler {
            id: tap
            onTapped: root.expanded = !root.expanded
        }
    }

    Column {
        id: body
        objectName: "expandableBody"
        x: root.textLeft
        y: header.height
        width: root.width - root.textLeft - 24
        visible: root.openness > 0
        opacity: root.openness
        bottomPadding: 16
    }
}
