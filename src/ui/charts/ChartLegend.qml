import QtQuick
import Tallyn

// The keys of a chart side by side, wrapping onto further lines when they do
// not fit: 12 apart within a line, lines 6 apart. `entries` is a list of
// { label, color }.
Flow {
    property var entries: []

    spacing: 6

    Repeater {
        model: parent.entries
        LegendDot {
            required property var modelData
            rightPadding: 6
            label: modelData.label
            color: modelData.color
        }
    }
}
