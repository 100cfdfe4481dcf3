import QtQuick
import Tallyn

// A filled field that shows the chosen option and lists every option in a
// menu under it: the wallet, currency and category pickers of the forms.
// `model` is a list of objects or a list model; each option's value, label
// and optional icon and colour are read through the roles named by
// `valueRole`, `textRole`, `iconRole` and `colorRole` (an option with a
// colour and no icon shows a colour dot). Choosing an option emits
// `activated` with its value; the field shows the option whose value equals
// `value`, so the screen decides. A click, Space or Enter opens the menu.
Item {
    id: root

    property string label
    property string hint
    property string errorText
    property string helperText
    property var model: []
    property var value
    property string valueRole: "value"
    property string textRole: "label"
    property string iconRole: "icon"
    property string colorRole: "color"
    readonly property bool hasError: errorText !== ""
    readonly property bool open: menu !== null && menu.opened
    // The menu, made when it first opens (null before): a form with a few
    // pickers opens without building menus nobody may look at.
    readonly property AppMenu menu: menuLoader.item
    // Bumped when a list model changes, so `current` is read again.
    property int revision: 0
    readonly property var current: Controls.optionOf(model, value, valueRole, revision)
    readonly property bool chosen: current[valueRole] !== undefined
    signal activated(var value)

    // Opens the menu under the field, as tall as the window leaves room for,
    // scrolled to the chosen option.
    function openMenu() {
        if (!enabled)
            return
        const below = root.Window.height - box.mapToItem(null, 0, box.height).y - 16
        if (!menuLoader.active) {
            menuLoader.active = true
            // Lays the new entries out at once (the Repeater's parent is the
            // menu's column), so the menu opens at its height, scrolled to
            // the chosen option.
            menu.options.parent.forceLayout()
        }
        menu.maxHeight = Math.max(160, Math.min(420, below))
        menu.openBelow(box)
        const list = menu.contentItem
        const options = menu.options
        for (let i = 0; i < options.count; ++i) {
            const entry = options.itemAt(i)
            if (entry.current) {
                const centred = entry.y - (list.height - entry.height) / 2
                list.contentY = Math.max(0, Math.min(centred, list.contentHeight - list.height))
            }
        }
    }

    implicitWidth: 280
    implicitHeight: box.height + (support.visible ? support.height + 4 : 0)
    opacity: enabled ? 1 : 0.38
    activeFocusOnTab: true

    Accessible.role: Accessible.ComboBox
    Accessible.name: label
    Accessible.description: chosen ? current[textRole] : ""
    Keys.onSpacePressed: openMenu()
    Keys.onReturnPressed: openMenu()
    Keys.onEnterPressed: openMenu()

    Connections {
        target: root.model && root.model.rowCount !== undefined ? root.model : null
        ignoreUnknownSignals: true
        function onDataChanged() { ++root.revision }
        function onRowsInserted() { ++root.revision }
        function onRowsRemoved() { ++root.revision }
        function onModelReset() { ++root.revision }
    }

    Rectangle {
        id: box
        objectName: "dropDownBox"
        width: parent.width
        height: 56
        radius: 12
        color: Theme.finance.mutedFill
        border.width: root.hasError || root.activeFocus || root.open ? 1.5 : 0
        border.color: root.hasError ? Theme.scheme.error : Theme.scheme.primary

        readonly property string shownIcon: root.chosen ? (root.current[root.iconRole] || "") : ""
        readonly property color shownColor: root.chosen && root.current[root.colorRole] !== undefined
            ? root.current[root.colorRole] : "transparent"
        readonly property bool leads: shownIcon !== "" || shownColor.a > 0
        readonly property real textLeft: leads ? 48 : 16

        AppIcon {
            visible: box.shownIcon !== ""
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            name: box.shownIcon
            size: 22
            color: box.shownColor.a > 0 ? box.shownColor : Theme.scheme.onSurfaceVariant
        }
        // The dot, the label and the line under the field are made only
        // for a field that shows them.
        Loader {
            active: box.shownIcon === "" && box.shownColor.a > 0
            visible: active
            x: 17
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: Rectangle {
                objectName: "dropDownDot"
                width: 14
                height: 14
                radius: 7
                color: box.shownColor
            }
        }

        Loader {
            x: box.textLeft
            width: arrow.x - x - 4
            active: root.label !== ""
            visible: active
            y: root.chosen ? 8 : (box.height - height) / 2
            sourceComponent: AppText {
                objectName: "fieldLabel"
                text: root.label
                textStyle: root.chosen ? Theme.text.bodySmall : Theme.text.bodyLarge
                color: root.hasError ? Theme.scheme.error
                    : root.activeFocus || root.open ? Theme.scheme.primary : Theme.scheme.onSurfaceVariant
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        AppText {
            objectName: "dropDownText"
            x: box.textLeft
            y: root.label !== "" ? 26 : (box.height - height) / 2
            width: arrow.x - x - 4
            visible: root.chosen || root.label === ""
            text: root.chosen ? root.current[root.textRole] : root.hint
            textStyle: Theme.text.bodyLarge
            lineFactor: 1
            color: root.chosen ? Theme.scheme.onSurface : Theme.scheme.onSurfaceVariant
            elide: Text.ElideRight
            maximumLineCount: 1
        }

        AppIcon {
            id: arrow
            x: box.width - width - 12
            anchors.verticalCenter: parent.verticalCenter
            name: "arrow_drop_down_rounded"
            size: 24
            rotation: root.open ? 180 : 0
            color: root.hasError ? Theme.scheme.error : Theme.scheme.onSurfaceVariant
            Behavior on rotation { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
        }

        HoverHandler {
            enabled: root.enabled
            cursorShape: Qt.PointingHandCursor
        }
        TapHandler {
            onTapped: {
                root.forceActiveFocus()
                if (root.open)
                    root.menu.close()
                else
                    root.openMenu()
            }
        }
    }

    Loader {
        id: menuLoader
        active: false
        sourceComponent: AppMenu {
            readonly property alias options: options
            menuWidth: root.width
            margins: 8

            Repeater {
                id: options
                model: root.model

                MenuEntry {
                    // A list of objects hands each delegate its object; a list
                    // model its roles.
                    readonly property var option: Array.isArray(root.model) ? modelData : model
                    objectName: root.objectName !== "" ? root.objectName + "-" + option[root.valueRole] : ""
                    text: option[root.textRole]
                    icon: option[root.iconRole] || ""
                    iconColor: option[root.colorRole] !== undefined ? option[root.colorRole] : Theme.scheme.onSurfaceVariant
                    dotColor: option[root.colorRole] !== undefined ? option[root.colorRole] : "transparent"
                    current: root.chosen && option[root.valueRole] === root.value
                    onTriggered: root.activated(option[root.valueRole])
                }
            }
        }
    }

    Loader {
        id: support
        y: box.height + 4
        width: parent.width
        active: root.errorText !== "" || root.helperText !== ""
        visible: active
        sourceComponent: Item {
            height: message.implicitHeight

            AppText {
                id: message
                objectName: "fieldMessage"
                x: 16
                width: parent.width - 32
                text: root.hasError ? root.errorText : root.helperText
                textStyle: Theme.text.bodySmall
                color: root.hasError ? Theme.scheme.error : Theme.scheme.onSurfaceVariant
                wrapMode: Text.Wrap
            }
        }
    }
}
