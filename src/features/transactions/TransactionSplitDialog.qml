import QtQuick
import Tallyn

// "Split the bill": the whole bill (a sum works too) and the people sharing
// it; "Use my share" closes with people, share and total, anything else
// without a result.
DialogFrame {
    id: dialog

    property string currency: "INR"
    // The form's amount as it reads now; empty when it does not.
    property string startText

    title: "Split the bill"
    maxWidth: 420

    SplitBill {
        id: bill
        currency: dialog.currency
        totalText: totalField.text
    }

    Component.onCompleted: {
        totalField.text = startText
        if (startText === "")
            Qt.callLater(totalField.forceActiveFocus)
    }

    AppTextField {
        id: totalField
        objectName: "split-total"
        width: parent.width
        label: bill.totalLabel
        prefix: bill.prefix
        inputMethodHints: bill.hasDecimals ? Qt.ImhFormattedNumbersOnly : Qt.ImhDigitsOnly
        onAccepted: if (bill.hasShare) dialog.close(bill.result)
    }

    AppText {
        text: "People sharing, you included"
        textStyle: Theme.text.labelLarge
        color: Theme.scheme.onSurfaceVariant
    }

    Item {
        width: parent.width
        height: 48

        IconButton {
            objectName: "split-less"
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            style: "outlined"
            icon: "remove_rounded"
            tooltip: "Fewer people"
            enabled: bill.canFewer
            onClicked: bill.fewer()
        }
        AppText {
            objectName: "split-people"
            anchors.centerIn: parent
            text: bill.people
            textStyle: Theme.text.headlineMedium
            font.weight: Font.Bold
            tabularFigures: true
        }
        IconButton {
            objectName: "split-more"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            style: "outlined"
            icon: "add_rounded"
            tooltip: "More people"
            enabled: bill.canMore
            onClicked: bill.more()
        }
    }

    AppText {
        objectName: "split-share"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: bill.shareText
        textStyle: Theme.text.titleMedium
        font.weight: Font.Bold
        color: Theme.scheme.primary
    }

    actions: [
        AppButton {
            objectName: "split-cancel"
            style: "text"
            text: "Cancel"
            onClicked: dialog.close()
        },
        AppButton {
            objectName: "split-apply"
            style: "filled"
            text: "Use my share"
            enabled: bill.hasShare
            onClicked: dialog.close(bill.result)
        }
    ]
}
