import QtQuick
import QtQuick.Layouts
import Tallyn

// Four buttons of equal width: a new expense, income or refund, or
// transactions read from a bank message.
RowLayout {
    id: actions

    signal add(string type)
    signal addFromMessage

    spacing: 10

    HomeActionButton {
        objectName: "quick-expense"
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        label: "Expense"
        icon: "remove_rounded"
        tint: Theme.finance.expense
        onTapped: actions.add("expense")
    }
    HomeActionButton {
        objectName: "quick-income"
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        label: "Income"
        icon: "add_rounded"
        tint: Theme.finance.income
        onTapped: actions.add("income")
    }
    HomeActionButton {
        objectName: "quick-refund"
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        label: "Refund"
        icon: "undo_rounded"
        tint: Theme.finance.refund
        onTapped: actions.add("refund")
    }
    HomeActionButton {
        objectName: "quick-message"
        Layout.fillWidth: true
        Layout.preferredWidth: 1
        label: "Message"
        icon: "textsms_rounded"
        tint: Theme.scheme.primary
        onTapped: actions.addFromMessage()
    }
}
