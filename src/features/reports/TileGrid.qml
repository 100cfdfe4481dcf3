import QtQuick
import Tallyn

// Tiles in lines of `columns` (2 below 620 pixels of width), each as wide as
// a line of that many allows with 10 between them, filling a line before
// the next; each tile keeps its own height.
Flow {
    id: grid

    property int columns: 4
    readonly property int shownColumns: Reports.tileColumns(width, columns)
    readonly property real tileWidth: Reports.tileWidth(width, shownColumns)

    spacing: 10

    onChildrenChanged: fit()
    Component.onCompleted: fit()

    function fit() {
        for (let i = 0; i < children.length; ++i)
            children[i].width = Qt.binding(() => grid.tileWidth)
    }
}
