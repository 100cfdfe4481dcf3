import QtQuick
import Tallyn

// The home screen's investments card: money put in this month, this year and
// in all (less what was taken out), and a strip of the last twelve months.
// A tap on it or on "Details" opens the investments page. Nothing shows
// while nothing is recorded.
Column {
    id: card

    property alias snapshot: investments.snapshot
    readonly property InvestmentsModel model: investments
    readonly property color accent: Reports.investmentAccent
    readonly property string currency: investments.snapshot.currency

    visible: !investments.empty
    spacing: 8

    InvestmentsModel {
        id: investments
    }

    SectionHeader {
        width: parent.width
        title: "Investments"
        trailing: AppButton {
            objectName: "investmentsDetails"
            style: "text"
            text: "Details"
            onClicked: Reports.openInvestmentsPage(card)
        }
    }

    SurfaceCard {
        objectName: "investmentsSnapshot"
        width: parent.width
        implicitHeight: column.implicitHeight + topPadding + bottomPadding
        tappable: true
        onTapped: Reports.openInvestmentsPage(card)

        Column {
            id: column
            width: parent.width
            spacing: 12

            Row {
                spacing: 10
                Rectangle {
                    width: 30
                    height: 30
                    radius: 15
                    color: Qt.rgba(card.accent.r, card.accent.g, card.accent.b, 0.14)
                    AppIcon {
                        anchors.centerIn: parent
                        name: "savings"
                        size: 17
                        color: card.accent
                    }
                }
                AppText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "Money set aside, kept out of spending"
                    textStyle: Theme.text.bodySmall
                    color: Theme.scheme.onSurfaceVariant
                }
            }

            Row {
                width: parent.width
                spacing: 10
                Repeater {
                    model: [
                        { label: "Month so far", amount: investments.thisMonth },
                        { label: "Year so far", amount: investments.thisYear },
                        { label: "Total", amount: investments.stillInvested }
                    ]
                    Column {
                        required property var modelData
                        // Parentless while the card is torn down.
                        width: parent ? (parent.width - 20) / 3 : 0
                        spacing: 2
                        AppText {
                            width: parent.width
                            text: modelData.label
                            textStyle: Theme.text.labelSmall
                            color: Theme.scheme.onSurfaceVariant
                            elide: Text.ElideRight
                        }
                        AppText {
                            objectName: "snapshotFigure"
                            width: parent.width
                            text: Widgets.runningMoneyText(modelData.amount, card.currency, false)
                            textStyle: Theme.text.titleSmall
                            font.weight: 800
                            tabularFigures: true
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 9
                        }
                    }
                }
            }

            Row {
                objectName: "investmentsStrip"
                width: parent.width
                height: 36
                spacing: 4
                Repeater {
                    model: investments.strip
                    Item {
                        required property var modelData
                        width: parent ? (parent.width - 44) / 12 : 0
                        height: parent ? parent.height : 0
                        Rectangle {
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: parent.height * modelData.height
                            radius: 3
                            color: modelData.active ? card.accent : Theme.finance.mutedFill
                        }
                    }
                }
            }

            AppText {
                text: "Last 12 months"
                textStyle: Theme.text.labelSmall
                color: Theme.scheme.onSurfaceVariant
            }
        }
    }
}
