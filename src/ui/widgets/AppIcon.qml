import QtQuick
import Tallyn

// A Material icon by name ("check_rounded", "bar_chart_outlined").
Text {
    property string name
    property real size: 24
    readonly property iconGlyph glyph: Icons.glyph(name)

    textFormat: Text.PlainText
    text: glyph.text
    font.family: glyph.family
    font.pixelSize: size
    horizontalAlignment: Text.AlignHCenter
    verticalAlignment: Text.AlignVCenter
    color: Theme.scheme.onSurface
    Accessible.ignored: true
}
