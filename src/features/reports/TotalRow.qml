import QtQuick
import Tallyn

// A tappable row of the totals card: an optional round badge (a category's
// icon on its tint), the title with the amount at its right, the subtitle,
// the strip, and a chevron.
Item {
    id: row

    property string icon
    property color iconColor
    property string title
    property string subtitle
    property string amount
    property var blocks: []
    property real fraction: 0
    property bool showStack: true
    signal clicked

    implicitHeight: Math.max(56, texts.implicitHeight + 20)
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: title + ", " + amount
    Accessible.description: subtitle
    Keys.onSpacePressed: row.clicked()
    Keys.onReturnPressed: row.clicked()

    Rectangle {
        anchors.fill: parent
        radius: 10
        color: Theme.scheme.onSurface
        opacity: tap.pressed ? 0.08 : hover.hovered ? 0.04 : 0
    }
    FocusRing {
        offset: 0
        radius: 10
    }

    Rectangle {
        id: badge
        visible: row.icon !== ""
        x: 4
        anchors.verticalCenter: parent.verticalCenter
        width: visible ? 36 : 0
        height: 36
        radius: 18
        color: Qt.rgba(row.iconColor.r, row.iconColor.g, row.iconColor.b, 0.15)
        AppIcon {
            anchors.centerIn: parent
            name: row.icon
            size: 18
            color: row.iconColor
        }
    }

    Column {
        id: texts
        x: badge.visible ? badge.x + badge.width + 12 : 4
        width: chevron.x - x - 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 3

        Item {
            width: parent.width
            height: amountText.implicitHeight
            AppText {
                objectName: "rowTitle"
                width: parent.width - amountText.width - 8
                text: row.title
                textStyle: Theme.text.bodyLarge
                lineFactor: 1.2
                font.weight: Font.Bold
                elide: Text.ElideRight
                maximumLineCount: 1
            }
            AppText {
                id: amountText
                objectName: "rowAmount"
                anchors.right: parent.right
                text: row.amount
                textStyle: Theme.text.bodyLarge
                lineFactor: 1.2
                font.weight: Font.Bold
                tabularFigures: true
            }
        }
        AppText {
            objectName: "rowSubtitle"
            width: parent.width
            text: row.subtitle
            textStyle: Theme.text.bodySmall
            color: Theme.scheme.onSurfaceVariant
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        MiniStack {
            visible: row.showStack
            width: parent.width
            blocks: row.blocks
            fraction: row.fraction
        }
    }

    AppIcon {
        id: chevron
        x: parent.width - width - 2
        anchors.verticalCenter: parent.verticalCenter
        name: "chevron_right"
        size: 20
        color: Theme.scheme.onSurfaceVariant
    }

    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        id: tap
        onTapped: row.clicked()
    }
}
