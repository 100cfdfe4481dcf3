import QtQuick
import Tallyn

// An operator button of the amount field's calculator: small, outlined,
// with a tooltip that names it. It takes no focus, by click or by Tab, so
// the amount field keeps its caret and selection for the operator.
AppButton {
    id: key

    property string tooltip

    implicitWidth: 44
    implicitHeight: 36
    style: "outlined"
    labelStyle: Theme.text.titleMedium
    activeFocusOnTab: false
    Accessible.name: tooltip

    HoverHandler {
        id: hover
        onHoveredChanged: if (hovered) tip.active = true
    }
    // Made the first time the pointer rests on the key.
    Loader {
        id: tip
        active: false
        sourceComponent: AppToolTip {
            parent: key
            text: key.tooltip
            visible: false
        }
        onLoaded: item.visible = Qt.binding(() => hover.hovered)
    }
}
