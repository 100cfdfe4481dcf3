import QtQuick
import Tallyn

// A section's title row, with an optional trailing item at its end.
Item {
    id: header

    property string title
    property alias trailing: trailingSlot.data

    implicitWidth: 4 + titleText.implicitWidth + trailingSlot.width + 4
    implicitHeight: 8 + Math.max(titleText.implicitHeight, trailingSlot.height) + 10

    AppText {
        id: titleText
        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.right: trailingSlot.left
        y: 8 + (Math.max(implicitHeight, trailingSlot.height) - implicitHeight) / 2
        textStyle: Theme.text.titleMedium
        text: header.title
        elide: Text.ElideRight
        maximumLineCount: 1
    }

    Item {
        id: trailingSlot
        anchors.right: parent.right
        anchors.rightMargin: 4
        y: 8
        width: childrenRect.width
        height: childrenRect.height
    }
}
