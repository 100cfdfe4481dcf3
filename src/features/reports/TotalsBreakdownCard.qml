import QtQuick
import Tallyn

// The spending of a period per day, month or year, or per category: the
// view's tabs, three headline figures, the stacked chart (time views) and
// rows that open the transactions behind them (the first 10, then "Show
// all"). Switching views fades the old content out and the new one in.
SurfaceCard {
    id: card

    property alias snapshot: totals.snapshot
    property alias period: totals.period
    // A TotalsBreakdownModel view to start on; -1 for the one that suits the period.
    property alias initialView: totals.initialView
    readonly property TotalsBreakdownModel model: totals

    implicitHeight: column.implicitHeight + topPadding + bottomPadding

    TotalsBreakdownModel {
        id: totals
    }

    Column {
        id: column
        width: parent.width
        spacing: 14

        PillTabs {
            objectName: "totalsTabs"
            width: parent.width
            values: totals.tabs
            selected: totals.shownView
            onTapped: (value) => totals.selectView(value)
        }

        CrossFade {
            objectName: "totalsContent"
            width: parent.width
            key: totals.shownView
            delegate: contentComponent
        }

        AppText {
            objectName: "totalsFootnote"
            width: parent.width
            text: totals.footnote
            textStyle: Theme.text.labelSmall
            color: Theme.scheme.onSurfaceVariant
            wrapMode: Text.Wrap
        }
    }

    Component {
        id: contentComponent

        Column {
            id: content
            required property var key
            // The content of this view, kept while it fades out.
            property TotalsContent shown: totals.content
            Component.onCompleted: shown = shown

            spacing: 14

            Row {
                width: parent.width
                spacing: 12
                Repeater {
                    model: content.shown.figures
                    MiniFigure {
                        required property var modelData
                        objectName: "totalsFigure"
                        width: (content.width - 24) / 3
                        label: modelData.label
                        value: modelData.value
                        caption: modelData.caption
                    }
                }
            }

            StackedSpendChart {
                objectName: "totalsChart"
                visible: !content.shown.categoryView
                width: parent.width
                input: content.shown.stackedInput
                topCount: 5
                compactText: minor => Widgets.compactMoneyText(minor, totals.snapshot.currency)
                amountText: minor => Widgets.runningMoneyText(minor, totals.snapshot.currency, false)
                titleOf: index => content.shown.barTitle(index)
            }

            AppText {
                objectName: "totalsEmpty"
                visible: content.shown.emptyText !== ""
                width: parent.width
                text: content.shown.emptyText
                textStyle: Theme.text.bodyMedium
                color: Theme.scheme.onSurfaceVariant
                wrapMode: Text.Wrap
            }

            Column {
                objectName: "totalsRows"
                width: parent.width
                Repeater {
                    model: content.shown.rows
                    TotalRow {
                        required title
                        required subtitle
                        required amount
                        required fraction
                        required icon
                        required iconColor
                        required property var stack
                        required property var selection
                        required property string category
                        objectName: "totalRow"
                        width: parent.width
                        blocks: stack
                        onClicked: Reports.openTransactions(card, selection, title, category)
                    }
                }
            }

            AppButton {
                objectName: "totalsShowAll"
                visible: content.shown.buttonText !== ""
                style: "text"
                text: content.shown.buttonText
                onClicked: totals.toggleShowAll()
            }

            Column {
                visible: content.shown.categoryView && content.shown.investedShown
                width: parent.width
                spacing: 6
                AppDivider {
                    width: parent.width
                }
                TotalRow {
                    objectName: "investedRow"
                    width: parent.width
                    icon: "trending_up"
                    iconColor: Reports.categoryColor("investments")
                    title: "Invested"
                    subtitle: "Kept separate from spending"
                    amount: content.shown.investedAmount
                    showStack: false
                    onClicked: Reports.openTransactions(card, content.shown.period, "Investments & savings", "investments")
                }
            }
        }
    }
}
