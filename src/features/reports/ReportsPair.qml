import QtQuick
import QtQuick.Layouts
import Tallyn

// Two lists of cards side by side in columns of equal width, each aligned at
// the top, while `wide`; else one column, the left list first. One grid
// whose column count flips, so the cards keep their state when it does.
GridLayout {
    id: pair

    property bool wide: false
    property alias leftCards: leftColumn.data
    property alias rightCards: rightColumn.data

    columns: wide ? 2 : 1
    columnSpacing: 16
    rowSpacing: 16

    Column {
        id: leftColumn
        objectName: "pairLeft"
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.alignment: Qt.AlignTop
        spacing: 8
        onChildrenChanged: pair.stretch(leftColumn)
    }
    Column {
        id: rightColumn
        objectName: "pairRight"
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        Layout.alignment: Qt.AlignTop
        spacing: 8
        onChildrenChanged: pair.stretch(rightColumn)
    }

    // Every card takes its column's width.
    function stretch(column) {
        for (let i = 0; i < column.children.length; ++i)
            column.children[i].width = Qt.binding(() => column.width)
    }
}
