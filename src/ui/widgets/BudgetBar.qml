import QtQuick
import Tallyn

// A budget's progress: an 8-pixel rounded bar. Its colour follows the
// unclamped fraction at once; its length runs to a new fraction in 650 ms.
Item {
    id: bar

    property real fraction
    readonly property color fillColor: Widgets.budgetFillColor(fraction, Theme.finance, Theme.scheme.primary)
    property real filled: Widgets.budgetFillFraction(fraction)

    implicitHeight: 8

    Behavior on filled {
        NumberAnimation { duration: 650; easing.type: Easing.OutCubic }
    }

    Rectangle {
        objectName: "track"
        anchors.fill: parent
        radius: height / 2
        color: Theme.finance.mutedFill
    }

    Rectangle {
        objectName: "fill"
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
        width: parent.width * bar.filled
        radius: height / 2
        color: bar.fillColor
        visible: width > 0
    }
}
