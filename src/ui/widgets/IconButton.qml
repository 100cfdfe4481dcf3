import QtQuick
import Tallyn

// A round button showing one icon, with a tooltip that also names it for
// assistive technology. Styles: "standard" (no container), "outlined",
// "tonal" and "filled".
Item {
    id: root

    property string icon
    property string tooltip
    property string style: "standard"
    property real iconSize: 24
    property color iconColor: style === "filled" ? Theme.scheme.onPrimary
        : style === "tonal" ? Theme.scheme.onSecondaryContainer : Theme.scheme.onSurfaceVariant
    signal clicked

    implicitWidth: 40
    implicitHeight: 40
    activeFocusOnTab: true
    opacity: enabled ? 1 : 0.38

    Accessible.role: Accessible.Button
    Accessible.name: tooltip
    Accessible.onPressAction: root.clicked()
    Keys.onSpacePressed: root.clicked()
    Keys.onReturnPressed: root.clicked()

    // The focus mark: a ring in the icon's colour, which is set off from what
    // lies around the button; a button without a container wears it just
    // inside its edge, clear of the icon, the others outside it. A filled
    // button's ring is in its own colour around a band in the icon's, as a
    // filled AppButton's is.
    FocusRing {
        color: root.style === "filled" ? Theme.scheme.primary : root.iconColor
        fill: root.style === "filled" ? root.iconColor : "transparent"
        offset: root.style === "standard" ? 0 : Controls.focusRingOffset
        radius: root.width / 2
    }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: root.style === "filled" ? Theme.scheme.primary
            : root.style === "tonal" ? Theme.scheme.secondaryContainer : "transparent"
        border.width: root.style === "outlined" ? 1 : 0
        border.color: Theme.scheme.outline
    }

    // The state layer: a tint while hovered, stronger while pressed; made
    // only while it shows.
    Loader {
        anchors.fill: parent
        active: tap.pressed || hover.hovered
        sourceComponent: Rectangle {
            radius: width / 2
            color: root.iconColor
            opacity: tap.pressed ? 0.12 : 0.08
        }
    }

    AppIcon {
        anchors.centerIn: parent
        name: root.icon
        size: root.iconSize
        color: root.iconColor
    }

    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
        onHoveredChanged: if (hovered) tip.active = true
    }
    TapHandler {
        id: tap
        onTapped: root.clicked()
    }

    // Made the first time the pointer rests on the button: most buttons of a
    // page are never hovered, and a tooltip costs more than the button.
    Loader {
        id: tip
        active: false
        sourceComponent: AppToolTip {
            objectName: "toolTip"
            parent: root
            text: root.tooltip
            hovered: hover.hovered
            pressed: tap.pressed
        }
    }
}
