import QtQuick
import Tallyn

// The wallet editor: name, currency, the rate that restates the wallet when
// its currency changes, colour, save, and delete while another wallet is
// left. Every rule is the controller's; the fields are checked only on save.
// Opened by showWalletSheet, which makes the controller.
BottomSheet {
    id: sheet

    required property WalletEditorController controller

    objectName: "walletSheet"
    function save() {
        sheet.controller.save(nameField.text, rateField.text)
    }

    title: controller.title
    titleTrailing: Component {
        HelpIconButton {
            objectName: "walletSheetHelp"
            topic: "wallets"
        }
    }

    Component.onCompleted: {
        nameField.text = controller.initialName
        // After the navigator has focused the sheet itself.
        if (!controller.editing)
            Qt.callLater(nameField.input.forceActiveFocus)
    }

    Column {
        x: 24
        width: parent.width - 48
        spacing: 14
        bottomPadding: 16

        AppText {
            objectName: "walletIntro"
            width: parent.width
            text: "Each wallet is its own dashboard with one currency, so totals never mix."
            textStyle: Theme.text.bodyMedium
            color: Theme.scheme.onSurfaceVariant
            wrapMode: Text.Wrap
        }

        AppTextField {
            id: nameField
            objectName: "walletName"
            width: parent.width
            label: "Name"
            hint: "e.g. Travel, Business"
            maxLength: 60
            showCounter: false
            errorText: sheet.controller.nameError
            onAccepted: sheet.save()
        }

        DropDownField {
            objectName: "walletCurrency"
            width: parent.width
            label: "Currency"
            model: sheet.controller.currencyOptions
            value: sheet.controller.currency
            enabled: sheet.controller.currencyEditable
            onActivated: value => sheet.controller.setCurrency(value)
        }

        AppTextField {
            id: rateField
            objectName: "walletRate"
            visible: sheet.controller.currencyChanging
            width: parent.width
            text: "1"
            label: sheet.controller.rateLabel
            helperText: sheet.controller.rateHelp
            errorText: sheet.controller.rateError
            inputMethodHints: Qt.ImhFormattedNumbersOnly
            onAccepted: sheet.save()
        }

        AppText {
            width: parent.width
            text: "Colour"
            textStyle: Theme.text.labelLarge
            font.weight: 700
        }

        Flow {
            objectName: "walletSwatches"
            width: parent.width
            spacing: 12

            Repeater {
                model: Wallets.palette()

                Rectangle {
                    id: swatch
                    objectName: "walletSwatch-" + index
                    required property int index
                    required property var modelData
                    readonly property bool selected: index === sheet.controller.colorIndex
                    width: 36
                    height: 36
                    radius: 18
                    gradient: Gradient {
                        orientation: Gradient.Horizontal
                        GradientStop { position: 0; color: swatch.modelData.solid }
                        GradientStop { position: 1; color: swatch.modelData.dark }
                    }

                    Rectangle {
                        anchors.fill: parent
                        radius: width / 2
                        color: "transparent"
                        border.width: 2.5
                        border.color: swatch.selected ? Theme.scheme.onSurface : "transparent"
                    }
                    AppIcon {
                        anchors.centerIn: parent
                        visible: swatch.selected
                        name: "check_rounded"
                        size: 18
                        color: "white"
                    }
                    HoverHandler {
                        cursorShape: Qt.PointingHandCursor
                    }
                    TapHandler {
                        onTapped: sheet.controller.colorIndex = swatch.index
                    }
                }
            }
        }

        AppButton {
            objectName: "walletSave"
            width: parent.width
            height: 50
            style: "filled"
            text: sheet.controller.saveLabel
            onClicked: sheet.save()
        }

        AppButton {
            objectName: "walletDelete"
            visible: sheet.controller.canDelete
            anchors.horizontalCenter: parent.horizontalCenter
            style: "text"
            icon: "delete_outline_rounded"
            text: "Delete wallet"
            tint: Theme.finance.expense
            onClicked: sheet.controller.requestDelete()
        }
    }
}
