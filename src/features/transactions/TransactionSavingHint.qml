import QtQuick
import Tallyn

// The note under an investment category: a box in the investments colour
// with a savings icon and the text.
Rectangle {
    id: hint

    property string text
    property color tint

    implicitHeight: row.implicitHeight + 24
    radius: 12
    color: Qt.rgba(tint.r, tint.g, tint.b, 0.10)
    border.width: 1
    border.color: Qt.rgba(tint.r, tint.g, tint.b, 0.35)

    Row {
        id: row
        x: 12
        y: 12
        width: parent.width - 24
        spacing: 10

        AppIcon {
            name: "savings_rounded"
            size: 20
            color: hint.tint
        }
        AppText {
            objectName: "savingHintText"
            width: parent.width - 30
            text: hint.text
            textStyle: Theme.text.bodySmall
            wrapMode: Text.Wrap
        }
    }
}
