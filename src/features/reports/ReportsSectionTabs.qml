import QtQuick
import Tallyn

// The strip of section tabs, equal in width: each the section's icon over
// its label. The selected tab stands on the diagonal hero gradient, its icon
// and label in white; the background moves over 200 ms. A tap on any tab,
// the selected one too, hands its section to `tapped`.
Item {
    id: strip

    property var sections: []
    property int section: 0
    signal tapped(int section)

    implicitHeight: 64

    Rectangle {
        anchors.fill: parent
        radius: 18
        color: Theme.scheme.surface
        border.width: 1
        border.color: Theme.finance.border
    }

    Row {
        id: row
        anchors.fill: parent
        anchors.margins: 4

        Repeater {
            model: strip.sections

            Item {
                id: tab
                required property var modelData
                readonly property bool selected: modelData.value === strip.section
                objectName: "sectionTab-" + modelData.value
                width: row.width / Math.max(1, strip.sections.length)
                height: row.height
                activeFocusOnTab: true

                Accessible.role: Accessible.PageTab
                Accessible.name: modelData.label
                Accessible.selected: selected
                Keys.onSpacePressed: strip.tapped(modelData.value)
                Keys.onReturnPressed: strip.tapped(modelData.value)

                GradientFill {
                    anchors.fill: parent
                    radius: 14
                    start: Theme.finance.heroStart
                    end: Theme.finance.heroEnd
                    opacity: tab.selected ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: 200 } }
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 14
                    color: Theme.scheme.onSurface
                    opacity: tap.pressed ? 0.1 : hover.hovered ? 0.05 : 0
                }
                // Inside the tab, on its fill: white on the chosen one.
                FocusRing {
                    color: tab.selected ? "white" : Theme.scheme.primary
                    offset: -3
                    radius: 14
                }

                Column {
                    anchors.centerIn: parent
                    width: parent.width - 8
                    spacing: 2

                    AppIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: tab.modelData.icon
                        size: 22
                        color: tab.selected ? "white" : Theme.scheme.onSurfaceVariant
                    }
                    AppText {
                        objectName: "sectionLabel"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: tab.modelData.label
                        textStyle: Theme.text.labelMedium
                        lineFactor: 1
                        font.weight: tab.selected ? 800 : 600
                        color: tab.selected ? "white" : Theme.scheme.onSurface
                        maximumLineCount: 1
                        fontSizeMode: Text.HorizontalFit
                        minimumPixelSize: 8
                    }
                }

                HoverHandler {
                    id: hover
                    cursorShape: Qt.PointingHandCursor
                }
                TapHandler {
                    id: tap
                    onTapped: strip.tapped(tab.modelData.value)
                }
            }
        }
    }
}
