import QtQuick
import Tallyn

// The account on the settings page: the user's circle with a camera badge,
// the display name over the e-mail address (both empty signed out) and the
// button that renames.
SurfaceCard {
    id: card

    property SettingsController controller: null
    property AuthStore session: null

    implicitHeight: Math.max(avatar.height, names.implicitHeight) + topPadding + bottomPadding

    Item {
        id: avatar
        objectName: "profileAvatar"
        width: 60
        height: 60
        anchors.verticalCenter: parent.verticalCenter

        UserAvatar {
            objectName: "avatarPicture"
            anchors.fill: parent
            session: card.session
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
            onTapped: ProfilePhoto.change(avatar, card.session)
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
