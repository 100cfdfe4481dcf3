import QtQuick
import Tallyn

// Money set aside in the wallet: the four figure tiles, what is still
// invested when something was taken out, the money put in each of the last
// twelve months, where it goes, the recent investment transactions and how
// investments work. With nothing recorded, only the explanation and a note.
Column {
    id: overview

    property alias snapshot: investments.snapshot
    readonly property InvestmentsModel model: investments
    readonly property color accent: Reports.investmentAccent
    readonly property string currency: investments.snapshot.currency

    spacing: 12

    InvestmentsModel {
        id: investments
    }

    InvestmentsExplainer {
        visible: investments.empty
        width: parent.width
    }
    SurfaceCard {
        objectName: "investmentsEmpty"
        visible: investments.empty
        width: parent.width
        AppText {
            width: parent.width
            text: "No investments recorded yet in this wallet."
            color: Theme.scheme.onSurfaceVariant
        }
    }

    TileGrid {
        visible: !investments.empty
        width: parent.width
        columns: 4

        StatTile {
            objectName: "investedThisMonth"
            label: "This month"
            icon: "calendar_month"
            amount: investments.thisMonth
            currency: overview.currency
            accent: overview.accent
        }
        StatTile {
            objectName: "investedThisYear"
            label: "This year"
            icon: "date_range"
            amount: investments.thisYear
            currency: overview.currency
            accent: overview.accent
        }
        StatTile {
            objectName: "investedTotal"
            label: "Total put in"
            icon: "savings"
            amount: investments.putIn
            currency: overview.currency
            accent: overview.accent
            caption: investments.putInCaption
        }
        StatTile {
            objectName: "investedAverage"
            label: "Monthly average"
            icon: "trending_up"
            amount: investments.monthlyAverage
            currency: overview.currency
            accent: overview.accent
            caption: "Last 12 months"
        }
    }

    SurfaceCard {
        objectName: "stillInvested"
        visible: !investments.empty && investments.takenOut
        width: parent.width
        Item {
            width: parent.width
            implicitHeight: stillAmount.implicitHeight
            AppText {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - stillAmount.width - 12
                text: "Still invested (put in − taken out)"
                wrapMode: Text.Wrap
            }
            AppText {
                id: stillAmount
                objectName: "stillInvestedAmount"
                anchors.right: parent.right
                text: investments.stillInvestedText
                textStyle: Theme.text.titleMedium
                font.weight: 800
                tabularFigures: true
                color: overview.accent
            }
        }
    }

    SectionHeader {
        visible: !investments.empty
        width: parent.width
        title: "Invested each month"
    }
    SurfaceCard {
        visible: !investments.empty
        width: parent.width
        implicitHeight: 180 + topPadding + bottomPadding

        AppText {
            objectName: "investedNothingMonthly"
            visible: !investments.hasMonthly
            anchors.centerIn: parent
            text: "Nothing put in during the last 12 months."
            color: Theme.scheme.onSurfaceVariant
        }
        BarChart {
            id: monthly
            objectName: "investedMonthly"
            visible: investments.hasMonthly
            anchors.fill: parent
            duration: 150
            maxY: investments.monthlyMaxY
            groups: investments.monthlyGroups
            bottomReserved: 24
            labelGap: 6
            gridColor: Theme.finance.border
            labelColor: Theme.scheme.onSurfaceVariant
            labelFont.family: Theme.text.labelSmall.family
            labelFont.pixelSize: 10
            labelFont.weight: Theme.text.labelSmall.weight
        }
        ChartPointer {
            id: pointer
            anchors.fill: monthly
            enabled: investments.hasMonthly
        }
        ChartToolTip {
            readonly property int month: monthly.groupAt(pointer.position)
            shown: investments.hasMonthly && month >= 0
            area: monthly.rodArea(month, 0)
            text: monthly.tooltipOf(month, 0)
        }
    }

    SectionHeader {
        visible: !investments.empty && investments.places.length > 0
        width: parent.width
        title: "Where it goes"
    }
    SurfaceCard {
        visible: !investments.empty && investments.places.length > 0
        width: parent.width
        Column {
            width: parent.width
            spacing: 14
            Repeater {
                model: investments.places
                Column {
                    required property var modelData
                    objectName: "investmentPlace"
                    width: parent.width
                    spacing: 6
                    Row {
                        width: parent.width
                        spacing: 6
                        AppText {
                            width: parent.width - count.width - total.width - 12
                            text: modelData.name
                            font.weight: Font.Bold
                            elide: Text.ElideRight
                            maximumLineCount: 1
                        }
                        AppText {
                            id: count
                            text: modelData.count
                            color: Theme.scheme.onSurfaceVariant
                        }
                        AppText {
                            id: total
                            text: modelData.total
                            font.weight: 800
                            tabularFigures: true
                        }
                    }
                    Rectangle {
                        width: parent.width
                        height: 6
                        radius: 3
                        color: Theme.finance.mutedFill
                        Rectangle {
                            width: Reports.stripWidth(parent.width, modelData.share, 0)
                            height: parent.height
                            radius: 3
                            color: overview.accent
                        }
                    }
                }
            }
        }
    }

    SectionHeader {
        visible: !investments.empty && investments.recent.length > 0
        width: parent.width
        title: "Recent"
        trailing: AppButton {
            objectName: "investmentsSeeAll"
            style: "text"
            text: "See all"
            onClicked: Reports.openTransactions(overview, Periods.fixed(Periods.AllTime), "Investments & savings",
                                                "investments")
        }
    }
    SurfaceCard {
        visible: !investments.empty && investments.recent.length > 0
        width: parent.width
        padding: 0
        Column {
            width: parent.width
            Repeater {
                model: investments.recent
                Column {
                    required property var modelData
                    required property int index
                    width: parent.width
                    AppDivider {
                        visible: index > 0
                        width: parent.width
                    }
                    TransactionTile {
                        id: recentRow
                        objectName: "recentInvestment"
                        width: parent.width
                        row: modelData
                        tappable: AppContext.context !== null
                        onTapped: TransactionForms.showTransactionSheet(recentRow, { existing: modelData.transactionId })
                    }
                }
            }
        }
    }

    InvestmentsExplainer {
        visible: !investments.empty
        width: parent.width
    }
}
