import QtQuick
import Tallyn

// One row of the subscriptions page: the recurring badge, the name, a line
// with the period, when it is due and any price change, the latest amount
// with what it costs a month when it is not charged monthly, and a menu
// whose "Not a subscription" asks to hide it.
Item {
    id: tile

    property string rowId
    property string name
    property string amountText
    property string periodText
    property string dueText
    property bool dueSoon
    property string changeLead
    property string changeAmountText
    property bool priceUp
    property string perMonthText
    signal hideRequested

    readonly property color muted: Theme.scheme.onSurfaceVariant

    objectName: "subscription-" + rowId
    implicitHeight: Math.max(texts.implicitHeight, trailing.implicitHeight, badge.height) + 24

    Rectangle {
        id: badge
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 40
        height: 40
        radius: 20
        color: Qt.alpha("#6366F1", 0.14)
        AppIcon {
            anchors.centerIn: parent
            name: "autorenew_rounded"
            size: 20
            color: "#6366F1"
        }
    }

    Column {
        id: texts
        x: badge.x + badge.width + 14
        width: trailing.x - x - 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        AppText {
            objectName: "subscriptionName"
            width: parent.width
            text: tile.name
            textStyle: Theme.text.titleSmall
            maximumLineCount: 1
            elide: Text.ElideRight
        }
        Row {
            objectName: "subscriptionLine"
            width: parent.width
            clip: true
            AppText {
                objectName: "subscriptionPeriod"
                text: tile.periodText + " \u00B7 "
                textStyle: Theme.text.bodySmall
                color: tile.muted
            }
            AppText {
                objectName: "subscriptionDue"
                text: tile.dueText
                textStyle: Theme.text.bodySmall
                tabularFigures: true
                font.weight: tile.dueSoon ? Font.Bold : Theme.text.bodySmall.weight
                color: tile.dueSoon ? Theme.finance.warning : tile.muted
            }
            AppText {
                visible: tile.changeLead !== ""
                text: tile.changeLead
                textStyle: Theme.text.bodySmall
                color: tile.muted
            }
            AppText {
                objectName: "subscriptionPrevious"
                visible: tile.changeLead !== ""
                text: tile.changeAmountText
                textStyle: Theme.text.bodySmall
                tabularFigures: true
                font.weight: Font.Bold
                color: tile.priceUp ? Theme.finance.expense : Theme.finance.income
            }
        }
    }

    Row {
        id: trailing
        x: parent.width - width - 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4

        Column {
            anchors.verticalCenter: parent.verticalCenter
            AppText {
                objectName: "subscriptionAmount"
                anchors.right: parent.right
                text: tile.amountText
                textStyle: Theme.text.titleSmall
                tabularFigures: true
                font.weight: Font.Bold
            }
            AppText {
                objectName: "subscriptionPerMonth"
                visible: tile.perMonthText !== ""
                anchors.right: parent.right
                text: tile.perMonthText
                textStyle: Theme.text.labelSmall
                tabularFigures: true
                color: tile.muted
            }
        }
        IconButton {
            id: moreButton
            objectName: "subscription-more-" + tile.rowId
            anchors.verticalCenter: parent.verticalCenter
            icon: "more_vert_rounded"
            tooltip: "More"
            onClicked: rowMenu.opened ? rowMenu.close() : rowMenu.open()
        }
    }

    AppMenu {
        id: rowMenu
        parent: moreButton
        x: moreButton.width - menuWidth
        y: moreButton.height + 4
        menuWidth: 220

        MenuEntry {
            objectName: "subscription-hide"
            text: "Not a subscription"
            icon: "visibility_off_rounded"
            onTriggered: tile.hideRequested()
        }
    }
}
