import QtQuick
import Tallyn

// The total monthly budget of the shown month: an invitation without one;
// with one, the month's spending against it, what is left or over, and how
// much of it the category budgets take. Tapping it edits the total.
SurfaceCard {
    id: card

    property BudgetsController controller: null
    readonly property bool hasTotal: controller !== null && controller.hasTotal

    tappable: controller !== null && controller.editable
    implicitHeight: (hasTotal ? withTotal.implicitHeight : invitation.implicitHeight) + topPadding + bottomPadding
    onTapped: controller.editTotal()

    Item {
        id: invitation
        objectName: "totalInvitation"
        visible: !card.hasTotal
        width: parent.width
        implicitHeight: Math.max(badge.height, invitationTexts.implicitHeight)

        Rectangle {
            id: badge
            width: 44
            height: 44
            radius: 22
            anchors.verticalCenter: parent.verticalCenter
            color: Qt.alpha(Theme.scheme.primary, 0.12)
            AppIcon {
                anchors.centerIn: parent
                name: "account_balance_wallet_rounded"
                color: Theme.scheme.primary
            }
        }
        Column {
            id: invitationTexts
            x: badge.width + 14
            width: chevron.x - x - 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 2
            AppText {
                width: parent.width
                text: "Set a total monthly budget"
                textStyle: Theme.text.titleMedium
                wrapMode: Text.Wrap
            }
            AppText {
                width: parent.width
                text: "One number for everything you spend. Category budgets are optional."
                textStyle: Theme.text.bodySmall
                color: Theme.scheme.onSurfaceVariant
                wrapMode: Text.Wrap
            }
        }
        AppIcon {
            id: chevron
            x: parent.width - width
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron_right_rounded"
            color: Theme.scheme.onSurfaceVariant
        }
    }

    Column {
        id: withTotal
        visible: card.hasTotal
        width: parent.width
        spacing: 10

        Row {
            width: parent.width
            spacing: 8
            AppText {
                width: parent.width - (monthOnlyTag.visible ? monthOnlyTag.width + 8 : 0)
                       - (status.visible ? status.width + 8 : 0) - pencil.width - 8
                anchors.verticalCenter: parent.verticalCenter
                text: "Total budget"
                textStyle: Theme.text.titleMedium
                elide: Text.ElideRight
            }
            BudgetMonthOnlyTag {
                id: monthOnlyTag
                visible: card.controller !== null && card.controller.totalMonthOnly
                anchors.verticalCenter: parent.verticalCenter
            }
            AppText {
                id: status
                objectName: "totalStatus"
                visible: text !== ""
                anchors.verticalCenter: parent.verticalCenter
                text: card.controller ? card.controller.totalStatusText : ""
                textStyle: Theme.text.labelMedium
                font.weight: Font.Bold
                color: card.controller ? card.controller.statusColor(card.controller.totalStatusTone, Theme.finance,
                    Theme.scheme.onSurfaceVariant) : Theme.scheme.onSurfaceVariant
            }
            AppIcon {
                id: pencil
                anchors.verticalCenter: parent.verticalCenter
                name: "edit_outlined"
                size: 20
                color: Theme.scheme.onSurfaceVariant
            }
        }

        Item {
            width: parent.width
            implicitHeight: spentMoney.implicitHeight
            AnimatedMoney {
                id: spentMoney
                objectName: "totalSpent"
                width: parent.width - ofLimit.implicitWidth - 12
                amount: card.controller ? card.controller.spent : 0
                currency: card.controller ? card.controller.currency : "INR"
                textStyle: Theme.text.headlineMedium
                font.weight: Font.Bold
            }
            AppText {
                id: ofLimit
                objectName: "totalOf"
                anchors.right: parent.right
                anchors.baseline: spentMoney.baseline
                text: card.controller ? card.controller.totalOfText : ""
                tabularFigures: true
                color: Theme.scheme.onSurfaceVariant
            }
        }

        BudgetBar {
            width: parent.width
            fraction: card.controller ? card.controller.totalFraction : 0
        }

        AppText {
            objectName: "totalRemainder"
            width: parent.width
            text: card.controller ? card.controller.totalRemainderText : ""
            textStyle: Theme.text.bodySmall
            tabularFigures: true
            color: Theme.scheme.onSurfaceVariant
            wrapMode: Text.Wrap
        }

        Rectangle {
            width: parent.width
            height: 1
            color: Theme.finance.border
        }

        Row {
            width: parent.width
            spacing: 8
            readonly property color tone: card.controller && card.controller.allocationOver ? Theme.finance.warning
                                                                                          : Theme.scheme.onSurfaceVariant
            AppIcon {
                id: allocationIcon
                name: card.controller && card.controller.allocationOver ? "warning_amber_rounded" : "pie_chart_outline_rounded"
                size: 18
                color: parent.tone
            }
            AppText {
                objectName: "totalAllocation"
                width: parent.width - allocationIcon.width - 8
                anchors.verticalCenter: allocationIcon.verticalCenter
                text: card.controller ? card.controller.allocationText : ""
                textStyle: Theme.text.bodySmall
                tabularFigures: true
                color: parent.tone
                wrapMode: Text.Wrap
            }
        }
    }
}
