import QtQuick
import Tallyn

// "Wallets": one row per live wallet in the store's order, the active one
// highlighted in its colour with a check. A click on a row makes its wallet
// active and closes the picker; the pencil and "Add wallet" open the editor
// above it, and the rows follow the store while it is open.
BottomSheet {
    id: sheet

    function openEditor(walletId) {
        Wallets.openWalletSheet(sheet, walletId)
    }

    title: "Wallets"
    titleTrailing: Component {
        HelpIconButton {
            objectName: "walletPickerHelp"
            topic: "wallets"
        }
    }

    WalletRowsModel {
        id: wallets
    }

    Column {
        objectName: "walletPickerRows"
        x: 24
        width: parent.width - 48
        spacing: 8

        Repeater {
            model: wallets

            Rectangle {
                id: row
                objectName: "walletPickerRow-" + index
                required property int index
                required property var model
                readonly property bool active: model.active
                width: parent.width
                height: 64
                radius: 16
                color: active ? Qt.rgba(model.color.r, model.color.g, model.color.b, 0.12) : Theme.scheme.surface
                border.width: active ? 1.5 : 1
                border.color: active ? model.color : Theme.finance.border
                activeFocusOnTab: true
                Keys.onReturnPressed: row.choose()
                Keys.onEnterPressed: row.choose()
                Keys.onSpacePressed: row.choose()

                FocusRing {
                    offset: 0
                    radius: 16
                }

                function choose() {
                    Wallets.activate(sheet, row.model.walletId)
                    sheet.close()
                }

                // The whole row but the pencil chooses the wallet.
                Item {
                    width: edit.x
                    height: parent.height
                    HoverHandler {
                        cursorShape: Qt.PointingHandCursor
                    }
                    TapHandler {
                        onTapped: row.choose()
                    }
                }

                WalletDot {
                    id: dot
                    x: 14
                    size: 36
                    color: row.model.color
                    symbol: row.model.symbol
                    anchors.verticalCenter: parent.verticalCenter
                }
                Column {
                    x: dot.x + dot.width + 14
                    width: (check.visible ? check.x : edit.x) - 8 - x
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 2
                    AppText {
                        objectName: "walletName"
                        width: parent.width
                        text: row.model.name
                        textStyle: Theme.text.titleSmall
                        font.weight: 700
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                    AppText {
                        objectName: "walletSubtitle"
                        width: parent.width
                        text: row.model.subtitle
                        textStyle: Theme.text.bodySmall
                        color: Theme.scheme.onSurfaceVariant
                        elide: Text.ElideRight
                        maximumLineCount: 1
                    }
                }
                AppIcon {
                    id: check
                    objectName: "walletActiveCheck"
                    visible: row.active
                    x: edit.x - 4 - width
                    name: "check_circle"
                    size: 22
                    color: row.model.color
                    anchors.verticalCenter: parent.verticalCenter
                }
                IconButton {
                    id: edit
                    objectName: "walletEdit-" + row.index
                    x: parent.width - 6 - width
                    anchors.verticalCenter: parent.verticalCenter
                    icon: "edit_rounded"
                    iconSize: 20
                    tooltip: "Edit wallet"
                    onClicked: sheet.openEditor(row.model.walletId)
                }
            }
        }

        AppButton {
            objectName: "addWallet"
            width: parent.width
            style: "outlined"
            icon: "add_rounded"
            text: "Add wallet"
            onClicked: sheet.openEditor("")
        }

        Item {
            width: 1
            height: 8
        }
    }
}
