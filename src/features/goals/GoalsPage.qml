import QtQuick
import Tallyn

// "Savings goals": a summary of the active wallet's goals and every goal as
// a row, or the invitation when there are none; "New goal" floats at the
// bottom right. It finds the run context itself and follows the store.
AppPage {
    id: goalsPage

    readonly property GoalsController controller: goalsController

    title: "Savings goals"
    maxContentWidth: 720

    GoalsController {
        id: goalsController
        page: goalsPage
        goalSheet: Component { GoalSheet {} }
        moneySheet: Component { GoalMoneySheet {} }
        actionsSheet: Component { GoalActionsSheet {} }
        deleteDialog: Component { GoalDeleteDialog {} }
    }

    Component.onCompleted: goalsController.start()

    floatingAction: AppButton {
        objectName: "goal-new"
        icon: "add_rounded"
        text: "New goal"
        enabled: goalsController.canCreate
        onClicked: goalsController.newGoal()
    }

    Column {
        width: parent.width
        spacing: 16

        Column {
            objectName: "goalsEmpty"
            visible: goalsController.empty
            width: parent.width
            topPadding: 48
            spacing: 12
            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "flag_rounded"
                size: 48
                color: Theme.scheme.primary
            }
            AppText {
                anchors.horizontalCenter: parent.horizontalCenter
                text: "No goals yet"
                textStyle: Theme.text.titleLarge
            }
            AppText {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "Name what you are saving for and how much it needs. Add money to it whenever you put some aside."
                color: Theme.scheme.onSurfaceVariant
                wrapMode: Text.Wrap
            }
        }

        SurfaceCard {
            objectName: "goalsSummary"
            visible: !goalsController.empty
            width: parent.width
            implicitHeight: summary.implicitHeight + topPadding + bottomPadding

            Column {
                id: summary
                width: parent.width
                spacing: 8
                AppText {
                    text: "Saved towards your goals"
                    textStyle: Theme.text.bodySmall
                    color: Theme.scheme.onSurfaceVariant
                }
                AppText {
                    objectName: "goalsSummaryText"
                    width: parent.width
                    text: goalsController.summaryText
                    textStyle: Theme.text.titleLarge
                    tabularFigures: true
                    wrapMode: Text.Wrap
                }
                Rectangle {
                    width: parent.width
                    height: 8
                    radius: 4
                    color: Theme.finance.mutedFill
                    Rectangle {
                        width: parent.width * goalsController.summaryFraction
                        height: parent.height
                        radius: 4
                        color: Theme.scheme.primary
                    }
                }
                AppText {
                    objectName: "goalsExcluded"
                    visible: text !== ""
                    width: parent.width
                    text: goalsController.excludedNote
                    textStyle: Theme.text.bodySmall
                    color: Theme.finance.warning
                    wrapMode: Text.Wrap
                }
            }
        }

        SurfaceCard {
            visible: !goalsController.empty
            width: parent.width
            padding: 0
            implicitHeight: goalRows.implicitHeight

            Column {
                id: goalRows
                objectName: "goalRows"
                width: parent.width

                Repeater {
                    model: goalsController.rows

                    Column {
                        width: goalRows.width
                        AppDivider {
                            visible: index > 0
                            width: parent.width
                            indent: 16
                            endIndent: 16
                        }
                        GoalTile {
                            width: parent.width
                            goalId: model.goalId
                            name: model.name
                            icon: model.icon
                            reached: model.reached
                            progress: model.progress
                            percentText: model.percentText
                            amountsText: model.amountsText
                            statusLine: model.statusLine
                            editable: model.editable
                            onTapped: goalsController.openActions(model.goalId)
                            onAddClicked: goalsController.addMoney(model.goalId)
                        }
                    }
                }
            }
        }
    }
}
