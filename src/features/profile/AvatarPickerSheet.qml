import QtQuick
import Tallyn

// The preset avatars: a large preview of the selected one (rocket at
// first), the twelve discs in centred rows to pick from, and "Use avatar",
// which answers the selected preset's identifier. Dismissed, nothing.
BottomSheet {
    id: sheet

    property string selected: ProfilePhoto.presetIds[0]

    title: "Choose an avatar"

    Item {
        width: parent.width
        height: preview.height + 28

        AvatarPresetDisc {
            id: preview
            objectName: "avatarPreview"
            y: 8
            anchors.horizontalCenter: parent.horizontalCenter
            width: 92
            height: 92
            presetId: sheet.selected
            Accessible.role: Accessible.Graphic
            Accessible.name: ProfilePhoto.presetLabel(sheet.selected)
        }
    }

    Column {
        id: choices
        objectName: "avatarChoices"
        width: parent.width
        spacing: 14

        Repeater {
            // Laid out once the sheet has its width, so no rows are made
            // for a width of nothing first.
            model: choices.width > 0 ? ProfilePhoto.presetRows(choices.width - 48) : []

            Row {
                id: choiceRow

                required property var modelData

                x: (choices.width - width) / 2
                spacing: 14

                Repeater {
                    model: choiceRow.modelData

                    Item {
                        id: choice

                        required property string modelData
                        readonly property bool chosen: sheet.selected === modelData
                        signal clicked

                        objectName: "avatar_" + modelData
                        width: 60
                        height: 60
                        activeFocusOnTab: true

                        Accessible.role: Accessible.RadioButton
                        Accessible.name: ProfilePhoto.presetLabel(modelData)
                        Accessible.checkable: true
                        Accessible.checked: chosen
                        Keys.onSpacePressed: clicked()
                        Keys.onReturnPressed: clicked()
                        onClicked: sheet.selected = modelData

                        Rectangle {
                            anchors.fill: parent
                            radius: width / 2
                            color: "transparent"
                            border.width: 2.5
                            border.color: choice.chosen ? Theme.scheme.primary : "transparent"
                        }
                        FocusRing {
                            radius: 30
                        }
                        AvatarPresetDisc {
                            anchors.centerIn: parent
                            width: 54
                            height: 54
                            presetId: choice.modelData
                        }
                        HoverHandler {
                            cursorShape: Qt.PointingHandCursor
                        }
                        TapHandler {
                            onTapped: choice.clicked()
                        }
                    }
                }
            }
        }
    }

    Item {
        width: parent.width
        height: 88

        AppButton {
            objectName: "useAvatar"
            x: 24
            y: 24
            width: parent.width - 48
            height: 48
            text: "Use avatar"
            onClicked: sheet.close(sheet.selected)
        }
    }
}
