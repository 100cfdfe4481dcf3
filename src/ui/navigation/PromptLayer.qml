import QtQuick
import Tallyn

// The navigator's top layer: the platform's prompts. While a file panel is
// open it dims everything below the title bar and takes every press there
// (the panel itself lies above the window's content, or in a window of its
// own). While a biometric confirmation runs it shows the prompt as well: a
// card with a fingerprint, the reason and "Cancel". Escape cancels as
// "Cancel" does; a press on the scrim does not, so a stray click never stops
// a scan. The item that had the keyboard before gets it back afterwards.
FocusScope {
    id: layer

    property BiometricPrompt biometricPrompt
    property FilePanels filePanels
    readonly property bool confirming: biometricPrompt !== null && biometricPrompt.active
    readonly property bool active: confirming || (filePanels !== null && filePanels.panelOpen)
    property Item focusBefore: null

    visible: active
    Keys.onEscapePressed: if (layer.confirming) layer.biometricPrompt.cancel()

    function restoreFocus() {
        if (active)
            return
        if (focusBefore !== null)
            focusBefore.forceActiveFocus()
        focusBefore = null
    }

    onActiveChanged: {
        if (active) {
            focusBefore = Window.activeFocusItem
            if (confirming)
                cancelButton.forceActiveFocus()
        } else {
            Qt.callLater(restoreFocus) // once the layers below take input again
        }
    }
    // A confirmation that starts while a file panel is open.
    onConfirmingChanged: if (confirming && active) cancelButton.forceActiveFocus()

    Rectangle {
        objectName: "promptScrim"
        anchors.fill: parent
        color: "#8A000000"

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onWheel: wheel => wheel.accepted = true
        }
    }

    Rectangle {
        objectName: "promptCard"
        visible: layer.confirming
        width: Math.min(360, layer.width - 48)
        height: column.implicitHeight + 48
        anchors.centerIn: parent
        radius: 28
        color: Theme.scheme.surface

        Column {
            id: column
            x: 24
            y: 24
            width: parent.width - 48
            spacing: 16

            AppIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                name: "fingerprint"
                size: 48
                color: Theme.scheme.primary
            }

            AppText {
                objectName: "promptReason"
                width: parent.width
                text: layer.confirming ? layer.biometricPrompt.reason : ""
                textStyle: Theme.text.titleLarge
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
            }

            AppButton {
                id: cancelButton
                objectName: "promptCancel"
                anchors.right: parent.right
                text: "Cancel"
                style: "text"
                onClicked: layer.biometricPrompt.cancel()
            }
        }
    }
}
