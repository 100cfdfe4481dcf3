import QtQuick
import Tallyn

// The project's text: plain text always (never rich text, whatever the
// string holds), set in a theme style.
Text {
    property textStyle textStyle: Theme.text.bodyMedium

    textFormat: Text.PlainText
    font.family: textStyle.family
    font.pixelSize: textStyle.pixelSize
    font.weight: textStyle.weight
    font.letterSpacing: textStyle.letterSpacing
    lineHeightMode: Text.ProportionalHeight
    lineHeight: textStyle.lineHeight
    color: textStyle.color
}
