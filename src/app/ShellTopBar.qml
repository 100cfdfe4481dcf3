import QtQuick
import Tallyn

// The shell's top bar. Wide: the account's circle, the wallet switcher in
// the free width and the sync badge, in one row. Compact: the brand mark,
// the sync badge and the account's circle in a first row, the wallet
// switcher across the width below.
Item {
    id: root

    property ShellController controller: null
    property bool compact: false
    signal accountRequested

    readonly property real topMargin: compact ? 6 : 8
    readonly property real firstRowHeight: compact ? 40 : 44

    implicitHeight: compact ? topMargin + firstRowHeight + 10 + switcher.height + 6 : topMargin + firstRowHeight + 6

    ShellBrandMark {
        objectName: "brandMark"
        visible: root.compact
        x: 16
        y: root.topMargin + (root.firstRowHeight - height) / 2
    }

    // The account's circle in a round ink response; a tap opens the
    // settings.
    Item {
        id: avatar
        objectName: "accountButton"
        width: 40
        height: 40
        x: root.compact ? root.width - 16 - width : 16
        y: root.topMargin + (root.firstRowHeight - height) / 2
        activeFocusOnTab: true

        Accessible.role: Accessible.Button
        Accessible.name: "Account and settings"
        Accessible.onPressAction: root.accountRequested()
        Keys.onSpacePressed: root.accountRequested()
        Keys.onReturnPressed: root.accountRequested()

        Rectangle {
            anchors.centerIn: parent
            width: 52
            height: 52
            radius: 26
            color: Theme.scheme.onSurface
            opacity: avatarTap.pressed ? 0.12 : avatarHover.hovered ? 0.08 : 0
        }
        FocusRing {
            radius: 20
        }
        UserAvatar {
            objectName: "avatarPicture"
            anchors.fill: parent
            radius: 20
        }
        HoverHandler {
            id: avatarHover
            cursorShape: Qt.PointingHandCursor
        }
        TapHandler {
            id: avatarTap
            onTapped: root.accountRequested()
        }
        AppToolTip {
            text: "Account and settings"
            hovered: avatarHover.hovered
            pressed: avatarTap.pressed
        }
    }

    ShellSyncBadge {
        id: badge
        objectName: "syncBadge"
        controller: root.controller
        x: root.compact ? avatar.x - 10 - width : root.width - 16 - width
        y: root.topMargin + (root.firstRowHeight - height) / 2
    }

    WalletSwitcher {
        id: switcher
        objectName: "walletSwitcher"
        height: 44
        x: root.compact ? 16 : avatar.x + avatar.width + 12
        y: root.compact ? root.topMargin + root.firstRowHeight + 10 : root.topMargin
        width: root.compact ? root.width - 32 : badge.x - 10 - x
    }
}
