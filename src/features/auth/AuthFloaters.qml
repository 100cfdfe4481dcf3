import QtQuick
import Tallyn

// The floating art of the account pages: two banknotes, two bank cards and
// a gold coin in a box of 176 × 210 (the pieces reach outside it), flying in
// with `enter` and circling with `loop`. `renderScale` is the scale the box
// is shown at, so the pieces are painted sharp at that size.
Item {
    id: root

    property real loop: 0
    property real enter: 1
    property real renderScale: 1

    width: AuthLayout.artWidth
    height: AuthLayout.artHeight
    Accessible.ignored: true

    Repeater {
        model: 5
        AuthFloatingPiece {
            objectName: "floatingPiece"
            index: model.index
            loop: root.loop
            enter: root.enter
            renderScale: root.renderScale
            fontFamily: Theme.text.bodyMedium.family
        }
    }
}
