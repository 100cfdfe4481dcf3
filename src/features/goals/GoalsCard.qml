import QtQuick
import Tallyn

// The home page's savings goals: the first `maxGoals` goals of the active
// wallet as rows, "N more" and "See all" leading to the goals page; with no
// goal, an invitation and "New goal". It finds the run context itself.
Column {
    id: goalsCard

    property int maxGoals: 3
    readonly property GoalsController controller: goalsController

    spacing: 8

    GoalsController {
        id: goalsController
        page: goalsCard
        listed: goalsCard.maxGoals
        goalSheet: Component { GoalSheet {} }
        moneySheet: Component { GoalMoneySheet {} }
        actionsSheet: Component { GoalActionsSheet {} }
        deleteDialog: Component { GoalDeleteDialog {} }
    }

    Component.onCompleted: goalsController.start()

    function openGoalsPage() {
        Controls.push(goalsCard, goalsPage)
    }

    Component {
        id: goalsPage
        GoalsPage {}
    }

    SectionHeader {
        width: parent.width
        title: "Savings goals"
        trailing: AppButton {
            objectName: "goals-seeAll"
            visible: !goalsController.empty
            style: "text"
            text: "See all"
            onClicked: goalsCard.openGoalsPage()
        }
    }

    SurfaceCard {
        objectName: "goalsInvitation"
        visible: goalsController.empty
        width: parent.width
        implicitHeight: invitation.implicitHeight + topPadding + bottomPadding

        Column {
            id: invitation
            width: parent.width
            spacing: 12
            Row {
                width: parent.width
                spacing: 14
                Rectangle {
                    id: flagBadge
                    width: 44
                    height: 44
                    radius: 22
                    color: Qt.rgba(Theme.scheme.primary.r, Theme.scheme.primary.g, Theme.scheme.primary.b, 0.12)
                    AppIcon {
                        anchors.centerIn: parent
                        name: "flag_rounded"
                        size: 22
                        color: Theme.scheme.primary
                    }
                }
                AppText {
                    width: parent.width - flagBadge.width - parent.spacing
                    anchors.verticalCenter: flagBadge.verticalCenter
                    text: "Saving up for a trip, a gadget or an emergency fund? Set a goal and watch it fill up."
                    wrapMode: Text.Wrap
                }
            }
            AppButton {
                objectName: "goal-new"
                style: "tonal"
                icon: "add_rounded"
                text: "New goal"
                enabled: goalsController.canCreate
                onClicked: goalsController.newGoal()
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
            objectName: "goalsCardRows"
            width: parent.width

            Repeater {
                model: goalsController.rows

                Column {
                    visible: index < goalsController.listed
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
            AppButton {
                objectName: "goals-more"
                visible: text !== ""
                x: 8
                style: "text"
                text: goalsController.moreText
                onClicked: goalsCard.openGoalsPage()
            }
        }
    }
}
