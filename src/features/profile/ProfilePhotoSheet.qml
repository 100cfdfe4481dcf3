import QtQuick
import Tallyn

// The photo sheet of the profile picture: a photo from a file, a preset
// avatar, or, while there is a photo, removing it. Answers "gallery",
// "avatar" or "remove"; dismissed, nothing (showProfilePhotoSheet acts).
BottomSheet {
    id: sheet

    property bool hasPhoto: false

    ListRow {
        objectName: "choosePhoto"
        width: parent.width
        icon: "photo_library_outlined"
        iconColor: Theme.scheme.primary
        title: "Choose from library"
        onClicked: sheet.close("gallery")
    }
    ListRow {
        objectName: "chooseAvatar"
        width: parent.width
        icon: "face_rounded"
        iconColor: Theme.scheme.primary
        title: "Choose an avatar"
        subtitle: "No photo needed"
        onClicked: sheet.close("avatar")
    }
    ListRow {
        objectName: "removePhoto"
        width: parent.width
        visible: sheet.hasPhoto
        icon: "delete_outline_rounded"
        iconColor: Theme.finance.expense
        title: "Remove photo"
        onClicked: sheet.close("remove")
    }
    Item {
        width: parent.width
        height: 8
    }
}
