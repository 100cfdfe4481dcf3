import QtQuick
import Tallyn

// The side rail of wide windows, 104 pixels wide: a tile per destination,
// and at its foot the settings tile and the maker's mark.
Item {
    id: root

    property var destinations: []
    property int currentIndex: 0
    signal selected(int index)
    signal settingsRequested

    implicitWidth: 104

    Column {
        x: 14
        y: 22
        width: root.width - 14 - 6
        spacing: 10

        Repeater {
            model: root.destinations

            ShellRailButton {
                objectName: "railButton-" + modelData.label
                width: parent.width
                label: modelData.label
                icon: modelData.icon
                selectedIcon: modelData.selectedIcon
                selected: root.currentIndex === index
                onTapped: root.selected(index)
            }
        }
    }

    Column {
        x: 14
        width: root.width - 14 - 6
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 14
        spacing: 4

        ShellRailButton {
            objectName: "railButton-Settings"
            width: parent.width
            label: "Settings"
            icon: "settings_outlined"
            onTapped: root.settingsRequested()
        }
        ShellQuendoMark {
            objectName: "quendoMark"
            width: parent.width
        }
    }
}
