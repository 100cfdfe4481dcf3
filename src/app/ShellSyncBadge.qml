import QtQuick
import Tallyn

// The state of sync as a pill in the top bar: an icon (a ring while syncing)
// and a short label in the state's colour on a 12 % tint of it; the long
// text as its tooltip. A tap syncs at once, except while a sync runs.
Item {
    id: root

    property ShellController controller: null
    readonly property color tone: SyncLook.color(controller ? controller.syncState : 0, Theme.finance,
        Theme.scheme.primary)
    readonly property bool tappable: controller !== null && controller.badgeTappable

    implicitWidth: row.implicitWidth + 24
    implicitHeight: 36
    activeFocusOnTab: tappable

    Accessible.role: Accessible.Button
    Accessible.name: controller ? controller.badgeText : ""
    Accessible.onPressAction: if (root.tappable) root.controller.syncNow()
    Keys.onSpacePressed: if (root.tappable) root.controller.syncNow()
    Keys.onReturnPressed: if (root.tappable) root.controller.syncNow()

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: Qt.rgba(root.tone.r, root.tone.g, root.tone.b, 0.12)
    }
    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: root.tone
        opacity: !root.tappable ? 0 : tap.pressed ? 0.14 : hover.hovered ? 0.08 : 0
    }
    FocusRing {
        radius: root.height / 2
    }

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6

        Item {
            width: 16
            height: 16
            anchors.verticalCenter: parent.verticalCenter

            AppIcon {
                objectName: "badgeIcon"
                anchors.centerIn: parent
                visible: root.controller !== null && root.controller.badgeIcon !== ""
                name: root.controller ? root.controller.badgeIcon : ""
                size: 16
                color: root.tone
            }
            BusySpinner {
                objectName: "badgeRing"
                anchors.centerIn: parent
                visible: root.controller !== null && root.controller.badgeIcon === ""
                width: 14
                height: 14
                strokeWidth: 2
                color: root.tone
            }
        }
        Text {
            objectName: "badgeLabel"
            anchors.verticalCenter: parent.verticalCenter
            textFormat: Text.PlainText
            text: root.controller ? root.controller.badgeLabel : ""
            color: root.tone
            font.family: Theme.text.labelSmall.family
            font.pixelSize: 12
            font.weight: 800
        }
    }

    HoverHandler {
        id: hover
        cursorShape: root.tappable ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
    TapHandler {
        id: tap
        enabled: root.tappable
        onTapped: root.controller.syncNow()
    }
    AppToolTip {
        objectName: "badgeToolTip"
        text: root.controller ? root.controller.badgeText : ""
        hovered: hover.hovered
        pressed: tap.pressed
    }
}
