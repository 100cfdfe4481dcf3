import QtQuick
import QtQuick.Layouts
import Tallyn

// "Budgets this month": the total and each category budget in force this
// month, whatever period the page shows, with spending of limit and a bar
// whose colour is the status. Nothing at all without budgets.
Column {
    id: budgetsCard

    required property DashboardModel dashboard

    visible: dashboard.hasBudgets
    spacing: 8

    SectionHeader {
        width: parent.width
        title: "Budgets this month"
    }
    SurfaceCard {
        width: parent.width
        implicitHeight: lines.implicitHeight + topPadding + bottomPadding

        Column {
            id: lines
            width: parent.width
            spacing: 14

            Repeater {
                model: budgetsCard.dashboard.budgets

                Column {
                    objectName: "homeBudget-" + model.key
                    width: lines.width
                    spacing: 6
                    RowLayout {
                        width: parent.width
                        spacing: 8
                        AppText {
                            Layout.fillWidth: true
                            text: model.label
                            font.weight: model.total ? Font.Bold : Font.Normal
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        AppText {
                            objectName: "homeBudgetAmounts"
                            text: model.amounts
                            textStyle: Theme.text.bodySmall
                            tabularFigures: true
                            color: Theme.scheme.onSurfaceVariant
                        }
                    }
                    BudgetBar {
                        width: parent.width
                        fraction: model.fraction
                    }
                }
            }
        }
    }
}
