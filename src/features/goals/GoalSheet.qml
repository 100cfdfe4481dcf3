import QtQuick
import Tallyn

// The goal form: a new goal of the active wallet, or the goal `goalId`
// names. Name, glyph, target, what is already saved and an optional target
// date, with a preview of the status line while the target reads; checked
// when saved. Closes with true once saved.
BottomSheet {
    id: sheet

    property string goalId

    maxHeightShare: 1
    onActiveFocusChanged: if (activeFocus && !form.editing) nameField.forceActiveFocus()

    GoalSheetController {
        id: form
        sheet: sheet
        goalId: sheet.goalId
        target: targetField.text
        saved: savedField.text
        datePicker: Component { DatePickerDialog {} }
    }

    Component.onCompleted: {
        form.start()
        nameField.text = form.initialName
        targetField.text = form.initialTarget
        savedField.text = form.initialSaved
        if (!form.editing)
            nameField.forceActiveFocus()
    }

    function save() {
        if (form.save(nameField.text))
            sheet.close(true)
    }

    Column {
        x: 24
        width: parent.width - 48
        bottomPadding: 8
        spacing: 16

        AppText {
            objectName: "goal-heading"
            text: form.heading
            textStyle: Theme.text.titleLarge
        }

        AppTextField {
            id: nameField
            objectName: "goal-name"
            width: parent.width
            label: "What are you saving for?"
            hint: "Goa trip"
            errorText: form.nameError
            inputMethodHints: Qt.ImhNoPredictiveText
            onAccepted: sheet.save()
        }

        Flow {
            objectName: "goal-icons"
            width: parent.width
            spacing: 8

            Repeater {
                model: form.iconNames

                ChoiceChip {
                    objectName: "goal-icon-" + index
                    icon: modelData
                    selected: form.icon === index
                    onClicked: form.icon = index
                    HoverHandler { id: chipHover }
                    AppToolTip {
                        text: form.iconLabels[index]
                        hovered: chipHover.hovered
                    }
                }
            }
        }

        AppTextField {
            id: targetField
            objectName: "goal-target"
            width: parent.width
            label: form.targetLabel
            prefix: form.prefix
            errorText: form.targetError
            inputMethodHints: form.decimals > 0 ? Qt.ImhFormattedNumbersOnly : Qt.ImhDigitsOnly
            onAccepted: sheet.save()
        }

        AppTextField {
            id: savedField
            objectName: "goal-saved"
            width: parent.width
            label: "Already saved (optional)"
            hint: "0"
            prefix: form.prefix
            errorText: form.savedError
            inputMethodHints: form.decimals > 0 ? Qt.ImhFormattedNumbersOnly : Qt.ImhDigitsOnly
            onAccepted: sheet.save()
        }

        Row {
            spacing: 8
            AppButton {
                objectName: "goal-date"
                style: "outlined"
                icon: "calendar_today_rounded"
                text: form.dateText
                onClicked: form.pickDate()
            }
            AppButton {
                objectName: "goal-no-date"
                visible: form.hasDate
                style: "text"
                text: "No date"
                onClicked: form.clearDate()
            }
        }

        // The preview's room is kept while it is empty, so the line that
        // appears with the first digit of the target moves no field.
        Item {
            width: parent.width
            height: preview.height

            Rectangle {
                id: preview
                objectName: "goal-preview"
                visible: form.previewText !== ""
                width: parent.width
                height: previewRow.implicitHeight + 24
                radius: 12
                color: Qt.alpha(Theme.scheme.primary, 0.08)
                Row {
                    id: previewRow
                    x: 14
                    width: parent.width - 28
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 10
                    AppIcon {
                        id: bulb
                        name: "lightbulb_outline_rounded"
                        size: 20
                        color: Theme.scheme.primary
                    }
                    AppText {
                        objectName: "goal-preview-text"
                        width: parent.width - bulb.width - 10
                        anchors.verticalCenter: bulb.verticalCenter
                        text: form.previewText
                        tabularFigures: true
                        wrapMode: Text.Wrap
                    }
                }
            }
        }

        AppButton {
            objectName: "goal-save"
            width: parent.width
            height: 52
            text: form.saveText
            onClicked: sheet.save()
        }
    }
}
