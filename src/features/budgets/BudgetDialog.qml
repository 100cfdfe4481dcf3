import QtQuick
import Tallyn

// The budget dialog: every month or the shown month only, and the limit.
// Closes with { monthOnly, text } on "Save" when the amount passes the
// controller's check, or with nothing; the controller saves.
DialogFrame {
    id: dialog

    property BudgetsController controller: null
    property string prefix
    property int decimals: 2
    property string initialText
    property string monthOnlyLabel
    property bool monthOnly: false
    property string everyMonthFieldLabel
    property string monthOnlyFieldLabel
    property string everyMonthHelper
    property string monthOnlyHelper

    function save() {
        const error = dialog.controller ? dialog.controller.amountError(field.text) : ""
        field.errorText = error
        if (error === "")
            dialog.close(dialog.controller.budgetAnswer(dialog.monthOnly, field.text))
    }

    maxWidth: 440
    onActiveFocusChanged: if (activeFocus) field.forceActiveFocus()
    Component.onCompleted: field.text = dialog.initialText

    Column {
        width: parent.width
        spacing: 16

        SegmentedButtons {
            objectName: "budgetScope"
            width: parent.width
            segments: [
                { value: false, label: "Every month" },
                { value: true, label: dialog.monthOnlyLabel }
            ]
            value: dialog.monthOnly
            onActivated: (value) => dialog.monthOnly = value
        }

        AppTextField {
            id: field
            objectName: "budgetAmount"
            width: parent.width
            label: dialog.monthOnly ? dialog.monthOnlyFieldLabel : dialog.everyMonthFieldLabel
            helperText: dialog.monthOnly ? dialog.monthOnlyHelper : dialog.everyMonthHelper
            prefix: dialog.prefix
            inputMethodHints: dialog.decimals > 0 ? Qt.ImhFormattedNumbersOnly : Qt.ImhDigitsOnly
            onAccepted: dialog.save()
        }
    }

    actions: [
        AppButton {
            objectName: "budgetCancel"
            style: "text"
            text: "Cancel"
            onClicked: dialog.close(undefined)
        },
        AppButton {
            objectName: "budgetSave"
            style: "filled"
            text: "Save"
            onClicked: dialog.save()
        }
    ]
}
