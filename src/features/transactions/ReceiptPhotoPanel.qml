import QtQuick
import QtQuick.Dialogs
import Tallyn

// The open panel for a receipt photo: one image file, starting in the
// pictures folder. Whoever opens it sets its window.
FileDialog {
    objectName: "receiptPhotoPanel"
    fileMode: FileDialog.OpenFile
    modality: Qt.WindowModal
    nameFilters: ReceiptPhotos.nameFilters()
    currentFolder: ReceiptPhotos.startFolder()
}
