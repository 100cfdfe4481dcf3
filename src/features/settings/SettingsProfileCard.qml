import QtQuick
import Tallyn

// The account on the settings page: the user's circle with a camera badge,
// the display name over the e-mail address (both empty signed out) and the
// button that renames.
SurfaceCard {
    id: card

    property SettingsController controller: null

    implicitHeight: Math.max(avatar.height, names.implicitHeight) + topPadding + bottomPadding

    // The user's circle in a round ink response; a tap, Space or Return
    // opens the photo sheet.
    Item {
        id: avatar
        objectName: "profileAvatar"
        width: 60
        height: 60
        anchors.verticalCenter: parent.verticalCenter
        activeFocusOnTab: true

        function changePhoto() {
            ProfilePhoto.change(avatar)
        }

        Accessible.role: Accessible.Button
        Accessible.name: "Change profile photo"
        Accessible.onPressAction: changePhoto()
        Keys.onSpacePressed: changePhoto()
        Keys.onReturnPressed: changePhoto()

        Rectangle {
            anchors.centerIn: parent
            width: 72
            height: 72
            radius: 36
            color: Theme.scheme.onSurface
            opacity: avatarTap.pressed ? 0.12 : avatarHover.hovered ? 0.08 : 0
        }
        // Where the tint shows, under the camera badge.
        FocusRing {
            offset: 6
            radius: 30
        }
        UserAvatar {
            objectName: "avatarPicture"
            anchors.fill: parent
            radius: 30
        }
        Rectangle {
            objectName: "cameraBadge"
            x: parent.width - width + 2
            y: parent.height - height + 2
            width: 24
            height: 24
            radius: 12
            color: Theme.scheme.surface
            border.width: 1
            border.color: Theme.finance.border
            AppIcon {
                anchors.centerIn: parent
                name: "photo_camera_rounded"
                size: 13
                color: Theme.scheme.primary
            }
        }
        HoverHandler {
            id: avatarHover
            cursorShape: Qt.PointingHandCursor
        }
        TapHandler {
            id: avatarTap
            onTapped: avatar.changePhoto()
        }
        AppToolTip {
            text: "Change profile photo"
            hovered: avatarHover.hovered
            pressed: avatarTap.pressed
        }
    }

    Column {
        id: names
        x: avatar.width + 16
        width: editButton.x - x - 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        AppText {
            objectName: "profileName"
            width: parent.width
            text: card.controller ? card.controller.displayName : ""
            textStyle: Theme.text.titleLarge
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        TextEdit {
            objectName: "profileEmail"
            width: parent.width
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            text: card.controller ? card.controller.email : ""
            color: Theme.scheme.onSurfaceVariant
            selectionColor: Theme.scheme.primaryContainer
            selectedTextColor: Theme.scheme.onPrimaryContainer
            font.family: Theme.text.bodyMedium.family
            font.pixelSize: Theme.text.bodyMedium.pixelSize
            wrapMode: TextEdit.NoWrap
            clip: true
        }
    }

    IconButton {
        id: editButton
        objectName: "editName"
        x: parent.width - width
        anchors.verticalCenter: parent.verticalCenter
        icon: "edit_outlined"
        tooltip: "Edit name"
        onClicked: card.controller.editName()
    }
}
