import QtQuick
import Tallyn

// The bottom navigation of narrow windows: Home, Activity, the add button,
// Budgets and Reports in five equal slots on the surface, below a hairline.
Rectangle {
    id: root

    property var destinations: []
    property int currentIndex: 0
    property bool addEnabled: true
    signal selected(int index)
    signal addTapped

    implicitHeight: 64
    color: Theme.scheme.surface

    Rectangle {
        width: parent.width
        height: 1
        color: Theme.finance.border
    }

    Row {
        anchors.fill: parent

        BottomBarSlot { destination: 0 }
        BottomBarSlot { destination: 1 }
        Item {
            width: root.width / 5
            height: root.height
            ShellAddButton {
                objectName: "bottomAddButton"
                anchors.centerIn: parent
                enabled: root.addEnabled
                onTapped: root.addTapped()
            }
        }
        BottomBarSlot { destination: 2 }
        BottomBarSlot { destination: 3 }
    }

    component BottomBarSlot: Item {
        id: entryItem

        property int destination
        readonly property var entry: root.destinations[destination] || {}
        readonly property bool selected: root.currentIndex === destination
        signal tapped

        width: root.width / 5
        height: root.height
        objectName: "bottomSlot-" + (entry.label || "")
        onTapped: root.selected(destination)
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: entry.label || ""
        Accessible.selected: selected
        Accessible.onPressAction: entryItem.tapped()
        Keys.onSpacePressed: entryItem.tapped()
        Keys.onReturnPressed: entryItem.tapped()

        Rectangle {
            anchors.centerIn: parent
            width: 72
            height: 72
            radius: 36
            color: Theme.scheme.primary
            opacity: slotTap.pressed ? 0.12 : slotHover.hovered ? 0.06 : 0
        }
        // The focus mark where the tint shows.
        Item {
            anchors.centerIn: parent
            width: 72
            height: 72
            FocusRing {
                shown: entryItem.activeFocus
                offset: 0
                radius: 36
            }
        }

        Column {
            anchors.centerIn: parent
            spacing: 3

            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: entryItem.selected ? entryItem.entry.selectedIcon || "" : entryItem.entry.icon || ""
                size: 24
                color: entryItem.selected ? Theme.scheme.primary : Theme.scheme.onSurfaceVariant
                scale: entryItem.selected ? 1.14 : 1
                Behavior on scale { NumberAnimation { duration: 260; easing.type: Easing.OutBack } }
            }
            Text {
                objectName: "slotLabel"
                anchors.horizontalCenter: parent.horizontalCenter
                textFormat: Text.PlainText
                text: entryItem.entry.label || ""
                color: entryItem.selected ? Theme.scheme.primary : Theme.scheme.onSurfaceVariant
                font.family: Theme.text.labelSmall.family
                font.pixelSize: 11
                font.weight: entryItem.selected ? 800 : 600
            }
            Rectangle {
                objectName: "slotGoldBar"
                anchors.horizontalCenter: parent.horizontalCenter
                width: entryItem.selected ? 16 : 0
                height: 3
                radius: 2
                color: Theme.finance.gold
                Behavior on width { NumberAnimation { duration: 260; easing.type: Easing.OutCubic } }
            }
        }

        HoverHandler {
            id: slotHover
            cursorShape: Qt.PointingHandCursor
        }
        TapHandler {
            id: slotTap
            onTapped: entryItem.tapped()
        }
    }
}
