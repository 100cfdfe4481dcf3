import QtQuick
import Tallyn

// The form's receipt: "Attach receipt" without one; with one, its
// thumbnail (which opens the viewer), the note that it stays on this
// device, and Replace and Remove. Nothing is written to the disk before
// Save.
Item {
    id: row

    required property TransactionFormController controller

    implicitHeight: controller.hasReceipt ? 56 : attach.height

    function pick() {
        pickWatch.target = ReceiptPhotos.pick(row)
    }

    AppButton {
        id: attach
        objectName: "receipt-attach"
        visible: !row.controller.hasReceipt
        style: "outlined"
        icon: "receipt_long_rounded"
        text: "Attach receipt"
        onClicked: row.pick()
    }

    // The attached receipt's thumbnail, note and actions, made only while
    // there is one.
    Loader {
        anchors.fill: parent
        active: row.controller.hasReceipt
        sourceComponent: Item {
            Item {
                objectName: "receipt-thumb"
                width: 56
                height: 56
                activeFocusOnTab: true

                Accessible.role: Accessible.Button
                Accessible.name: "Receipt"

                FocusRing {
                    radius: 8
                }
                Rectangle {
                    anchors.fill: parent
                    radius: 8
                    color: Theme.finance.mutedFill
                }
                ReceiptThumbnail {
                    id: thumbnail
                    objectName: "receiptThumbnail"
                    anchors.fill: parent
                    radius: 8
                    bytes: row.controller.receipt
                }
                AppIcon {
                    objectName: "receiptBroken"
                    anchors.centerIn: parent
                    visible: !thumbnail.decoded
                    name: "broken_image_rounded"
                    size: 24
                    color: Theme.scheme.onSurfaceVariant
                }
                HoverHandler {
                    cursorShape: Qt.PointingHandCursor
                }
                TapHandler {
                    onTapped: ReceiptPhotos.showViewer(row, row.controller.receipt)
                }
                Keys.onSpacePressed: ReceiptPhotos.showViewer(row, row.controller.receipt)
            }

            Column {
                x: 68
                width: parent.width - x - actions.width - 8
                anchors.verticalCenter: parent.verticalCenter
                spacing: 2

                AppText {
                    width: parent.width
                    text: "Receipt attached"
                    textStyle: Theme.text.titleSmall
                    elide: Text.ElideRight
                }
                AppText {
                    width: parent.width
                    text: "Kept on this device only"
                    textStyle: Theme.text.bodySmall
                    color: Theme.scheme.onSurfaceVariant
                    elide: Text.ElideRight
                }
            }

            Row {
                id: actions
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter

                IconButton {
                    objectName: "receipt-replace"
                    icon: "swap_horiz_rounded"
                    tooltip: "Replace"
                    onClicked: row.pick()
                }
                IconButton {
                    objectName: "receipt-remove"
                    icon: "close_rounded"
                    tooltip: "Remove receipt"
                    onClicked: row.controller.removeReceipt()
                }
            }
        }
    }

    // Goes with the row, so a photo picked after the form closed reaches
    // nobody.
    Connections {
        id: pickWatch
        target: null
        function onFinished(bytes) {
            if (bytes !== undefined)
                row.controller.setReceipt(bytes)
        }
    }
}
