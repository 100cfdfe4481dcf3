import QtQuick
import Tallyn

// Tabs of equal width on a muted track: `values` lists { value, label }; the
// selected tab stands on the surface colour with a soft shadow, bold, the
// background moving over 180 ms. A tap on any tab hands its value to
// `tapped`, the selected one's too.
Rectangle {
    id: tabs

    property var values: []
    property int selected: 0
    signal tapped(int value)

    implicitHeight: 40
    radius: 12
    color: Theme.finance.mutedFill

    Row {
        anchors.fill: parent
        anchors.margins: 4

        Repeater {
            model: tabs.values

            Item {
                id: tab
                required property var modelData
                readonly property bool isSelected: modelData.value === tabs.selected
                objectName: "pillTab-" + modelData.value
                width: parent.width / Math.max(1, tabs.values.length)
                height: parent.height
                activeFocusOnTab: true

                Accessible.role: Accessible.PageTab
                Accessible.name: modelData.label
                Accessible.selected: isSelected
                Keys.onSpacePressed: tabs.tapped(modelData.value)
                Keys.onReturnPressed: tabs.tapped(modelData.value)

                SoftShadow {
                    anchors.fill: background
                    radius: background.radius
                    blur: 6
                    offsetY: 1
                    strength: 0.16
                    opacity: background.opacity
                }
                FocusRing {
                    offset: 0
                    radius: 9
                }
                Rectangle {
                    id: background
                    anchors.fill: parent
                    radius: 9
                    color: Theme.scheme.surface
                    opacity: tab.isSelected ? 1 : 0
                    Behavior on opacity { NumberAnimation { duration: 180 } }
                }
                AppText {
                    anchors.centerIn: parent
                    width: parent.width - 8
                    horizontalAlignment: Text.AlignHCenter
                    text: tab.modelData.label
                    textStyle: Theme.text.labelLarge
                    lineFactor: 1
                    font.weight: tab.isSelected ? Font.Bold : 600
                    color: tab.isSelected ? Theme.scheme.onSurface : Theme.scheme.onSurfaceVariant
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                HoverHandler {
                    cursorShape: Qt.PointingHandCursor
                }
                TapHandler {
                    onTapped: tabs.tapped(tab.modelData.value)
                }
            }
        }
    }
}
