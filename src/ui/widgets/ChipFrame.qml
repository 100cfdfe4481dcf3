import QtQuick
import Tallyn

// The look shared by filter and choice chips: a 32-pixel pill with an
// optional leading icon or colour dot (a check in their place while
// selected, for filter chips), the label, and optionally a drop-down arrow
// and a remove cross.
Item {
    id: root

    property string text
    property string icon
    property color iconColor: selected ? Theme.scheme.onSecondaryContainer : Theme.scheme.primary
    property color dotColor: "transparent"
    property bool selected: false
    property bool showCheck: false
    property bool dropDown: false
    property bool removable: false
    signal clicked
    signal removeClicked

    readonly property string leading: selected && showCheck ? "check_rounded" : icon
    readonly property bool hasDot: leading === "" && dotColor.a > 0
    readonly property color contentColor: selected ? Theme.scheme.onSecondaryContainer : Theme.scheme.onSurfaceVariant

    implicitHeight: 32
    implicitWidth: row.implicitWidth + row.x + (removable ? 4 : 16)
    opacity: enabled ? 1 : 0.38
    activeFocusOnTab: true

    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checked: selected
    Keys.onSpacePressed: root.clicked()

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: root.selected ? Theme.scheme.secondaryContainer : "transparent"
        border.width: root.selected ? 0 : 1
        border.color: Theme.scheme.outline
    }
    // The focus mark: a ring in the content colour just inside the chip's
    // edge, over its outline: chips sit in rows that leave them no room
    // around.
    FocusRing {
        color: root.contentColor
        offset: 0
        radius: 8
    }
    // The state layer, made only while it shows.
    Loader {
        anchors.fill: parent
        active: tap.pressed || hover.hovered
        sourceComponent: Rectangle {
            radius: 8
            color: root.contentColor
            opacity: tap.pressed ? 0.12 : 0.08
        }
    }

    Row {
        id: row
        x: root.leading !== "" ? 8 : root.hasDot ? 12 : 16
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        // The icon or the dot, made only for a chip that shows one.
        Loader {
            active: root.leading !== "" || root.hasDot
            visible: active
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: root.leading !== "" ? leadingIcon : leadingDot
        }
        AppText {
            anchors.verticalCenter: parent.verticalCenter
            text: root.text
            textStyle: Theme.text.labelLarge
            lineFactor: 1
            font.weight: 600
            color: root.contentColor
            maximumLineCount: 1
        }
        // The arrow and the cross are made only for the chips that show them.
        Loader {
            active: root.dropDown || root.removable
            visible: active
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: Row {
                spacing: 6

                AppIcon {
                    visible: root.dropDown
                    anchors.verticalCenter: parent.verticalCenter
                    name: "arrow_drop_down_rounded"
                    size: 18
                    color: root.contentColor
                }
                Item {
                    objectName: "chipRemove"
                    visible: root.removable
                    width: 24
                    height: 24

                    AppIcon {
                        anchors.centerIn: parent
                        name: "close_rounded"
                        size: 18
                        color: root.contentColor
                    }
                    // A MouseArea takes the press, so the chip's own tap does not run.
                    MouseArea {
                        anchors.fill: parent
                        anchors.margins: -4
                        cursorShape: Qt.PointingHandCursor
                        onClicked: root.removeClicked()
                    }
                    Accessible.role: Accessible.Button
                    Accessible.name: "Remove"
                }
            }
        }
    }

    Component {
        id: leadingIcon
        AppIcon {
            name: root.leading
            size: 18
            color: root.selected && root.showCheck ? root.contentColor : root.iconColor
        }
    }
    Component {
        id: leadingDot
        Rectangle {
            objectName: "chipDot"
            width: 10
            height: 10
            radius: 5
            color: root.dotColor
        }
    }

    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        id: tap
        onTapped: root.clicked()
    }
}
