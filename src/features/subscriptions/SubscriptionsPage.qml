import QtQuick
import Tallyn

// "Subscriptions": what the subscriptions detected in the active wallet
// cost a month and a year, every one of them as a row, and the hidden ones
// on request. Opened from the home screen's card; it follows the run's
// store and dismissed list.
AppPage {
    id: subscriptionsPage

    objectName: "subscriptionsPage"
    readonly property SubscriptionsPageModel controller: pageModel

    title: "Subscriptions"
    maxContentWidth: 720

    SubscriptionsPageModel {
        id: pageModel
        page: subscriptionsPage
    }

    Column {
        width: parent.width
        spacing: 16

        SurfaceCard {
            objectName: "subscriptionsSummary"
            width: parent.width
            implicitHeight: summary.implicitHeight + topPadding + bottomPadding

            Column {
                id: summary
                width: parent.width
                spacing: 8

                Item {
                    width: parent.width
                    implicitHeight: Math.max(monthly.implicitHeight, yearly.implicitHeight)

                    Column {
                        id: monthly
                        width: parent.width - yearly.width - 16
                        spacing: 4
                        AppText {
                            text: "Every month"
                            textStyle: Theme.text.bodySmall
                            color: Theme.scheme.onSurfaceVariant
                        }
                        AnimatedMoney {
                            objectName: "subscriptionsMonthly"
                            width: parent.width
                            amount: pageModel.monthlyMinor
                            currency: pageModel.currency
                            textStyle: Theme.text.headlineMedium
                            font.weight: Font.Bold
                        }
                    }
                    Column {
                        id: yearly
                        anchors.right: parent.right
                        width: Math.max(yearlyLabel.implicitWidth, yearlyAmount.implicitWidth, found.implicitWidth)
                        spacing: 4
                        AppText {
                            id: yearlyLabel
                            anchors.right: parent.right
                            text: "Every year"
                            textStyle: Theme.text.bodySmall
                            color: Theme.scheme.onSurfaceVariant
                        }
                        AppText {
                            id: yearlyAmount
                            objectName: "subscriptionsYearly"
                            anchors.right: parent.right
                            text: pageModel.yearlyText
                            textStyle: Theme.text.titleMedium
                            tabularFigures: true
                            font.weight: Font.Bold
                        }
                        AppText {
                            id: found
                            objectName: "subscriptionsFound"
                            anchors.right: parent.right
                            text: pageModel.foundText
                            textStyle: Theme.text.bodySmall
                            color: Theme.scheme.onSurfaceVariant
                        }
                    }
                }
                AppText {
                    objectName: "subscriptionsExcluded"
                    visible: text !== ""
                    width: parent.width
                    text: pageModel.excludedNote
                    textStyle: Theme.text.bodySmall
                    color: Theme.finance.warning
                    wrapMode: Text.Wrap
                }
            }
        }

        SurfaceCard {
            objectName: "subscriptionsEmpty"
            visible: pageModel.empty
            width: parent.width
            implicitHeight: emptyText.implicitHeight + topPadding + bottomPadding
            AppText {
                id: emptyText
                width: parent.width
                text: "Nothing yet. Tallyn looks for charges that repeat on a steady rhythm: weekly, monthly, quarterly or yearly, from the same merchant for a similar amount. It needs a few transactions to see the pattern."
                color: Theme.scheme.onSurfaceVariant
                wrapMode: Text.Wrap
            }
        }

        SurfaceCard {
            visible: !pageModel.empty
            width: parent.width
            padding: 0
            implicitHeight: subscriptionRows.implicitHeight

            Column {
                id: subscriptionRows
                objectName: "subscriptionRows"
                width: parent.width

                Repeater {
                    model: pageModel.rows

                    Column {
                        width: subscriptionRows.width
                        AppDivider {
                            visible: index > 0
                            width: parent.width
                            indent: 16
                            endIndent: 16
                        }
                        SubscriptionTile {
                            width: parent.width
                            rowId: model.rowId
                            name: model.name
                            amountText: model.amountText
                            periodText: model.periodText
                            dueText: model.dueText
                            dueSoon: model.dueSoon
                            changeLead: model.changeLead
                            changeAmountText: model.changeAmountText
                            priceUp: model.priceUp
                            perMonthText: model.perMonthText
                            onHideRequested: pageModel.hide(model.rowId)
                        }
                    }
                }
            }
        }

        AppButton {
            objectName: "subscriptionsHiddenToggle"
            visible: pageModel.hiddenRows.count > 0
            style: "text"
            text: pageModel.hiddenToggleText
            onClicked: pageModel.toggleHiddenList()
        }

        SurfaceCard {
            objectName: "subscriptionsHidden"
            visible: pageModel.hiddenListed && pageModel.hiddenRows.count > 0
            width: parent.width
            padding: 0
            implicitHeight: hiddenRows.implicitHeight

            Column {
                id: hiddenRows
                width: parent.width

                Repeater {
                    model: pageModel.hiddenRows

                    ListRow {
                        objectName: "hidden-" + model.rowId
                        width: hiddenRows.width
                        tappable: false
                        title: model.name
                        subtitle: model.subtitle
                        trailing: AppButton {
                            objectName: "subscriptionShowAgain"
                            style: "text"
                            text: "Show again"
                            onClicked: pageModel.showAgain(model.key)
                        }
                    }
                }
            }
        }

        AppText {
            width: parent.width
            text: "Found from your saved transactions, so it follows your account. Hiding a merchant is remembered on this device only."
            textStyle: Theme.text.bodySmall
            color: Theme.scheme.onSurfaceVariant
            wrapMode: Text.Wrap
        }
    }
}
