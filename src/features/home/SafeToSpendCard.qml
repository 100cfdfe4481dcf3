import QtQuick
import QtQuick.Layouts
import Tallyn

// What can be spent per day for the rest of the month, how the month stands
// against its limit and up to two categories running ahead of their budgets;
// without a limit, a prompt that asks for a budget (`setBudget`).
Column {
    id: card

    required property DashboardModel dashboard
    signal setBudget

    spacing: 6

    SurfaceCard {
        objectName: "safeToSpendPrompt"
        visible: !card.dashboard.hasSafeToSpend
        width: parent.width
        tappable: true
        implicitHeight: prompt.implicitHeight + topPadding + bottomPadding
        onTapped: card.setBudget()

        RowLayout {
            id: prompt
            width: parent.width
            spacing: 14
            Rectangle {
                implicitWidth: 44
                implicitHeight: 44
                radius: 22
                color: Qt.rgba(Theme.scheme.primary.r, Theme.scheme.primary.g, Theme.scheme.primary.b, 0.12)
                AppIcon {
                    anchors.centerIn: parent
                    name: "speed_rounded"
                    size: 22
                    color: Theme.scheme.primary
                }
            }
            Column {
                Layout.fillWidth: true
                spacing: 2
                AppText {
                    width: parent.width
                    text: "See what you can spend each day"
                    textStyle: Theme.text.titleSmall
                    wrapMode: Text.Wrap
                }
                AppText {
                    width: parent.width
                    text: "Set a monthly budget and Tallyn works out a daily amount."
                    textStyle: Theme.text.bodySmall
                    color: Theme.scheme.onSurfaceVariant
                    wrapMode: Text.Wrap
                }
            }
            AppIcon {
                name: "chevron_right_rounded"
                size: 22
                color: Theme.scheme.onSurfaceVariant
            }
        }
    }

    SurfaceCard {
        objectName: "safeToSpendFigures"
        visible: card.dashboard.hasSafeToSpend
        width: parent.width
        implicitHeight: figures.implicitHeight + topPadding + bottomPadding

        Column {
            id: figures
            width: parent.width
            spacing: 8

            RowLayout {
                width: parent.width
                spacing: 8
                AppIcon {
                    name: "speed_rounded"
                    size: 20
                    color: Theme.scheme.onSurfaceVariant
                }
                AppText {
                    Layout.fillWidth: true
                    text: "Safe to spend today"
                    textStyle: Theme.text.titleSmall
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                Rectangle {
                    readonly property color tone: Home.statusColor(card.dashboard.safeStatus, Theme.finance)
                    implicitWidth: pill.implicitWidth + 20
                    implicitHeight: pill.implicitHeight + 8
                    radius: height / 2
                    color: Qt.rgba(tone.r, tone.g, tone.b, 0.14)
                    AppText {
                        id: pill
                        objectName: "safeToSpendPill"
                        anchors.centerIn: parent
                        text: card.dashboard.safePill
                        textStyle: Theme.text.labelMedium
                        font.weight: Font.Bold
                        color: parent.tone
                    }
                }
            }
            AnimatedMoney {
                objectName: "safeToSpendPerDay"
                width: parent.width
                amount: card.dashboard.safePerDay
                currency: card.dashboard.currency
                textStyle: Theme.text.headlineMedium
                font.weight: Font.Bold
                fontSizeMode: Text.HorizontalFit
                minimumPixelSize: 14
                elide: Text.ElideNone
            }
            AppText {
                objectName: "safeToSpendAmountLine"
                width: parent.width
                text: card.dashboard.safeAmountLine
                color: Theme.scheme.onSurfaceVariant
                wrapMode: Text.Wrap
            }
            BudgetBar {
                width: parent.width
                fraction: card.dashboard.safeFraction
            }
            RowLayout {
                width: parent.width
                spacing: 8
                AppText {
                    objectName: "safeToSpendLeft"
                    Layout.fillWidth: true
                    text: card.dashboard.safeLeftLine
                    textStyle: Theme.text.bodySmall
                    tabularFigures: true
                    color: Theme.scheme.onSurfaceVariant
                    wrapMode: Text.Wrap
                }
                AppText {
                    objectName: "safeToSpendToday"
                    text: card.dashboard.safeTodayText
                    textStyle: Theme.text.bodySmall
                    tabularFigures: true
                    font.weight: Font.Bold
                    color: card.dashboard.safeTodayWarning ? Theme.finance.warning : Theme.scheme.onSurfaceVariant
                }
            }
            AppText {
                objectName: "safeToSpendBasis"
                width: parent.width
                text: card.dashboard.safeBasisLine
                textStyle: Theme.text.bodySmall
                color: Theme.scheme.onSurfaceVariant
                wrapMode: Text.Wrap
            }
            Rectangle {
                visible: card.dashboard.safeHeadsUps.length > 0
                width: parent.width
                height: 1
                color: Theme.finance.border
            }
            Repeater {
                model: card.dashboard.safeHeadsUps

                Row {
                    required property var modelData
                    objectName: "safeToSpendHeadsUp"
                    width: figures.width
                    spacing: 8
                    AppIcon {
                        name: "trending_up_rounded"
                        size: 18
                        color: modelData.passing ? Theme.finance.expense : Theme.finance.warning
                    }
                    AppText {
                        width: parent.width - 26
                        text: modelData.text
                        textStyle: Theme.text.bodySmall
                        wrapMode: Text.Wrap
                    }
                }
            }
        }
    }

    AppText {
        objectName: "safeToSpendNote"
        visible: text !== ""
        width: parent.width
        text: card.dashboard.safeNote
        textStyle: Theme.text.bodySmall
        color: Theme.finance.warning
        wrapMode: Text.Wrap
    }
}
