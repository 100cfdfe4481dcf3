import QtQuick
import Tallyn

// The project's text: plain text always (never rich text, whatever the
// string holds), set in a theme style. Each line takes the style's line
// height in pixels, the pixel size times `lineFactor`, with the extra space
// shared evenly above and below the glyphs as the theme's type scale means
// it (Qt's proportional mode would multiply the font's own line spacing, and
// its fixed mode puts the extra space below). A factor below the font's own
// spacing keeps a single line at that spacing. With `tabularFigures` the
// style's copy with digits of one width is used, for amounts.
Text {

    property textStyle textStyle: Theme.text.bodyMedium
    property real lineFactor: textStyle.lineHeight
    property bool tabularFigures: false

    // The font's own height from the shared cache: a FontMetrics object in
    // every text costs more than the text.
    readonly property real leading: Math.max(0, lineHeight - Controls.fontHeight(font))

    textFormat: Text.PlainText
    font.family: tabularFigures ? textStyle.figuresFamily : textStyle.family
    font.pixelSize: textStyle.pixelSize
    font.weight: textStyle.weight
    font.letterSpacing: textStyle.letterSpacing
    lineHeightMode: Text.FixedHeight
    lineHeight: font.pixelSize * lineFactor
    topPadding: leading / 2
    bottomPadding: -leading / 2
    color: textStyle.color
}
