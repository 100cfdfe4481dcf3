import QtQuick
import Tallyn

// The standard button: "filled", "tonal", "outlined" or "text", with an
// optional leading icon. While busy it ignores presses and shows a progress
// ring in place of its content, keeping its size. `tint` replaces the
// primary colour (danger buttons pass the expense colour) and `tintContent`
// the colour on it.
Item {
    id: root

    property string text
    property string icon
    property string style: "filled"
    property bool busy: false
    property color tint: Theme.scheme.primary
    property color tintContent: Theme.scheme.onPrimary
    property textStyle labelStyle: Theme.text.labelLarge
    property color spinnerColor: colors.content
    property real spinnerSize: 22
    property real spinnerStroke: 2.5
    readonly property bool interactive: enabled && !busy
    readonly property var colors: Controls.buttonColors(style, enabled, Theme.scheme, tint, tintContent)
    signal clicked

    implicitHeight: 40
    implicitWidth: Math.max(64, content.implicitWidth + (style === "text" ? 24 : icon !== "" ? 40 : 48))
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: if (root.interactive) root.clicked()
    Keys.onSpacePressed: if (root.interactive) root.clicked()
    Keys.onReturnPressed: if (root.interactive) root.clicked()

    // The focus mark (Controls.buttonColors): around a filled button a ring
    // in its own colour with a band of its content colour inside, which lies
    // beneath the button; around the other styles a ring in their content
    // colour.
    FocusRing {
        shown: root.interactive && root.activeFocus && root.colors.focusRing
        color: root.colors.focusOuter
        fill: root.colors.focusInner
        offset: root.colors.focusOffset
        radius: root.height / 2
    }

    Rectangle {
        id: container
        anchors.fill: parent
        radius: height / 2
        color: root.colors.container
        border.width: root.style === "outlined" ? 1 : 0
        border.color: root.colors.outline
    }

    // The state layer, made only while it shows: most buttons of a screen
    // are never hovered.
    Loader {
        anchors.fill: parent
        active: root.interactive && (tap.pressed || hover.hovered)
        sourceComponent: Rectangle {
            radius: height / 2
            color: root.colors.content
            opacity: tap.pressed ? 0.12 : 0.08
        }
    }

    Row {
        id: content
        anchors.centerIn: parent
        spacing: 8
        opacity: root.busy ? 0 : 1

        // Made only for a button with an icon.
        Loader {
            active: root.icon !== ""
            visible: active
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: AppIcon {
                name: root.icon
                size: 18
                color: root.colors.content
            }
        }
        AppText {
            objectName: "buttonLabel"
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            textStyle: root.labelStyle
            lineFactor: 1
            color: root.colors.content
            maximumLineCount: 1
        }
    }

    // Made the first time the button is busy, then kept: most buttons never
    // are.
    Loader {
        id: spinner
        anchors.centerIn: parent
        active: false
        sourceComponent: BusySpinner {
            objectName: "buttonSpinner"
            visible: root.busy
            width: Math.min(root.spinnerSize, root.height - 16)
            height: width
            strokeWidth: root.spinnerStroke
            color: root.spinnerColor
        }
    }
    onBusyChanged: if (busy) spinner.active = true
    Component.onCompleted: if (busy) spinner.active = true

    HoverHandler {
        id: hover
        enabled: root.interactive
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        id: tap
        enabled: root.interactive
        onTapped: root.clicked()
    }
}
