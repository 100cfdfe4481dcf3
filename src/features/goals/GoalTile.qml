import QtQuick
import Tallyn

// One goal row: its glyph (a check once reached), name and percentage, a
// progress bar, the saved and target amounts and the status line, and an
// add button. The goal's colour is the primary colour, green once reached.
Item {
    id: tile

    property string goalId
    property string name
    property string icon
    property bool reached
    property real progress
    property string percentText
    property string amountsText
    property string statusLine
    property bool editable: true
    signal tapped
    signal addClicked

    readonly property color tone: reached ? "#059669" : Theme.scheme.primary

    objectName: "goal-" + goalId
    implicitHeight: Math.max(texts.implicitHeight, badge.height) + 28

    // The whole row but its add button opens the goal's actions. Its hover
    // and press layer is inset and rounded to match the card's corners, so
    // it never shows past them on the first or last row.
    Rectangle {
        objectName: "goalStateLayer"
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom; right: addButton.left; margins: 4 }
        radius: 14
        color: Theme.scheme.onSurface
        opacity: rowTap.pressed ? 0.08 : rowHover.hovered ? 0.04 : 0
        HoverHandler { id: rowHover; cursorShape: Qt.PointingHandCursor }
        TapHandler {
            id: rowTap
            onTapped: tile.tapped()
        }
    }

    Rectangle {
        id: badge
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 44
        height: 44
        radius: 22
        color: Qt.alpha(tile.tone, 0.13)
        AppIcon {
            anchors.centerIn: parent
            name: tile.icon
            color: tile.tone
        }
    }

    Column {
        id: texts
        x: badge.x + badge.width + 14
        width: addButton.x - x - 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        Item {
            width: parent.width
            implicitHeight: nameText.implicitHeight
            AppText {
                id: nameText
                objectName: "goalName"
                width: parent.width - percent.implicitWidth - 8
                text: tile.name
                textStyle: Theme.text.titleSmall
                font.weight: Font.Bold
                maximumLineCount: 1
                elide: Text.ElideRight
            }
            AppText {
                id: percent
                objectName: "goalPercent"
                anchors.right: parent.right
                text: tile.percentText
                textStyle: Theme.text.labelLarge
                tabularFigures: true
                color: tile.tone
            }
        }
        Rectangle {
            width: parent.width
            height: 7
            radius: 3.5
            color: Qt.alpha(tile.tone, 0.14)
            Rectangle {
                width: parent.width * tile.progress
                height: parent.height
                radius: 3.5
                color: tile.tone
                Behavior on width { NumberAnimation { duration: 650; easing.type: Easing.OutCubic } }
            }
        }
        AppText {
            objectName: "goalAmounts"
            width: parent.width
            text: tile.amountsText
            textStyle: Theme.text.bodySmall
            tabularFigures: true
            wrapMode: Text.Wrap
        }
        AppText {
            objectName: "goalStatus"
            width: parent.width
            text: tile.statusLine
            textStyle: Theme.text.bodySmall
            tabularFigures: true
            color: Theme.scheme.onSurfaceVariant
            wrapMode: Text.Wrap
        }
    }

    IconButton {
        id: addButton
        objectName: "goal-add-" + tile.goalId
        x: parent.width - width - 8
        anchors.verticalCenter: parent.verticalCenter
        visible: tile.editable
        icon: "add_circle_outline_rounded"
        tooltip: "Add money"
        iconColor: tile.tone
        onClicked: tile.addClicked()
    }
}
