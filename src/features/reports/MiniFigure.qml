import QtQuick
import Tallyn

// A small headline figure: its label, the value bold (shrunk to fit its
// width) and an optional caption.
Column {
    id: figure

    property string label
    property string value
    property string caption

    spacing: 2

    AppText {
        objectName: "figureLabel"
        width: parent.width
        text: figure.label
        textStyle: Theme.text.labelSmall
        color: Theme.scheme.onSurfaceVariant
        elide: Text.ElideRight
        maximumLineCount: 1
    }
    AppText {
        objectName: "figureValue"
        width: parent.width
        text: figure.value
        textStyle: Theme.text.titleMedium
        font.weight: Font.Bold
        tabularFigures: true
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 10
        maximumLineCount: 1
    }
    AppText {
        objectName: "figureCaption"
        visible: figure.caption !== ""
        width: parent.width
        text: figure.caption
        textStyle: Theme.text.labelSmall
        color: Theme.scheme.onSurfaceVariant
        elide: Text.ElideRight
        maximumLineCount: 1
    }
}
