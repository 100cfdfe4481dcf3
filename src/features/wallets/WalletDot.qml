import QtQuick
import Tallyn

// The round wallet badge: a disc in the wallet's colour with its currency's
// symbol in white, extra bold, at 0.46 of the diameter.
Rectangle {
    id: dot

    property string symbol
    property real size: 36

    width: size
    height: size
    radius: size / 2

    AppText {
        objectName: "walletDotSymbol"
        anchors.centerIn: parent
        width: parent.width - 4
        horizontalAlignment: Text.AlignHCenter
        text: dot.symbol
        font.pixelSize: dot.size * 0.46
        font.weight: 800
        lineFactor: 1
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 6
        color: "white"
    }
}
