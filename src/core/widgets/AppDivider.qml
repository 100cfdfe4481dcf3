import QtQuick
import Tallyn

// A hairline between rows, optionally indented from the left.
Item {
    property real indent: 0

    implicitWidth: 100
    implicitHeight: 1

    Rectangle {
        x: parent.indent
        width: parent.width - parent.indent
        height: 1
        color: Theme.finance.border
    }
}
