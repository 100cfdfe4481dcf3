import QtQuick
import Tallyn

// A filled multi-line field with a label, a hint, an error text and a
// character limit with its counter. The limit holds for what the user types;
// text the program sets stays whole. It grows from `minLines` to `maxLines`
// lines and scrolls beyond that. Tab leaves it, as it leaves every field of a
// form.
Item {
    id: root

    property string label
    property string hint
    property string errorText
    property string helperText
    property int maxLength: 0
    property int minLines: 3
    property int maxLines: 6
    property alias text: edit.text
    readonly property alias input: edit
    readonly property bool hasError: errorText !== ""

    readonly property real lineHeight: Math.ceil(Theme.text.bodyLarge.pixelSize * Theme.text.bodyLarge.lineHeight)
    readonly property real labelSpace: label !== "" ? 26 : 14

    implicitWidth: 320
    implicitHeight: box.height + (support.visible ? support.height + 4 : 0)
    activeFocusOnTab: true
    onActiveFocusChanged: if (activeFocus) edit.forceActiveFocus()

    Accessible.role: Accessible.EditableText
    Accessible.name: label

    Rectangle {
        id: box
        width: parent.width
        height: root.labelSpace + Math.min(Math.max(edit.contentHeight, root.minLines * root.lineHeight), root.maxLines * root.lineHeight) + 12
        radius: 12
        color: Theme.finance.mutedFill
        border.width: root.hasError || edit.activeFocus ? 1.5 : 0
        border.color: root.hasError ? Theme.scheme.error : Theme.scheme.primary

        AppText {
            x: 16
            y: 8
            width: parent.width - 32
            visible: root.label !== ""
            text: root.label
            textStyle: Theme.text.bodySmall
            color: root.hasError ? Theme.scheme.error : edit.activeFocus ? Theme.scheme.primary : Theme.scheme.onSurfaceVariant
            elide: Text.ElideRight
        }

        Flickable {
            id: flick
            x: 16
            y: root.labelSpace
            width: parent.width - 32
            height: parent.height - root.labelSpace - 12
            contentWidth: width
            contentHeight: edit.contentHeight
            clip: true
            boundsBehavior: Flickable.StopAtBounds
            interactive: contentHeight > height

            function ensureVisible(r) {
                if (contentY >= r.y)
                    contentY = r.y
                else if (contentY + height <= r.y + r.height)
                    contentY = r.y + r.height - height
            }

            TextEdit {
                id: edit
                objectName: "fieldInput"
                width: flick.width
                wrapMode: TextEdit.Wrap
                textFormat: TextEdit.PlainText
                font.family: Theme.text.bodyLarge.family
                font.pixelSize: Theme.text.bodyLarge.pixelSize
                font.letterSpacing: Theme.text.bodyLarge.letterSpacing
                color: Theme.scheme.onSurface
                selectionColor: Qt.rgba(Theme.scheme.primary.r, Theme.scheme.primary.g, Theme.scheme.primary.b, 0.3)
                selectedTextColor: Theme.scheme.onSurface
                selectByMouse: true
                onCursorRectangleChanged: flick.ensureVisible(cursorRectangle)
                // Tab and Shift+Tab, with or without Ctrl, move on as they do
                // from a one-line field: the text never takes a typed tab.
                Keys.onPressed: (event) => { event.accepted = Controls.tabAway(root, event.key, event.modifiers) }
            }
        }

        // Made only for a field with a hint.
        Loader {
            x: 16
            y: root.labelSpace
            width: parent.width - 32
            active: root.hint !== ""
            visible: active && edit.text === "" && edit.preeditText === ""
            sourceComponent: AppText {
                objectName: "fieldHint"
                text: root.hint
                textStyle: Theme.text.bodyLarge
                color: Theme.scheme.onSurfaceVariant
                wrapMode: Text.Wrap
            }
        }

        TapHandler {
            onTapped: edit.forceActiveFocus()
        }
    }

    TextLimiter {
        target: edit
        limit: root.maxLength
    }

    // The message and the counter, made once the field has either.
    Loader {
        id: support
        y: box.height + 4
        width: parent.width
        active: root.errorText !== "" || root.helperText !== "" || root.maxLength > 0
        // Not the counter's own visibility: inside a hidden parent it reads
        // false and would keep this row hidden for good.
        visible: active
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
                visible: root.maxLength > 0
                x: parent.width - width - 16
                text: Controls.counterText(edit.text, root.maxLength)
                textStyle: Theme.text.bodySmall
                color: root.hasError ? Theme.scheme.error : Theme.scheme.onSurfaceVariant
            }
        }
    }
}
