import QtQuick
import Tallyn

// The review card of one message: whether it is added, and its payee,
// category, date, wallet and type, each under a caption with a status pill,
// with hints about a likely duplicate and about the purchase a refund pays
// back. Every change goes to the controller, which writes the entry; the
// card shows the entry's row of the controller's model.
Rectangle {
    id: card

    required property int index
    required property bool ticked
    required property string amountText
    required property string tickText
    required property string accountText
    required property string payeeCaption
    required property string payeeStatus
    required property bool payeeFine
    required property string merchant
    required property bool merchantMissing
    required property string categoryStatus
    required property bool categoryFine
    required property string categoryText
    required property string categoryIcon
    required property color categoryColor
    required property bool learned
    required property string dateStatus
    required property bool dateFine
    required property string dateText
    required property bool dateChosen
    required property bool walletSupported
    required property string walletStatus
    required property string walletUnsupportedText
    required property var walletOptions
    required property string walletText
    required property bool walletIsNew
    required property string duplicateText
    required property string refundText
    required property int entryType
    property SmsImportController controller

    implicitHeight: content.implicitHeight + 32
    radius: 18
    color: ticked ? Qt.tint(Theme.scheme.surface, Qt.alpha(Theme.scheme.primary, 0.05)) : Theme.scheme.surface
    border.width: ticked ? 2 : 1
    border.color: ticked ? Theme.scheme.primary : Theme.finance.border
    opacity: ticked ? 1 : 0.72

    Behavior on opacity { NumberAnimation { duration: 200 } }
    Behavior on border.width { NumberAnimation { duration: 200 } }
    Behavior on color { ColorAnimation { duration: 200 } }
    Behavior on border.color { ColorAnimation { duration: 200 } }

    // A small icon and a wrapping text in one colour.
    component Hint: Row {
        id: hint
        property string icon
        property string text
        property color color
        spacing: 8
        AppIcon {
            name: hint.icon
            size: 16
            color: hint.color
        }
        AppText {
            objectName: "hintText"
            width: hint.width - 24
            text: hint.text
            textStyle: Theme.text.bodySmall
            color: hint.color
            wrapMode: Text.Wrap
        }
    }

    // An outlined button of the card: an icon, a text cut to the room there
    // is, and a trailing icon.
    component CardButton: Rectangle {
        id: button
        property string icon
        property color iconColor: Theme.scheme.primary
        property string text
        property string trailingIcon: "arrow_drop_down_rounded"
        property bool warn: false
        property bool boldText: false
        property real maxWidth: parent ? parent.width : 10000
        readonly property real chrome: 12 + 20 + 8 + (trailingIcon !== "" ? 8 + 20 : 0) + 14
        signal clicked

        implicitWidth: Math.min(label.implicitWidth + chrome, maxWidth)
        implicitHeight: 44
        radius: 12
        color: tap.pressed ? Qt.alpha(Theme.scheme.onSurface, 0.08)
                           : hover.hovered ? Qt.alpha(Theme.scheme.onSurface, 0.04) : "transparent"
        border.width: 1
        border.color: warn ? Theme.finance.warning : Theme.scheme.outlineVariant
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: text
        Keys.onSpacePressed: button.clicked()
        Keys.onReturnPressed: button.clicked()

        AppIcon {
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            name: button.icon
            size: 20
            color: button.iconColor
        }
        AppText {
            id: label
            objectName: "buttonText"
            x: 40
            anchors.verticalCenter: parent.verticalCenter
            width: button.width - button.chrome
            text: button.text
            textStyle: Theme.text.bodyMedium
            font.weight: button.boldText ? Font.Bold : Theme.text.bodyMedium.weight
            lineFactor: 1
            elide: Text.ElideRight
            maximumLineCount: 1
        }
        AppIcon {
            x: label.x + label.width + 8
            anchors.verticalCenter: parent.verticalCenter
            visible: button.trailingIcon !== ""
            name: button.trailingIcon
            size: 20
            color: Theme.scheme.onSurfaceVariant
        }
        HoverHandler {
            id: hover
            cursorShape: Qt.PointingHandCursor
        }
        TapHandler {
            id: tap
            onTapped: button.clicked()
        }
        FocusRing {
            offset: 3
            radius: 12
        }
    }

    AppCheckBox {
        id: tick
        objectName: "sms-tick"
        x: 8
        y: 10
        checked: card.ticked
        onToggled: (value) => card.controller.setTicked(card.index, !!value)
    }

    Column {
        id: content
        x: 56
        y: 16
        width: card.width - x - 16
        spacing: 10

        Item {
            width: parent.width
            height: Math.max(amount.implicitHeight, tickPill.implicitHeight)
            AppText {
                id: amount
                objectName: "sms-amount"
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - tickPill.width - 8
                text: card.amountText
                textStyle: Theme.text.titleLarge
                tabularFigures: true
                font.weight: Font.ExtraBold
                elide: Text.ElideRight
            }
            StatusPill {
                id: tickPill
                objectName: "sms-tickPill"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                text: card.tickText
                icon: card.ticked ? "check_rounded" : "remove_rounded"
                color: card.ticked ? Theme.finance.income : Theme.scheme.onSurfaceVariant
            }
        }

        AppText {
            objectName: "sms-account"
            visible: card.accountText !== ""
            width: parent.width
            text: card.accountText
            textStyle: Theme.text.bodySmall
            color: Theme.scheme.onSurfaceVariant
        }

        FieldLabel {
            objectName: "sms-payeeLabel"
            text: card.payeeCaption
            status: card.payeeStatus
            fine: card.payeeFine
        }
        Column {
            width: parent.width
            spacing: 4
            AppTextField {
                id: payee
                objectName: "sms-merchant-" + card.index
                width: parent.width
                label: "Merchant"
                hint: "Type the merchant"
                inputMethodHints: Qt.ImhNoPredictiveText
                Component.onCompleted: text = card.merchant
                onAccepted: payee.input.focus = false
            }
            Connections {
                target: payee.input
                function onTextEdited() { card.controller.merchantTyped(card.index, payee.text) }
            }
            AppText {
                objectName: "sms-merchantMissing"
                visible: card.merchantMissing
                text: "Not found in the message"
                textStyle: Theme.text.bodySmall
                color: Theme.finance.warning
            }
        }

        FieldLabel {
            objectName: "sms-categoryLabel"
            text: "Category"
            status: card.categoryStatus
            fine: card.categoryFine
        }
        Flow {
            width: parent.width
            spacing: 12
            CardButton {
                objectName: "sms-category"
                icon: card.categoryIcon
                iconColor: card.categoryColor
                text: card.categoryText
                warn: !card.categoryFine
                onClicked: card.controller.chooseCategory(card.index)
            }
            Row {
                objectName: "sms-learned"
                visible: card.learned
                height: 44
                spacing: 6
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "auto_awesome_rounded"
                    size: 16
                    color: Theme.scheme.primary
                }
                AppText {
                    anchors.verticalCenter: parent.verticalCenter
                    text: "from your history"
                    textStyle: Theme.text.bodySmall
                    color: Theme.scheme.primary
                }
            }
        }

        FieldLabel {
            objectName: "sms-dateLabel"
            text: "Date"
            status: card.dateStatus
            fine: card.dateFine
        }
        Row {
            width: parent.width
            spacing: 8
            CardButton {
                objectName: "sms-date"
                maxWidth: parent.width - 96
                icon: "calendar_today_rounded"
                text: card.dateText
                trailingIcon: ""
                warn: !card.dateFine
                onClicked: card.controller.pickDate(card.index)
            }
            AppButton {
                objectName: "sms-dateReset"
                visible: card.dateChosen
                anchors.verticalCenter: parent.verticalCenter
                style: "text"
                text: "Reset"
                onClicked: card.controller.resetDate(card.index)
            }
        }

        FieldLabel {
            objectName: "sms-walletLabel"
            text: "Wallet"
            status: card.walletStatus
            fine: card.walletSupported
        }
        CardButton {
            id: walletButton
            objectName: "sms-wallet"
            visible: card.walletSupported
            icon: card.walletIsNew ? "add_card_rounded" : "account_balance_wallet_rounded"
            text: card.walletText
            boldText: true
            onClicked: walletMenu.opened ? walletMenu.close() : walletMenu.openBelow(walletButton)
        }
        AppText {
            objectName: "sms-walletUnsupported"
            visible: !card.walletSupported
            text: card.walletUnsupportedText
            textStyle: Theme.text.bodyMedium
            color: Theme.finance.warning
        }

        Hint {
            objectName: "sms-duplicate"
            visible: card.duplicateText !== ""
            width: parent.width
            icon: "content_copy_rounded"
            text: card.duplicateText
            color: Theme.finance.warning
        }
        Hint {
            objectName: "sms-refund"
            visible: card.refundText !== ""
            width: parent.width
            icon: "undo_rounded"
            text: card.refundText
            color: Theme.scheme.primary
        }

        SegmentedButtons {
            objectName: "sms-type"
            width: Math.min(parent.width, 360)
            segments: [{ value: 0, label: "Expense" }, { value: 1, label: "Income" }, { value: 2, label: "Refund" }]
            value: card.entryType
            onActivated: (value) => card.controller.setType(card.index, value)
        }
    }

    AppMenu {
        id: walletMenu
        objectName: "sms-walletMenu"
        menuWidth: Math.max(240, walletButton.width)

        Repeater {
            model: card.walletOptions
            MenuEntry {
                required property var modelData
                objectName: "sms-walletOption-" + modelData.value
                text: modelData.text
                icon: modelData.isNew ? "add_card_rounded" : "account_balance_wallet_rounded"
                iconColor: modelData.current ? Theme.scheme.primary : Theme.scheme.onSurfaceVariant
                current: modelData.current
                onTriggered: card.controller.chooseWallet(card.index, modelData.value)
            }
        }
    }
}
