import QtQuick
import Tallyn

// A figure of the summary panel: a small icon and label in the tile's
// colour over the amount, set smaller when it does not fit the width.
Rectangle {
    id: tile

    property string label
    property string icon
    property string amount
    property color tint

    implicitHeight: 70
    radius: 12
    color: Theme.finance.mutedFill

    Row {
        x: 12
        y: 12
        spacing: 6
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: tile.icon
            size: 15
            color: tile.tint
        }
        AppText {
            anchors.verticalCenter: parent.verticalCenter
            text: tile.label
            textStyle: Theme.text.labelMedium
            color: Theme.scheme.onSurfaceVariant
        }
    }
    AppText {
        objectName: "tileAmount"
        x: 12
        y: 34
        width: tile.width - 24
        height: 26
        text: tile.amount
        textStyle: Theme.text.titleMedium
        tabularFigures: true
        font.weight: 800
        lineFactor: 1
        color: tile.tint
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 9
        verticalAlignment: Text.AlignVCenter
    }
}
