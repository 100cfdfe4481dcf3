import QtQuick
import Tallyn

// One category's budget in the shown month: its status, and its spending
// against its limit or the line that it has none. Tapping it edits the
// category's budget.
SurfaceCard {
    id: card

    property BudgetsController controller: null
    property string categoryId
    property string label
    property string icon
    property color categoryColor
    property bool monthOnly
    property string statusText
    property string statusTone
    property bool hasLimit
    property real fraction
    property string detail

    implicitHeight: content.implicitHeight + topPadding + bottomPadding

    Column {
        id: content
        width: parent.width
        spacing: 12

        Row {
            width: parent.width
            spacing: 10
            Rectangle {
                id: badge
                width: 36
                height: 36
                radius: 18
                color: Qt.alpha(card.categoryColor, 0.16)
                AppIcon {
                    anchors.centerIn: parent
                    name: card.icon
                    size: 20
                    color: card.categoryColor
                }
            }
            AppText {
                width: parent.width - badge.width - 10 - (tag.visible ? tag.width + 10 : 0)
                       - (status.visible ? status.width + 10 : 0)
                anchors.verticalCenter: badge.verticalCenter
                text: card.label
                textStyle: Theme.text.titleSmall
                elide: Text.ElideRight
            }
            BudgetMonthOnlyTag {
                id: tag
                visible: card.monthOnly
                anchors.verticalCenter: badge.verticalCenter
            }
            AppText {
                id: status
                objectName: "status-" + card.categoryId
                visible: text !== ""
                anchors.verticalCenter: badge.verticalCenter
                text: card.statusText
                textStyle: Theme.text.labelMedium
                font.weight: Font.Bold
                color: card.controller ? card.controller.statusColor(card.statusTone, Theme.finance,
                    Theme.scheme.onSurfaceVariant) : Theme.scheme.onSurfaceVariant
            }
        }

        BudgetBar {
            visible: card.hasLimit
            width: parent.width
            fraction: card.fraction
        }

        AppText {
            objectName: "detail-" + card.categoryId
            width: parent.width
            text: card.detail
            textStyle: Theme.text.bodySmall
            tabularFigures: true
            color: Theme.scheme.onSurfaceVariant
            wrapMode: Text.Wrap
        }
    }
}
