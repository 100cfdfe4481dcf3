import QtQuick
import Tallyn

// The transaction form as a bottom sheet: type, amount with its calculator,
// payee with the frequent payees, category, date, receipt, note and the
// buttons. Every rule is the controller's; the sheet shows it, hands it each
// edit and writes into a field only when the controller sets its text.
// Opened by showTransactionSheet, which makes the controller.
BottomSheet {
    id: sheet

    required property TransactionFormController controller

    title: controller.title
    // Not while Save waits for the receipt to be written.
    dismissible: !controller.busy

    Component.onCompleted: {
        amountField.text = controller.amountText
        payeeField.text = controller.merchantText
        noteField.text = controller.noteText
        // After the navigator has focused the sheet itself.
        if (!controller.editing)
            Qt.callLater(amountField.forceActiveFocus)
    }

    Connections {
        target: sheet.controller
        function onAmountTextSet(text, caret) {
            amountField.text = text
            amountField.input.cursorPosition = caret
        }
        function onMerchantTextSet(text) { payeeField.text = text }
        function onNoteTextSet(text) { noteField.text = text }
    }

    Column {
        x: 24
        width: parent.width - 48
        spacing: 12
        bottomPadding: 8

        SegmentedButtons {
            objectName: "transaction-type"
            width: parent.width
            segments: [
                { value: "expense", label: "Expense" },
                { value: "income", label: "Income" },
                { value: "refund", label: "Refund" }
            ]
            value: sheet.controller.type
            onActivated: (value) => sheet.controller.setType(value)
        }

        AppTextField {
            id: amountField
            objectName: "transaction-amount"
            width: parent.width
            label: sheet.controller.amountLabel
            prefix: sheet.controller.amountPrefix
            hint: sheet.controller.amountHint
            readOnly: !sheet.controller.amountEditable
            errorText: sheet.controller.amountError
            helperText: sheet.controller.amountLine
            keepsMessageRoom: true
            inputMethodHints: sheet.controller.amountHasDecimals ? Qt.ImhFormattedNumbersOnly : Qt.ImhDigitsOnly
            onTextChanged: sheet.controller.amountEdited(text)
            onAccepted: sheet.controller.save()
        }
        // The operator buttons take no focus, so a selection in the field
        // stays for them to replace.
        Binding {
            target: amountField.input
            property: "persistentSelection"
            value: true
        }

        Flow {
            objectName: "calculator-row"
            width: parent.width
            spacing: 8
            visible: sheet.controller.amountEditable

            Repeater {
                model: [
                    { inserted: "+", shown: "+", tip: "Add" },
                    { inserted: "-", shown: "\u2212", tip: "Subtract" },
                    { inserted: "\u00D7", shown: "\u00D7", tip: "Multiply" },
                    { inserted: "\u00F7", shown: "\u00F7", tip: "Divide" }
                ]
                TransactionCalculatorKey {
                    objectName: "calc-" + modelData.inserted
                    text: modelData.shown
                    tooltip: modelData.tip
                    onClicked: sheet.controller.insertOperator(modelData.inserted,
                        amountField.input.selectionStart, amountField.input.selectionEnd)
                }
            }
            // Made only while the text is a sum that works out.
            Loader {
                objectName: "calc-equals"
                active: sheet.controller.totalOffered
                visible: active
                sourceComponent: AppButton {
                    height: 36
                    style: "tonal"
                    text: "= Use total"
                    activeFocusOnTab: false
                    onClicked: sheet.controller.useTotal()
                }
            }
            AppButton {
                objectName: "split-bill"
                visible: sheet.controller.splitOffered
                height: 36
                style: "tonal"
                icon: "call_split_rounded"
                text: "Split bill"
                onClicked: splitWatch.target = Controls.openDialog(sheet, splitDialog, {
                    currency: sheet.controller.currency, startText: sheet.controller.splitStartText()
                })
            }
        }

        AppTextField {
            id: payeeField
            objectName: "transaction-payee"
            width: parent.width
            label: sheet.controller.payeeLabel
            errorText: sheet.controller.payeeError
            keepsMessageRoom: true
            onTextChanged: sheet.controller.merchantEdited(text)
            onAccepted: sheet.controller.save()
        }

        Column {
            objectName: "frequent-payees"
            width: parent.width
            spacing: 6
            visible: sheet.controller.frequent.length > 0

            AppText {
                text: "Frequent"
                textStyle: Theme.text.labelLarge
                color: Theme.scheme.onSurfaceVariant
            }
            // Six chips at most: a plain row made with the sheet, scrolled
            // sideways when wider than the sheet.
            Flickable {
                width: parent.width
                height: 32
                contentWidth: payeeChips.width
                flickableDirection: Flickable.HorizontalFlick
                clip: true
                boundsBehavior: Flickable.StopAtBounds

                Row {
                    id: payeeChips
                    spacing: 8

                    Repeater {
                        model: sheet.controller.frequent
                        ChoiceChip {
                            objectName: modelData.key
                            text: modelData.payee
                            icon: modelData.icon
                            iconColor: modelData.color
                            onClicked: sheet.controller.useFrequent(index)
                        }
                    }
                }
            }
        }

        Column {
            width: parent.width
            spacing: 6

            Row {
                spacing: 6
                AppText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Category"
                    textStyle: Theme.text.labelLarge
                    color: Theme.scheme.onSurfaceVariant
                }
                AppIcon {
                    objectName: "category-learned"
                    visible: sheet.controller.learned
                    anchors.verticalCenter: parent.verticalCenter
                    name: "auto_awesome_rounded"
                    size: 16
                    color: Theme.scheme.primary
                }
                AppText {
                    anchors.verticalCenter: parent.verticalCenter
                    visible: sheet.controller.learned
                    text: "from your history"
                    textStyle: Theme.text.labelMedium
                    color: Theme.scheme.primary
                }
            }
            DropDownField {
                objectName: "transaction-category"
                width: parent.width
                model: CategoriesModel {}
                valueRole: "categoryId"
                textRole: "name"
                value: sheet.controller.shownCategoryId
                onActivated: (value) => sheet.controller.chooseCategory(value)
            }
        }

        // Made only while an investment category is chosen.
        Loader {
            width: parent.width
            active: sheet.controller.savingHint !== ""
            visible: active
            sourceComponent: TransactionSavingHint {
                objectName: "saving-hint"
                text: sheet.controller.savingHint
                tint: sheet.controller.investmentColor
            }
        }

        Row {
            spacing: 8

            AppButton {
                objectName: "transaction-date"
                style: "outlined"
                icon: "calendar_today_rounded"
                text: sheet.controller.dateText
                onClicked: dateWatch.target = Controls.openDialog(sheet, datePicker, {
                    initialDay: sheet.controller.day,
                    firstDay: sheet.controller.firstPickableDay,
                    lastDay: sheet.controller.lastPickableDay
                })
            }
            ChoiceChip {
                objectName: "date-today"
                anchors.verticalCenter: parent.verticalCenter
                text: "Today"
                selected: sheet.controller.onToday
                onClicked: sheet.controller.setToday()
            }
            ChoiceChip {
                objectName: "date-yesterday"
                anchors.verticalCenter: parent.verticalCenter
                text: "Yesterday"
                selected: sheet.controller.onYesterday
                onClicked: sheet.controller.setYesterday()
            }
        }

        TransactionReceiptRow {
            width: parent.width
            controller: sheet.controller
        }

        TextAreaField {
            id: noteField
            objectName: "transaction-note"
            width: parent.width
            label: "Note (optional)"
            maxLength: 240
            minLines: 1
            maxLines: 2
            onTextChanged: sheet.controller.noteEdited(text)
        }

        BusyButton {
            objectName: "transaction-save"
            text: sheet.controller.saveLabel
            busy: sheet.controller.busy
            onPressed: sheet.controller.save()
        }

        // Only an edit offers these: a new form does not make them.
        Loader {
            width: parent.width
            active: sheet.controller.editing
            visible: active
            sourceComponent: Column {
                spacing: 12

                AppButton {
                    objectName: "add-again"
                    width: parent.width
                    height: 48
                    style: "outlined"
                    icon: "replay_rounded"
                    text: "Add again"
                    onClicked: sheet.controller.addAgain()
                }

                AppButton {
                    objectName: "transaction-delete"
                    width: parent.width
                    height: 48
                    style: "text"
                    icon: "delete_rounded"
                    text: "Delete transaction"
                    tint: Theme.scheme.error
                    onClicked: sheet.controller.deleteTransaction()
                }
            }
        }
    }

    Component {
        id: datePicker
        DatePickerDialog {}
    }
    Component {
        id: splitDialog
        TransactionSplitDialog {}
    }

    // Both go with the sheet, so an answer that comes after it closed
    // reaches nobody.
    Connections {
        id: dateWatch
        target: null
        function onClosed(result) {
            if (result !== undefined)
                sheet.controller.pickDay(result)
        }
    }
    Connections {
        id: splitWatch
        target: null
        function onClosed(result) {
            if (result !== undefined)
                sheet.controller.applySplit(result.people, result.share, result.total)
        }
    }
}
