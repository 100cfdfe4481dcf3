import QtQuick
import QtQuick.Layouts
import Tallyn

// The Budgets destination: one month of the active wallet at a time, its
// total budget, the "Budgeted so far" card while only categories have
// budgets, and a card per spending category in 1 to 3 columns. Tapping a
// card opens the budget dialog. It finds the run context itself.
Item {
    id: budgetsPage

    readonly property BudgetsController controller: budgetsController

    BudgetsController {
        id: budgetsController
        page: budgetsPage
        availableWidth: body.width
        budgetDialog: Component { BudgetDialog {} }
    }

    Component.onCompleted: budgetsController.start()

    Rectangle {
        anchors.fill: parent
        color: Theme.pageBackground
    }

    Flickable {
        id: flick
        objectName: "budgetsFlickable"
        anchors.fill: parent
        contentWidth: width
        contentHeight: body.height + 48
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Column {
            id: body
            x: 20
            y: 16
            width: flick.width - 40
            spacing: 16

            Column {
                width: parent.width
                spacing: 4
                RowLayout {
                    width: parent.width
                    spacing: 8
                    AppText {
                        objectName: "budgetsHeading"
                        Layout.fillWidth: true
                        text: "Budgets"
                        textStyle: Theme.text.headlineSmall
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    HelpIconButton {
                        objectName: "budgetsHelp"
                        topic: "budgets"
                    }
                }
                AppText {
                    width: parent.width
                    text: "Set a total, a limit per category, or both \u00b7 for every month or just one"
                    textStyle: Theme.text.bodySmall
                    color: Theme.scheme.onSurfaceVariant
                    wrapMode: Text.Wrap
                }
            }

            Item {
                objectName: "monthBar"
                width: parent.width
                implicitHeight: Math.max(previous.height, monthTexts.implicitHeight)

                IconButton {
                    id: previous
                    objectName: "previousMonth"
                    anchors.verticalCenter: parent.verticalCenter
                    icon: "chevron_left_rounded"
                    tooltip: "Previous month"
                    onClicked: budgetsController.shiftMonth(-1)
                }
                Column {
                    id: monthTexts
                    anchors.horizontalCenter: parent.horizontalCenter
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    AppText {
                        objectName: "monthName"
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: budgetsController.monthName
                        textStyle: Theme.text.titleLarge
                    }
                    AppButton {
                        objectName: "backToThisMonth"
                        anchors.horizontalCenter: parent.horizontalCenter
                        visible: !budgetsController.isThisMonth
                        style: "text"
                        text: "Back to this month"
                        onClicked: budgetsController.backToThisMonth()
                    }
                }
                IconButton {
                    objectName: "nextMonth"
                    x: parent.width - width
                    anchors.verticalCenter: parent.verticalCenter
                    icon: "chevron_right_rounded"
                    tooltip: "Next month"
                    onClicked: budgetsController.shiftMonth(1)
                }
            }

            BudgetTotalCard {
                objectName: "totalCard"
                width: parent.width
                controller: budgetsController
            }

            SurfaceCard {
                objectName: "soFarCard"
                visible: budgetsController.showSoFar
                width: parent.width
                implicitHeight: soFar.implicitHeight + topPadding + bottomPadding

                Column {
                    id: soFar
                    width: parent.width
                    spacing: 8
                    AppText {
                        text: "Budgeted so far"
                        textStyle: Theme.text.labelLarge
                        color: Theme.scheme.onSurfaceVariant
                    }
                    Row {
                        width: parent.width
                        spacing: 8
                        AnimatedMoney {
                            id: budgetedMoney
                            objectName: "soFarAmount"
                            amount: budgetsController.budgeted
                            currency: budgetsController.currency
                            textStyle: Theme.text.headlineMedium
                            font.weight: Font.Bold
                        }
                        AppText {
                            objectName: "soFarOf"
                            anchors.baseline: budgetedMoney.baseline
                            text: budgetsController.soFarOfText
                            tabularFigures: true
                            color: Theme.scheme.onSurfaceVariant
                        }
                    }
                    BudgetBar {
                        width: parent.width
                        fraction: budgetsController.soFarFraction
                    }
                }
            }

            GridLayout {
                id: grid
                objectName: "categoryGrid"
                readonly property real cellWidth: (width - columnSpacing * (columns - 1)) / columns
                width: parent.width
                columns: budgetsController.columns
                columnSpacing: 16
                rowSpacing: 16

                Repeater {
                    model: budgetsController.cards

                    FadeSlideIn {
                        id: cell
                        objectName: "cell-" + model.categoryId
                        Layout.preferredWidth: grid.cellWidth
                        Layout.fillHeight: true
                        implicitHeight: categoryCard.implicitHeight

                        BudgetCategoryCard {
                            id: categoryCard
                            objectName: "card-" + model.categoryId
                            width: cell.width
                            height: cell.height
                            controller: budgetsController
                            tappable: budgetsController.editable
                            categoryId: model.categoryId
                            label: model.label
                            icon: model.icon
                            categoryColor: model.categoryColor
                            monthOnly: model.monthOnly
                            statusText: model.statusText
                            statusTone: model.statusTone
                            hasLimit: model.hasLimit
                            fraction: model.fraction
                            detail: model.detail
                            onTapped: budgetsController.editCategory(model.categoryId)
                        }
                    }
                }
            }
        }
    }
}
