import QtQuick
import Tallyn

// A pill with the change from one amount to another ("▲ 9.0%", "▼ 50%",
// "Same", "New", "—") in its tone's colour, on that colour at 12 %.
Rectangle {
    id: badge

    property string text
    property int tone
    property bool large: false
    readonly property color tint: Reports.badgeColor(tone, Theme.finance, Theme.scheme.onSurfaceVariant)

    implicitWidth: label.implicitWidth + (large ? 20 : 14)
    implicitHeight: label.implicitHeight + (large ? 10 : 6)
    radius: height / 2
    color: Qt.rgba(tint.r, tint.g, tint.b, 0.12)

    AppText {
        id: label
        objectName: "badgeText"
        anchors.centerIn: parent
        text: badge.text
        textStyle: badge.large ? Theme.text.labelLarge : Theme.text.labelSmall
        lineFactor: 1.2
        font.weight: Font.Bold
        color: badge.tint
    }
}
