import QtQuick
import Tallyn

// The top bar's button for the active wallet: its badge, name and currency
// and a chevron, as wide as its texts need within the space it is given; a
// click, Enter or Space opens the wallet picker. Without a live wallet it is
// an empty space 44 pixels high.
Item {
    id: switcher

    readonly property bool present: active.present

    function openPicker() {
        Wallets.openPicker(switcher)
    }

    implicitHeight: 44

    ActiveWallet {
        id: active
    }

    Pressable {
        id: button
        objectName: "walletSwitcherButton"
        visible: switcher.present
        height: parent.height
        width: Math.min(parent.width, 10 + 26 + 10 + Math.max(nameText.implicitWidth, currencyText.implicitWidth) + 8 + 20 + 12)
        activeFocusOnTab: switcher.present
        Keys.onReturnPressed: switcher.openPicker()
        Keys.onEnterPressed: switcher.openPicker()
        Keys.onSpacePressed: switcher.openPicker()

        Rectangle {
            width: button.width
            height: button.height
            radius: 14
            color: Theme.scheme.surface
            border.width: button.activeFocus ? 2 : 1
            border.color: button.activeFocus ? Theme.scheme.primary : Theme.finance.border

            WalletDot {
                id: dot
                objectName: "walletSwitcherDot"
                x: 10
                size: 26
                color: active.color
                symbol: active.symbol
                anchors.verticalCenter: parent.verticalCenter
            }
            Column {
                id: texts
                x: dot.x + dot.width + 10
                width: chevron.x - 8 - x
                anchors.verticalCenter: parent.verticalCenter
                AppText {
                    id: nameText
                    objectName: "walletSwitcherName"
                    width: parent.width
                    text: active.name
                    textStyle: Theme.text.labelLarge
                    lineFactor: 1
                    font.weight: 800
                    elide: Text.ElideRight
                    maximumLineCount: 1
                }
                AppText {
                    id: currencyText
                    objectName: "walletSwitcherCurrency"
                    text: active.currency
                    textStyle: Theme.text.labelSmall
                    lineFactor: 1
                    color: Theme.scheme.onSurfaceVariant
                }
            }
            AppIcon {
                id: chevron
                x: parent.width - 12 - width
                name: "unfold_more_rounded"
                size: 20
                color: Theme.scheme.onSurfaceVariant
                anchors.verticalCenter: parent.verticalCenter
            }
        }

        HoverHandler {
            cursorShape: Qt.PointingHandCursor
        }
        TapHandler {
            onTapped: switcher.openPicker()
        }
    }
}
