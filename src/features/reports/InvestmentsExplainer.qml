import QtQuick
import Tallyn

// The box that says how investments work, tinted with the investment accent,
// with the button that records one.
Rectangle {
    id: box

    readonly property color accent: Reports.investmentAccent

    implicitHeight: column.implicitHeight + 32
    radius: 18
    color: Qt.rgba(accent.r, accent.g, accent.b, 0.08)
    border.width: 1
    border.color: Qt.rgba(accent.r, accent.g, accent.b, 0.25)

    Column {
        id: column
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 10

        Row {
            width: parent.width
            spacing: 10
            AppIcon {
                id: icon
                anchors.verticalCenter: parent.verticalCenter
                name: "savings"
                size: 22
                color: box.accent
            }
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - icon.width - parent.spacing
                text: "How investments work in Tallyn"
                textStyle: Theme.text.titleSmall
                wrapMode: Text.Wrap
            }
        }
        AppText {
            width: parent.width
            text: "Money you set aside (SIPs, FDs, RDs, PPF, stocks, gold) is not spending. Record it like an expense under \"Investments & savings\" and Tallyn keeps it out of your spending and budgets and adds it up here. Money that comes back, such as a matured FD, is income in the same category."
            textStyle: Theme.text.bodyMedium
            color: Theme.scheme.onSurfaceVariant
            wrapMode: Text.Wrap
        }
        AppButton {
            id: record
            objectName: "recordInvestment"
            enabled: AppContext.context !== null
            icon: "add"
            text: "Record an investment"
            implicitHeight: 36
            tint: box.accent
            tintContent: "white"
            onClicked: TransactionForms.showTransactionSheet(record,
                                                             { initialType: "expense", initialCategoryId: "investments" })
        }
    }
}
