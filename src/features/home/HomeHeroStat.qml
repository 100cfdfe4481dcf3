import QtQuick
import Tallyn

// One figure of the hero card: a translucent white box with the icon and the
// label, and the amount under them, shrunk to fit.
Rectangle {
    id: stat

    property string label
    property string icon
    property real amount
    property string currency: "INR"

    implicitHeight: column.implicitHeight + 20
    radius: 14
    color: Qt.rgba(1, 1, 1, 0.14)

    Column {
        id: column
        x: 12
        y: 10
        width: parent.width - 24
        spacing: 4

        Row {
            width: parent.width
            spacing: 6
            AppIcon {
                id: statIcon
                name: stat.icon
                size: 16
                color: "white"
            }
            AppText {
                width: parent.width - statIcon.width - parent.spacing
                anchors.verticalCenter: statIcon.verticalCenter
                text: stat.label
                textStyle: Theme.text.labelMedium
                color: Qt.rgba(1, 1, 1, 0.85)
                elide: Text.ElideRight
                maximumLineCount: 1
            }
        }
        AnimatedMoney {
            objectName: "heroStatAmount"
            width: parent.width
            amount: stat.amount
            currency: stat.currency
            textStyle: Theme.text.titleMedium
            font.weight: Font.Bold
            color: "white"
            fontSizeMode: Text.HorizontalFit
            minimumPixelSize: 10
            elide: Text.ElideNone
        }
    }
}
