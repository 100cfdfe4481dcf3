import QtQuick
import Tallyn

// A filled text field: a floating label, a hint while empty, an optional
// leading icon, prefix and trailing items, and under it the error text (or
// a helper text) and, with a limit, the character counter unless
// `showCounter` is false. The limit counts UTF-16 code units and holds for
// what the user types; text the program sets stays whole. With `digitsOnly`
// every other typed character is dropped before the limit applies, so a
// pasted "123-456" keeps its six digits. The field shows `errorText` as
// given: callers validate when they choose.
Item {
    id: root

    property string label
    property string hint
    property string errorText
    property string helperText
    property string prefix
    property string leadingIcon
    property int maxLength: 0
    property bool showCounter: true
    property bool digitsOnly: false
    // Keeps the room of one message line under the box while no message
    // shows, for a field whose message comes and goes as the user types or
    // saves: its arrival then moves nothing around it.
    property bool keepsMessageRoom: false
    property alias text: input.text
    property alias echoMode: input.echoMode
    property alias inputMethodHints: input.inputMethodHints
    property alias readOnly: input.readOnly
    property alias trailing: trailingSlot.data
    // Where Tab and Shift+Tab go from the text; by default the next and the
    // previous item in reading order.
    property Item tabTarget: null
    property Item backtabTarget: null
    readonly property alias input: input
    readonly property bool hasError: errorText !== ""
    readonly property bool floated: input.activeFocus || input.text !== "" || input.preeditText !== ""
    signal accepted

    implicitWidth: 280
    implicitHeight: box.height + (support.visible || keepsMessageRoom ? support.height + 4 : 0)
    activeFocusOnTab: true
    onActiveFocusChanged: if (activeFocus) input.forceActiveFocus()

    Accessible.role: Accessible.EditableText
    Accessible.name: label

    Rectangle {
        id: box
        width: parent.width
        height: 56
        radius: 12
        color: Theme.finance.mutedFill
        border.width: root.hasError || input.activeFocus ? 1.5 : 0
        border.color: root.hasError ? Theme.scheme.error : Theme.scheme.primary

        readonly property real textLeft: root.leadingIcon !== "" ? 48 : 16

        // The parts a field may lack (leading icon, prefix, hint, the line
        // under it) are made only for a field that has them.
        Loader {
            active: root.leadingIcon !== ""
            visible: active
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            sourceComponent: AppIcon {
                name: root.leadingIcon
                size: 22
                color: root.hasError ? Theme.scheme.error : Theme.scheme.onSurfaceVariant
            }
        }

        AppText {
            id: labelText
            objectName: "fieldLabel"
            x: box.textLeft
            width: trailingSlot.x - x - 4
            visible: root.label !== ""
            y: root.floated ? 8 : (box.height - height) / 2
            text: root.label
            textStyle: root.floated ? Theme.text.bodySmall : Theme.text.bodyLarge
            color: root.hasError ? Theme.scheme.error : input.activeFocus ? Theme.scheme.primary : Theme.scheme.onSurfaceVariant
            elide: Text.ElideRight
            maximumLineCount: 1
            Behavior on y { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
        }

        Loader {
            id: prefixText
            x: box.textLeft
            y: input.y
            active: root.prefix !== ""
            visible: active && (root.floated || root.label === "")
            sourceComponent: AppText {
                text: root.prefix
                textStyle: Theme.text.bodyLarge
                color: Theme.scheme.onSurfaceVariant
            }
        }

        TextInput {
            id: input
            objectName: "fieldInput"
            x: box.textLeft + (prefixText.visible ? prefixText.width : 0)
            y: root.label !== "" ? 26 : (box.height - height) / 2
            width: trailingSlot.x - x - 4
            clip: true
            font.family: Theme.text.bodyLarge.family
            font.pixelSize: Theme.text.bodyLarge.pixelSize
            font.letterSpacing: Theme.text.bodyLarge.letterSpacing
            color: Theme.scheme.onSurface
            selectionColor: Qt.rgba(Theme.scheme.primary.r, Theme.scheme.primary.g, Theme.scheme.primary.b, 0.3)
            selectedTextColor: Theme.scheme.onSurface
            selectByMouse: true
            opacity: root.label === "" || root.floated ? 1 : 0
            onAccepted: root.accepted()
            KeyNavigation.tab: root.tabTarget
            KeyNavigation.backtab: root.backtabTarget
        }

        Loader {
            x: input.x
            y: input.y
            width: input.width
            active: root.hint !== ""
            visible: active && input.text === "" && input.preeditText === "" && (root.floated || root.label === "")
            sourceComponent: AppText {
                objectName: "fieldHint"
                text: root.hint
                textStyle: Theme.text.bodyLarge
                color: Theme.scheme.onSurfaceVariant
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }

        Row {
            id: trailingSlot
            x: box.width - width - 4
            anchors.verticalCenter: parent.verticalCenter
        }

        TapHandler {
            onTapped: input.forceActiveFocus()
        }
    }

    TextLimiter {
        target: input
        limit: root.maxLength
        digitsOnly: root.digitsOnly
    }

    // The message and the counter, made once a field has either: most
    // fields show neither until Save finds an error.
    Loader {
        id: support
        y: box.height + 4
        width: parent.width
        active: root.keepsMessageRoom || root.errorText !== "" || root.helperText !== "" || root.maxLength > 0
        // Not the counter's own visibility: inside a hidden parent it reads
        // false and would keep this row hidden for good.
        visible: active && (root.errorText !== "" || root.helperText !== "" || (root.maxLength > 0 && root.showCounter))
        sourceComponent: Item {
            height: Math.max(message.implicitHeight, counter.implicitHeight)

            AppText {
                id: message
                objectName: "fieldMessage"
                x: 16
                width: counter.x - x - 16
                text: root.hasError ? root.errorText : root.helperText
                textStyle: Theme.text.bodySmall
                color: root.hasError ? Theme.scheme.error : Theme.scheme.onSurfaceVariant
                wrapMode: Text.Wrap
            }
            AppText {
                id: counter
                objectName: "fieldCounter"
                visible: root.maxLength > 0 && root.showCounter
                x: parent.width - width - 16
                text: Controls.counterText(input.text, root.maxLength)
                textStyle: Theme.text.bodySmall
                color: root.hasError ? Theme.scheme.error : Theme.scheme.onSurfaceVariant
            }
        }
    }
}
