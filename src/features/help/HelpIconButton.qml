import QtQuick
import Tallyn

// The small question mark beside a heading that opens one help topic
// ("wallets", "budgets" or "sync") in a sheet.
IconButton {
    id: button

    property string topic

    implicitWidth: 32
    implicitHeight: 32
    icon: "help_outline_rounded"
    iconSize: 20
    iconColor: Theme.scheme.onSurfaceVariant
    tooltip: Help.topicTooltip(topic)
    onClicked: Help.showSheet(button, topic)
}
