import QtQuick
import Tallyn

// A chart key: a small rounded square in the colour, then the label in small
// text; it takes only the width it needs.
Row {
    id: dot

    property string label
    property color color

    spacing: 6

    Rectangle {
        objectName: "legendSwatch"
        anchors.verticalCenter: parent.verticalCenter
        width: 10
        height: 10
        radius: 3
        color: dot.color
    }
    AppText {
        anchors.verticalCenter: parent.verticalCenter
        text: dot.label
        textStyle: Theme.text.bodySmall
    }
}
