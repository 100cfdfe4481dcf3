import QtQuick
import Tallyn

// The invitation while the wallet has no transaction: add an expense, or
// read transactions from a bank message.
FadeSlideIn {
    id: empty

    signal addExpense
    signal addFromMessage

    implicitHeight: card.implicitHeight

    SurfaceCard {
        id: card
        objectName: "homeEmptyState"
        width: empty.width
        padding: 28
        implicitHeight: content.implicitHeight + topPadding + bottomPadding

        Column {
            id: content
            width: parent.width
            spacing: 12

            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "insights_rounded"
                size: 48
                color: Theme.scheme.primary
            }
            AppText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "Start with your first transaction"
                textStyle: Theme.text.titleLarge
                wrapMode: Text.Wrap
            }
            AppText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "Add an expense or income, or read it from a bank message. Your dashboard, budgets and reports fill in as you go."
                color: Theme.scheme.onSurfaceVariant
                wrapMode: Text.Wrap
            }
            Flow {
                id: buttons
                width: Math.min(parent.width, addButton.implicitWidth + messageButton.implicitWidth + spacing)
                anchors.horizontalCenter: parent.horizontalCenter
                spacing: 10
                AppButton {
                    id: addButton
                    objectName: "empty-addExpense"
                    icon: "add_rounded"
                    text: "Add expense"
                    onClicked: empty.addExpense()
                }
                AppButton {
                    id: messageButton
                    objectName: "empty-addFromMessage"
                    style: "outlined"
                    icon: "textsms_rounded"
                    text: "Add from a bank message"
                    onClicked: empty.addFromMessage()
                }
            }
        }
    }
}
