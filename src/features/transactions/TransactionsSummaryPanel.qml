import QtQuick
import Tallyn

// Sums up what the transactions list shows: four tiles (spent, income,
// invested, left over), the count and pace line, where the money went and
// the biggest expense. It has no state: it shows `summary` under `scope`,
// with the rows of `categories` (the summary's categories as a model, so
// that the rows stay while their figures change).
SurfaceCard {
    id: panel

    property string scope
    property summaryPanelTexts summary
    property SummaryCategoriesModel categories

    objectName: "activity-summary"
    padding: 18
    implicitHeight: column.height + 36

    Column {
        id: column
        width: parent.width
        spacing: 14

        Column {
            width: parent.width
            spacing: 2
            AppText {
                text: "Shown here"
                textStyle: Theme.text.titleMedium
                font.weight: 700
            }
            AppText {
                objectName: "summaryScope"
                width: parent.width
                text: panel.scope
                textStyle: Theme.text.bodySmall
                color: Theme.scheme.onSurfaceVariant
                wrapMode: Text.Wrap
            }
        }

        AppText {
            objectName: "summaryEmpty"
            visible: panel.summary.empty
            text: "Nothing to add up."
            textStyle: Theme.text.bodyMedium
            color: Theme.scheme.onSurfaceVariant
        }

        Grid {
            id: tiles
            visible: !panel.summary.empty
            width: parent.width
            columns: 2
            spacing: 10
            readonly property real tileWidth: (width - spacing) / 2

            SummaryTile {
                objectName: "summary-spent"
                width: tiles.tileWidth
                label: "Spent"
                icon: "north_east_rounded"
                amount: panel.summary.spent
                tint: Theme.finance.expense
            }
            SummaryTile {
                objectName: "summary-income"
                width: tiles.tileWidth
                label: "Income"
                icon: "south_west_rounded"
                amount: panel.summary.income
                tint: Theme.finance.income
            }
            SummaryTile {
                objectName: "summary-invested"
                width: tiles.tileWidth
                label: "Invested"
                icon: "trending_up_rounded"
                amount: panel.summary.invested
                tint: TransactionRows.investmentColor
            }
            SummaryTile {
                objectName: "summary-leftOver"
                width: tiles.tileWidth
                label: "Left over"
                icon: "account_balance_wallet_rounded"
                amount: panel.summary.leftOver
                tint: panel.summary.leftOverNegative ? Theme.finance.expense : Theme.scheme.primary
            }
        }

        AppText {
            objectName: "summaryCount"
            visible: !panel.summary.empty
            width: parent.width
            text: panel.summary.countLine
            textStyle: Theme.text.bodySmall
            color: Theme.scheme.onSurfaceVariant
            wrapMode: Text.Wrap
        }

        Column {
            objectName: "summaryCategories"
            visible: !panel.summary.empty && categoryRows.count > 0
            width: parent.width
            spacing: 10

            AppText {
                text: "Where it went"
                textStyle: Theme.text.labelLarge
                font.weight: 700
            }
            Repeater {
                id: categoryRows
                model: panel.categories

                Column {
                    id: categoryRow

                    required property string categoryId
                    required property string label
                    required property string icon
                    required property color color
                    required property string amount
                    required property real fraction

                    objectName: "summaryCategory-" + categoryId
                    width: parent.width
                    spacing: 6

                    Item {
                        width: parent.width
                        height: Math.max(categoryLabel.height, 18)

                        AppIcon {
                            id: categoryIcon
                            anchors.verticalCenter: parent.verticalCenter
                            name: categoryRow.icon
                            size: 16
                            color: categoryRow.color
                        }
                        AppText {
                            id: categoryLabel
                            x: categoryIcon.width + 8
                            width: categoryAmount.x - x - 8
                            anchors.verticalCenter: parent.verticalCenter
                            text: categoryRow.label
                            textStyle: Theme.text.bodyMedium
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        AppText {
                            id: categoryAmount
                            x: parent.width - width
                            anchors.verticalCenter: parent.verticalCenter
                            text: categoryRow.amount
                            textStyle: Theme.text.bodyMedium
                            tabularFigures: true
                            font.weight: 700
                        }
                    }
                    Rectangle {
                        width: parent.width
                        height: 6
                        radius: 4
                        color: Qt.rgba(categoryRow.color.r, categoryRow.color.g, categoryRow.color.b, 0.14)
                        Rectangle {
                            objectName: "categoryBar"
                            width: parent.width * categoryRow.fraction
                            height: parent.height
                            radius: 4
                            color: categoryRow.color
                        }
                    }
                }
            }
            AppText {
                objectName: "summaryMore"
                visible: text !== ""
                text: panel.summary.moreLine
                textStyle: Theme.text.bodySmall
                color: Theme.scheme.onSurfaceVariant
            }
        }

        Column {
            objectName: "summaryBiggest"
            visible: !panel.summary.empty && panel.summary.biggestLine !== ""
            width: parent.width
            spacing: 10

            AppDivider {
                width: parent.width
            }
            AppText {
                text: "Biggest expense"
                textStyle: Theme.text.labelLarge
                font.weight: 700
            }
            AppText {
                objectName: "summaryBiggestLine"
                width: parent.width
                text: panel.summary.biggestLine
                textStyle: Theme.text.bodyMedium
                wrapMode: Text.Wrap
            }
        }
    }
}
