import QtQuick
import Tallyn

// The account pages' backdrop band across the full width at `height`: the
// theme's hero gradient, four drifting glows, three waving ribbons, a fine
// hatch and a vignette, cut off at the bottom by a sagging curve into the
// page's colour. `loop` is the art's loop phase (0 to 1 over 18 s).
Item {
    id: root

    property real loop: 0

    clip: true
    Accessible.ignored: true

    GradientFill {
        objectName: "backdropGradient"
        anchors.fill: parent
        start: Theme.finance.heroStart
        end: Theme.finance.heroEnd
    }

    Repeater {
        model: 4
        AuthGlowSprite {
            objectName: "backdropGlow"
            index: model.index
            area: Qt.size(root.width, root.height)
            phase: root.loop
            accent: Theme.finance.gold
        }
    }

    AuthRibbonLayer {
        objectName: "backdropRibbons"
        anchors.fill: parent
        phase: root.loop
        accent: Theme.finance.gold
    }

    AuthBackdropOverlay {
        objectName: "backdropOverlay"
        anchors.fill: parent
        cutColor: Theme.pageBackground
    }
}
