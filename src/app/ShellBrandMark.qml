import QtQuick
import Tallyn

// The product's mark on its gradient square beside the wordmark "Tallyn."
// (the compact top bar).
Row {
    spacing: 10

    Accessible.role: Accessible.Graphic
    Accessible.name: "Tallyn"

    GradientFill {
        width: 34
        height: 34
        radius: 10
        start: "#1E3A8A"
        end: "#0B1B3F"
        anchors.verticalCenter: parent.verticalCenter

        TallynMark {
            anchors.centerIn: parent
            size: 28
            Accessible.ignored: true
        }
    }

    Row {
        anchors.verticalCenter: parent.verticalCenter
        Accessible.ignored: true

        Text {
            textFormat: Text.PlainText
            text: "Tallyn"
            color: Theme.scheme.onSurface
            font.family: Theme.text.headlineSmall.family
            font.pixelSize: 22
            font.weight: 700
            font.letterSpacing: -0.7
            lineHeightMode: Text.ProportionalHeight
            lineHeight: 1.05
        }
        Text {
            textFormat: Text.PlainText
            text: "."
            color: Theme.finance.gold
            font.family: Theme.text.headlineSmall.family
            font.pixelSize: 22
            font.weight: 700
            lineHeightMode: Text.ProportionalHeight
            lineHeight: 1.05
        }
    }
}
