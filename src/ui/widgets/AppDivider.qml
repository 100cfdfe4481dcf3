import QtQuick
import Tallyn

// A hairline between rows, optionally indented from the left and the right.
Item {
    property real indent: 0
    property real endIndent: 0

    implicitWidth: 100
    implicitHeight: 1

    Rectangle {
        x: parent.indent
        width: parent.width - parent.indent - parent.endIndent
        height: 1
        color: Theme.finance.border
    }
}
