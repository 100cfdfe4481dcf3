import QtQuick
import Tallyn

// One figure tile: a small tinted badge with the icon and the label, the
// amount large and bold (counting to a new value, shrunk to fit the width)
// and an optional caption. With `tappable` it reacts to a press and emits
// `tapped`.
Rectangle {
    id: tile

    property string label
    property real amount
    property string currency: "INR"
    property color accent: Theme.scheme.primary
    property string icon
    property string caption
    property bool showSign: false
    property bool tappable: false
    signal tapped

    implicitWidth: 180
    implicitHeight: column.implicitHeight + 28
    radius: 16
    color: Theme.scheme.surface
    border.width: 1
    border.color: Theme.finance.border

    Accessible.role: tappable ? Accessible.Button : Accessible.StaticText
    Accessible.name: label + ": " + amountText.text

    Column {
        id: column
        x: 14
        y: 14
        width: parent.width - 28
        spacing: 8

        Row {
            width: parent.width
            spacing: 8

            Rectangle {
                id: badge
                width: 28
                height: 28
                radius: 14
                color: Qt.rgba(tile.accent.r, tile.accent.g, tile.accent.b, 0.14)
                AppIcon {
                    anchors.centerIn: parent
                    name: tile.icon
                    size: 16
                    color: tile.accent
                }
            }
            AppText {
                objectName: "tileLabel"
                anchors.verticalCenter: badge.verticalCenter
                width: parent.width - badge.width - parent.spacing
                text: tile.label
                textStyle: Theme.text.labelLarge
                color: Theme.scheme.onSurfaceVariant
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        AnimatedMoney {
            id: amountText
            objectName: "tileAmount"
            width: parent.width
            amount: tile.amount
            currency: tile.currency
            showSign: tile.showSign
            textStyle: Theme.text.headlineSmall
            lineFactor: 1.2
            font.weight: Font.Bold
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 11
            elide: Text.ElideNone
        }
        AppText {
            objectName: "tileCaption"
            visible: tile.caption !== ""
            width: parent.width
            text: tile.caption
            textStyle: Theme.text.bodySmall
            color: Theme.scheme.onSurfaceVariant
            elide: Text.ElideRight
            maximumLineCount: 1
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: tile.radius
        color: Theme.scheme.onSurface
        visible: tile.tappable
        opacity: tap.pressed ? 0.08 : hover.hovered ? 0.04 : 0
    }
    HoverHandler {
        id: hover
        enabled: tile.tappable
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        id: tap
        enabled: tile.tappable
        onTapped: tile.tapped()
    }
}
