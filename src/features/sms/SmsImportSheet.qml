import QtQuick
import Tallyn

// The message review sheet: the user pastes or types bank messages and has
// them read; every message that reads as a payment becomes a review card,
// and "Add" records the ticked ones and closes the sheet with true. The
// cards are made only as they scroll into view. Open it with
// SmsImports.openSheet.
BottomSheet {
    id: sheet

    property FinanceStore store
    property string initialText
    readonly property SmsImportController controller: review

    title: "Add from a message"
    maxWidth: 680

    SmsImportController {
        id: review
        store: sheet.store
        view: sheet
    }
    Component.onCompleted: review.start(sheet.initialText)

    list: ListView {
        id: cards
        objectName: "smsCards"
        boundsBehavior: Flickable.StopAtBounds
        spacing: 12
        model: review.entries
        reuseItems: false

        header: Column {
            width: cards.width
            spacing: 12
            // The header grows above the first card (a read adds the count
            // line, more lines of text grow the field): its top stays in view.
            onHeightChanged: Qt.callLater(cards.positionViewAtBeginning)
            bottomPadding: review.entryCount > 0 ? 12 : 0

            AppText {
                x: 24
                width: parent.width - 48
                text: "Paste a bank or card message (several are fine, one per paragraph). Tallyn reads the text you give it and never opens your messages."
                textStyle: Theme.text.bodyMedium
                color: Theme.scheme.onSurfaceVariant
                wrapMode: Text.Wrap
            }
            TextAreaField {
                id: messageField
                objectName: "smsText"
                x: 24
                width: parent.width - 48
                minLines: 3
                maxLines: 6
                hint: "Rs.450.00 debited from A/c XX1234 to Swiggy on 12-10-25"
                Component.onCompleted: text = review.text
            }
            Connections {
                target: messageField.input
                function onTextChanged() { review.text = messageField.text }
            }
            Connections {
                target: review
                function onTextChanged() {
                    if (messageField.text !== review.text)
                        messageField.text = review.text
                }
            }
            Row {
                x: 24
                spacing: 12
                AppButton {
                    objectName: "smsPaste"
                    style: "tonal"
                    icon: "content_paste_rounded"
                    text: "Paste"
                    onClicked: review.paste()
                }
                AppButton {
                    objectName: "smsRead"
                    text: "Read message"
                    onClicked: review.read()
                }
            }
            AppText {
                objectName: "smsLeftOut"
                visible: text !== ""
                x: 24
                width: parent.width - 48
                text: review.leftOutText
                textStyle: Theme.text.bodyMedium
                color: Theme.finance.warning
                wrapMode: Text.Wrap
            }
            AppText {
                objectName: "smsNoResult"
                visible: review.hasRead && review.entryCount === 0
                x: 24
                width: parent.width - 48
                text: "No amount found. OTP messages and texts without an amount are skipped."
                textStyle: Theme.text.bodyMedium
                color: Theme.finance.warning
                wrapMode: Text.Wrap
            }
            Item {
                visible: review.entryCount >= 2
                x: 24
                width: parent.width - 48
                height: tickAll.implicitHeight
                AppText {
                    objectName: "smsCount"
                    anchors.verticalCenter: parent.verticalCenter
                    text: review.countText
                    textStyle: Theme.text.titleSmall
                }
                AppButton {
                    id: tickAll
                    objectName: "smsTickAll"
                    anchors.right: parent.right
                    style: "text"
                    text: review.tickAllText
                    onClicked: review.toggleAll()
                }
            }
        }

        delegate: Item {
            id: slot
            required property int index
            required property var model
            width: cards.width
            height: card.implicitHeight

            SmsReviewCard {
                id: card
                x: 24
                width: slot.width - 48
                controller: review
                index: slot.index
                ticked: slot.model.ticked
                amountText: slot.model.amountText
                tickText: slot.model.tickText
                accountText: slot.model.accountText
                payeeCaption: slot.model.payeeCaption
                payeeStatus: slot.model.payeeStatus
                payeeFine: slot.model.payeeFine
                merchant: slot.model.merchant
                merchantMissing: slot.model.merchantMissing
                categoryStatus: slot.model.categoryStatus
                categoryFine: slot.model.categoryFine
                categoryText: slot.model.categoryText
                categoryIcon: slot.model.categoryIcon
                categoryColor: slot.model.categoryColor
                learned: slot.model.learned
                dateStatus: slot.model.dateStatus
                dateFine: slot.model.dateFine
                dateText: slot.model.dateText
                dateChosen: slot.model.dateChosen
                walletSupported: slot.model.walletSupported
                walletStatus: slot.model.walletStatus
                walletUnsupportedText: slot.model.walletUnsupportedText
                walletOptions: slot.model.walletOptions
                walletText: slot.model.walletText
                walletIsNew: slot.model.walletIsNew
                duplicateText: slot.model.duplicateText
                refundText: slot.model.refundText
                entryType: slot.model.entryType
            }
        }

        footer: Item {
            width: cards.width
            height: review.entryCount > 0 ? addButton.implicitHeight + 28 : 8
            AppButton {
                id: addButton
                objectName: "smsAdd"
                visible: review.entryCount > 0
                x: 24
                y: 16
                width: parent.width - 48
                text: review.addText
                enabled: review.tickedCount > 0
                onClicked: {
                    review.add()
                    sheet.close(true)
                }
            }
        }
    }
}
