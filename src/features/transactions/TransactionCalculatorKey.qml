import QtQuick
import Tallyn

// An operator button of the amount field's calculator: small, outlined,
// with a tooltip that names it. It takes no focus, by click or by Tab, so
// the amount field keeps its caret and selection for the operator. Drawn as
// an outlined AppButton is, without the parts a key never shows (an icon, a
// busy ring, a focus tint): the form makes four of them as it opens.
Item {
    id: key

    property string text
    property string tooltip
    readonly property var colors: Controls.buttonColors("outlined", enabled, Theme.scheme,
        Theme.scheme.primary, Theme.scheme.onPrimary)
    signal clicked

    implicitWidth: 44
    implicitHeight: 36

    Accessible.role: Accessible.Button
    Accessible.name: tooltip
    Accessible.onPressAction: if (key.enabled) key.clicked()

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: key.colors.container
        border.width: 1
        border.color: key.colors.outline
    }

    // The state layer, made only while it shows.
    Loader {
        anchors.fill: parent
        active: key.enabled && (tap.pressed || hover.hovered)
        sourceComponent: Rectangle {
            radius: height / 2
            color: key.colors.content
            opacity: tap.pressed ? 0.12 : 0.08
        }
    }

    AppText {
        objectName: "buttonLabel"
        anchors.centerIn: parent
        text: key.text
        textStyle: Theme.text.titleMedium
        lineFactor: 1
        color: key.colors.content
        maximumLineCount: 1
    }

    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
        onHoveredChanged: if (hovered) tip.active = true
    }
    TapHandler {
        id: tap
        onTapped: key.clicked()
    }

    // Made the first time the pointer rests on the key.
    Loader {
        id: tip
        active: false
        sourceComponent: AppToolTip {
            parent: key
            text: key.tooltip
            hovered: hover.hovered
            pressed: tap.pressed
        }
    }
}
