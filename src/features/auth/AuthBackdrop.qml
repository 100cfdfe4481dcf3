import QtQuick
import Tallyn

// The account pages' backdrop band across the full width at `height`: the
// theme's hero gradient, four drifting glows, three waving ribbons, a fine
// hatch and a vignette, cut off at the bottom by a sagging curve into the
// page's colour. `loop` is the art's loop phase (0 to 1 over 18 s). The
// ribbons lie over the rest, which is painted again only as the glows move.
Item {
    id: root

    property real loop: 0

    Accessible.ignored: true

    AuthBackdropBase {
        objectName: "backdropBase"
        anchors.fill: parent
        phase: root.loop
        start: Theme.finance.heroStart
        end: Theme.finance.heroEnd
        accent: Theme.finance.gold
        cutColor: Theme.pageBackground
    }

    AuthRibbonLayer {
        objectName: "backdropRibbons"
        area: Qt.size(root.width, root.height)
        phase: root.loop
        accent: Theme.finance.gold
        cutColor: Theme.pageBackground
    }
}
