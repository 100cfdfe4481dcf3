import QtQuick
import Tallyn

// The home screen's subscriptions card: "Subscriptions" with "See all",
// then what the detected subscriptions cost a month and a year, the three
// due soonest and the first two price changes. The card and "See all" open
// the subscriptions page. With nothing detected it shows nothing at all and
// takes no room.
Item {
    id: card

    // The home screen's rebuild, local time.
    property date now
    readonly property SubscriptionsCardModel controller: cardModel

    function openPage() {
        Controls.push(card, pageComponent)
    }

    visible: !cardModel.empty
    implicitWidth: 360
    implicitHeight: visible ? content.implicitHeight : 0

    SubscriptionsCardModel {
        id: cardModel
        now: card.now
    }

    Component {
        id: pageComponent
        SubscriptionsPage {}
    }

    Column {
        id: content
        width: parent.width

        SectionHeader {
            width: parent.width
            title: "Subscriptions"
            trailing: AppButton {
                objectName: "subscriptionsSeeAll"
                style: "text"
                text: "See all"
                onClicked: card.openPage()
            }
        }

        SurfaceCard {
            objectName: "subscriptionsCard"
            width: parent.width
            tappable: true
            implicitHeight: lines.implicitHeight + topPadding + bottomPadding
            onTapped: card.openPage()

            Column {
                id: lines
                width: parent.width
                spacing: 4

                AppText {
                    objectName: "subscriptionsMonthlyLine"
                    width: parent.width
                    text: cardModel.monthlyText
                    textStyle: Theme.text.titleLarge
                    tabularFigures: true
                    font.weight: Font.Bold
                    maximumLineCount: 1
                    elide: Text.ElideRight
                }
                AppText {
                    objectName: "subscriptionsRecurringLine"
                    width: parent.width
                    text: cardModel.recurringText
                    textStyle: Theme.text.bodySmall
                    tabularFigures: true
                    color: Theme.scheme.onSurfaceVariant
                    wrapMode: Text.Wrap
                }
                AppText {
                    objectName: "subscriptionsCardExcluded"
                    visible: text !== ""
                    width: parent.width
                    text: cardModel.excludedNote
                    textStyle: Theme.text.bodySmall
                    color: Theme.finance.warning
                    wrapMode: Text.Wrap
                }
                Item {
                    width: 1
                    height: 6
                }
                Repeater {
                    model: cardModel.rows

                    Item {
                        objectName: "subscriptionsCardRow-" + model.rowId
                        width: lines.width
                        implicitHeight: Math.max(rowName.implicitHeight, rowAmount.implicitHeight) + 10

                        AppIcon {
                            id: rowIcon
                            anchors.verticalCenter: parent.verticalCenter
                            name: "autorenew_rounded"
                            size: 16
                            color: "#6366F1"
                        }
                        AppText {
                            id: rowName
                            objectName: "cardRowName"
                            x: rowIcon.width + 10
                            width: rowDue.x - x - 10
                            anchors.verticalCenter: parent.verticalCenter
                            text: model.name
                            maximumLineCount: 1
                            elide: Text.ElideRight
                        }
                        AppText {
                            id: rowDue
                            objectName: "cardRowDue"
                            x: rowAmount.x - width - 12
                            anchors.verticalCenter: parent.verticalCenter
                            text: model.dueText
                            textStyle: Theme.text.bodySmall
                            tabularFigures: true
                            font.weight: model.dueSoon ? Font.Bold : Theme.text.bodySmall.weight
                            color: model.dueSoon ? Theme.finance.warning : Theme.scheme.onSurfaceVariant
                        }
                        AppText {
                            id: rowAmount
                            objectName: "cardRowAmount"
                            x: parent.width - width
                            anchors.verticalCenter: parent.verticalCenter
                            text: model.amountText
                            tabularFigures: true
                            font.weight: Font.Bold
                        }
                    }
                }
                Repeater {
                    model: cardModel.changes

                    Item {
                        objectName: "subscriptionsCardChange-" + model.rowId
                        width: lines.width
                        implicitHeight: changeText.implicitHeight + 8

                        AppIcon {
                            id: changeIcon
                            y: 4 + (Math.min(changeText.implicitHeight, 24) - height) / 2
                            name: model.priceUp ? "trending_up_rounded" : "trending_down_rounded"
                            size: 16
                            color: model.priceUp ? Theme.finance.expense : Theme.finance.income
                        }
                        AppText {
                            id: changeText
                            objectName: "cardChangeText"
                            x: changeIcon.width + 10
                            y: 4
                            width: parent.width - x
                            text: model.changeLine
                            textStyle: Theme.text.bodySmall
                            tabularFigures: true
                            wrapMode: Text.Wrap
                        }
                    }
                }
            }
        }
    }
}
