import QtQuick
import Tallyn

// Adding money to a goal or taking it out. Closes with the amount in minor
// units when it passes, or with nothing; the caller applies it.
BottomSheet {
    id: sheet

    property string goalId
    property bool takeOut: false

    maxHeightShare: 1
    onActiveFocusChanged: if (activeFocus) amountField.forceActiveFocus()

    GoalMoneyController {
        id: form
        sheet: sheet
        goalId: sheet.goalId
        takeOut: sheet.takeOut
    }

    Component.onCompleted: {
        form.start()
        amountField.forceActiveFocus()
    }

    function submit() {
        const amount = form.submit(amountField.text)
        if (amount !== null && amount !== undefined)
            sheet.close(amount)
    }

    Column {
        x: 24
        width: parent.width - 48
        bottomPadding: 8
        spacing: 16

        Column {
            width: parent.width
            spacing: 4
            AppText {
                objectName: "goal-money-heading"
                width: parent.width
                text: form.heading
                textStyle: Theme.text.titleLarge
                wrapMode: Text.Wrap
            }
            AppText {
                objectName: "goal-money-line"
                width: parent.width
                text: form.line
                tabularFigures: true
                color: Theme.scheme.onSurfaceVariant
                wrapMode: Text.Wrap
            }
        }

        AppTextField {
            id: amountField
            objectName: "goal-money-amount"
            width: parent.width
            label: form.fieldLabel
            prefix: form.prefix
            errorText: form.error
            inputMethodHints: form.decimals > 0 ? Qt.ImhFormattedNumbersOnly : Qt.ImhDigitsOnly
            onAccepted: sheet.submit()
        }

        Flow {
            objectName: "goal-money-chips"
            visible: form.quickAmounts.length > 0
            width: parent.width
            spacing: 8
            Repeater {
                model: form.quickAmounts
                ChipFrame {
                    objectName: "goal-money-chip-" + index
                    text: modelData.label
                    onClicked: amountField.text = modelData.text
                }
            }
        }

        AppButton {
            objectName: "goal-money-save"
            width: parent.width
            height: 52
            text: form.saveText
            onClicked: sheet.submit()
        }
    }
}
