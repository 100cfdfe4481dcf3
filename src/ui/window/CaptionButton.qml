import QtQuick
import Tallyn

// One window button of the title bar: a 40 × 34 tile that lifts its shadow
// and turns opaque under the pointer. Its colours follow the theme at once;
// only the hover fades in.
Item {
    id: button

    enum Icon { Minimise, Maximise, Restore, Close }

    property int icon: CaptionButton.Icon.Minimise
    property string label
    property real iconSize: 18
    property color color
    // Hover colours; null keeps the standard hover look.
    property var hoverBackground: null
    property var hoverIconColor: null
    property color surface
    property color border

    readonly property bool hovered: hover.hovered
    readonly property color restingIconColor: Qt.rgba(color.r, color.g, color.b, 0.8)
    readonly property color iconColor: hovered && hoverIconColor !== null ? hoverIconColor : restingIconColor
    // 0 at rest, 1 under the pointer.
    property real hoverAmount: hovered ? 1 : 0
    Behavior on hoverAmount { NumberAnimation { duration: 120 } }
    readonly property color restingTile: Qt.rgba(surface.r, surface.g, surface.b, 0.85)
    readonly property color hoverTile: hoverBackground !== null ? hoverBackground : surface
    readonly property color hoverBorder: hoverBackground !== null ? hoverBackground : border

    signal tapped()

    implicitWidth: 3 + tile.width + 3
    implicitHeight: 7 + tile.height + 7

    Accessible.role: Accessible.Button
    Accessible.name: label
    Accessible.onPressAction: button.tapped()

    HoverHandler {
        id: hover
    }
    TapHandler {
        onTapped: button.tapped()
    }

    // At rest black at 6 %, blur 4, 1.5 down; hovered 12 %, blur 8, 3 down.
    // The two soft shadows cross over as the tile lifts.
    SoftShadow {
        objectName: "restingShadow"
        x: tile.x
        y: tile.y
        width: tile.width
        height: tile.height
        radius: tile.radius
        blur: 4
        offsetY: 1.5
        strength: 0.06 * (1 - button.hoverAmount)
    }
    SoftShadow {
        objectName: "hoverShadow"
        x: tile.x
        y: tile.y
        width: tile.width
        height: tile.height
        radius: tile.radius
        blur: 8
        offsetY: 3
        strength: 0.12 * button.hoverAmount
    }

    Rectangle {
        id: tile
        objectName: "captionTile"
        x: 3
        y: 7
        width: 40
        height: 34
        radius: 10
        color: Controls.mixColors(button.restingTile, button.hoverTile, button.hoverAmount)
        border.color: Controls.mixColors(button.border, button.hoverBorder, button.hoverAmount)

        Canvas {
            id: glyph
            objectName: "captionIcon"
            anchors.centerIn: parent
            width: button.iconSize
            height: button.iconSize

            property color ink: button.iconColor
            property int shape: button.icon
            onInkChanged: requestPaint()
            onShapeChanged: requestPaint()
            onWidthChanged: requestPaint()

            onPaint: {
                const ctx = getContext("2d")
                ctx.reset()
                const s = width
                ctx.strokeStyle = ink
                ctx.lineWidth = Math.max(1.5, s / 9)
                ctx.lineCap = "round"
                ctx.lineJoin = "round"
                ctx.beginPath()
                switch (shape) {
                case CaptionButton.Icon.Minimise:
                    ctx.moveTo(s * 0.25, s * 0.5)
                    ctx.lineTo(s * 0.75, s * 0.5)
                    break
                case CaptionButton.Icon.Maximise:
                    ctx.roundedRect(s * 0.2, s * 0.2, s * 0.6, s * 0.6, s * 0.08, s * 0.08)
                    break
                case CaptionButton.Icon.Restore:
                    ctx.roundedRect(s * 0.12, s * 0.3, s * 0.58, s * 0.58, s * 0.06, s * 0.06)
                    ctx.moveTo(s * 0.3, s * 0.12)
                    ctx.lineTo(s * 0.88, s * 0.12)
                    ctx.lineTo(s * 0.88, s * 0.7)
                    break
                case CaptionButton.Icon.Close:
                    ctx.moveTo(s * 0.27, s * 0.27)
                    ctx.lineTo(s * 0.73, s * 0.73)
                    ctx.moveTo(s * 0.73, s * 0.27)
                    ctx.lineTo(s * 0.27, s * 0.73)
                    break
                }
                ctx.stroke()
            }
        }
    }
}
