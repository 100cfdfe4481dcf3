import QtQuick
import Tallyn

// The soft shadow of a card: give it the card's place (anchors.fill: card)
// and put it below the card. Black at `strength`, blurred by `blur`, moved by
// the offsets; `radius` is the card's corner radius.
Item {
    id: root

    property real radius: 18
    property real blur: 24
    property real offsetX: 0
    property real offsetY: 8
    property real strength: 0.22
    readonly property shadowPatch patch: Shadows.patch(width, height, radius, blur)

    Accessible.ignored: true

    BorderImage {
        objectName: "shadowImage"
        x: root.offsetX - root.patch.margin
        y: root.offsetY - root.patch.margin
        width: root.width + 2 * root.patch.margin
        height: root.height + 2 * root.patch.margin
        visible: root.width > 0 && root.height > 0
        source: root.patch.source
        border.left: root.patch.horizontalBorder
        border.right: root.patch.horizontalBorder
        border.top: root.patch.verticalBorder
        border.bottom: root.patch.verticalBorder
        opacity: root.strength
    }
}
