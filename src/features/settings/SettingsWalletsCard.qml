import QtQuick
import Tallyn

// The store's wallets on the settings page: a disc in the wallet's colour
// with its currency's symbol, the name, the currency and the number of
// transactions, and "Active" on the active one; thin dividers between rows.
SurfaceCard {
    id: card

    signal walletTapped(string walletId)

    padding: 0
    implicitHeight: rows.height

    WalletRowsModel {
        id: wallets
    }

    Column {
        id: rows
        objectName: "walletRows"
        width: parent.width

        Repeater {
            model: wallets

            Column {
                width: rows.width

                AppDivider {
                    visible: index > 0
                    width: parent.width
                }
                ListRow {
                    objectName: "walletRow-" + index
                    width: parent.width
                    title: model.name
                    subtitle: model.subtitle
                    iconSpace: true
                    onClicked: card.walletTapped(model.walletId)

                    Rectangle {
                        objectName: "walletDisc"
                        x: 18
                        width: 36
                        height: 36
                        radius: 18
                        anchors.verticalCenter: parent.verticalCenter
                        color: model.color
                        AppText {
                            objectName: "walletSymbol"
                            anchors.centerIn: parent
                            width: parent.width - 4
                            horizontalAlignment: Text.AlignHCenter
                            text: model.symbol
                            textStyle: Theme.text.labelLarge
                            lineFactor: 1
                            font.weight: 800
                            fontSizeMode: Text.HorizontalFit
                            minimumPixelSize: 8
                            color: "white"
                        }
                    }

                    trailing: [
                        Rectangle {
                            objectName: "activeChip"
                            visible: model.active
                            width: activeLabel.implicitWidth + 20
                            height: 26
                            radius: 8
                            color: Qt.rgba(Theme.scheme.primary.r, Theme.scheme.primary.g, Theme.scheme.primary.b, 0.12)
                            AppText {
                                id: activeLabel
                                anchors.centerIn: parent
                                text: "Active"
                                textStyle: Theme.text.labelMedium
                                lineFactor: 1
                                font.weight: 700
                                color: Theme.scheme.primary
                            }
                        },
                        AppIcon {
                            visible: !model.active
                            name: "chevron_right_rounded"
                            color: Theme.scheme.onSurfaceVariant
                        }
                    ]
                }
            }
        }
    }
}
