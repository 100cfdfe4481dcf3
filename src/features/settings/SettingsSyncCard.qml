import QtQuick
import Tallyn

// The state of sync on the settings page: the state's icon and title, the
// detail line (the last sync, or what went wrong), the sync topic's help
// button and "Sync now", which waits while a sync runs.
SurfaceCard {
    id: card

    property SettingsController controller: null

    readonly property color tone: SyncLook.color(controller ? controller.syncState : 0, Theme.finance,
        Theme.scheme.primary)

    implicitHeight: Math.max(texts.implicitHeight, syncButton.height) + topPadding + bottomPadding

    AppIcon {
        id: stateIcon
        objectName: "syncIcon"
        anchors.verticalCenter: parent.verticalCenter
        name: card.controller ? card.controller.syncIcon : ""
        size: 28
        color: card.tone
    }

    Column {
        id: texts
        x: stateIcon.width + 14
        width: helpButton.x - x - 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2

        AppText {
            objectName: "syncTitle"
            width: parent.width
            text: card.controller ? card.controller.syncTitle : ""
            textStyle: Theme.text.titleMedium
            wrapMode: Text.Wrap
        }
        AppText {
            objectName: "syncDetail"
            width: parent.width
            text: card.controller ? card.controller.syncDetail : ""
            textStyle: Theme.text.bodySmall
            color: Theme.scheme.onSurfaceVariant
            wrapMode: Text.Wrap
        }
    }

    HelpIconButton {
        id: helpButton
        objectName: "syncHelp"
        x: syncButton.x - width - 4
        anchors.verticalCenter: parent.verticalCenter
        topic: "sync"
    }

    AppButton {
        id: syncButton
        objectName: "syncNow"
        x: parent.width - width
        anchors.verticalCenter: parent.verticalCenter
        style: "text"
        text: "Sync now"
        enabled: card.controller !== null && card.controller.syncNowEnabled
        onClicked: card.controller.syncNow()
    }
}
