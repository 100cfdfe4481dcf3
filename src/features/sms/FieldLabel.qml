import QtQuick
import Tallyn

// The caption of a field of a review card: its label upper-cased in a small,
// heavy, spaced style, and a compact pill with the field's status, a check
// when the value is fine and an error mark when it is not.
Row {
    id: label

    property string text
    property string status
    property bool fine: true

    spacing: 8

    AppText {
        objectName: "fieldLabelText"
        anchors.verticalCenter: parent.verticalCenter
        text: label.text.toUpperCase()
        textStyle: Theme.text.labelSmall
        lineFactor: 1
        font.weight: Font.ExtraBold
        font.letterSpacing: 0.8
        color: Theme.scheme.onSurfaceVariant
    }
    StatusPill {
        objectName: "fieldStatus"
        anchors.verticalCenter: parent.verticalCenter
        compact: true
        text: label.status
        icon: label.fine ? "check_circle_rounded" : "error_rounded"
        color: label.fine ? Theme.finance.income : Theme.finance.warning
    }
}
