import QtQuick
import Tallyn

// The navigator the root puts inside the desktop frame, so every layer lies
// below the title bar. From the bottom: the pages (the first route, given as
// this item's children, then the pushed pages), the sheets and the dialogs
// (each with its own scrim; only the top sheet and the top dialog take
// input), the toasts, the lock, and on top the platform's prompts: a file
// panel's scrim, the biometric prompt. While the lock shows, every layer
// below it takes no input. Escape, passed up from the focused
// route, dismisses the top dialog or sheet as its scrim would.
Item {
    id: root

    default property alias firstRoute: firstRoute.data
    readonly property Navigator navigator: navigator
    readonly property Item toastLayer: toasts
    readonly property Item lockLayer: lock
    readonly property bool locked: lock.visibleChildren.length > 0
    // The biometrics and file panels the application uses; their prompts
    // show here.
    property BiometricPrompt biometricPrompt: null
    property FilePanels filePanels: null
    readonly property bool prompting: prompts.active

    Keys.onEscapePressed: (event) => {
        event.accepted = !root.locked && !root.prompting && navigator.dismissTop()
    }

    Navigator {
        id: navigator
        pageLayer: pages
        sheetLayer: sheets
        dialogLayer: dialogs
    }

    Item {
        id: pages
        objectName: "pageLayer"
        anchors.fill: parent
        enabled: navigator.sheetCount === 0 && navigator.dialogCount === 0 && !root.locked && !root.prompting

        Item {
            id: firstRoute
            objectName: "firstRoute"
            anchors.fill: parent
            visible: navigator.depth === 0
        }
    }

    Item {
        id: sheets
        objectName: "sheetLayer"
        anchors.fill: parent
        visible: navigator.sheetCount > 0
        enabled: navigator.dialogCount === 0 && !root.locked && !root.prompting

        Rectangle {
            objectName: "sheetScrim"
            anchors.fill: parent
            color: "#8A000000"
            MouseArea {
                anchors.fill: parent
                onClicked: navigator.dismissTopSheet()
            }
        }
    }

    Item {
        id: dialogs
        objectName: "dialogLayer"
        anchors.fill: parent
        visible: navigator.dialogCount > 0
        enabled: !root.locked && !root.prompting

        Rectangle {
            objectName: "dialogScrim"
            anchors.fill: parent
            color: "#8A000000"
            MouseArea {
                anchors.fill: parent
                onClicked: navigator.dismissTopDialog()
            }
        }
    }

    Item {
        id: toasts
        objectName: "toastLayer"
        anchors.fill: parent
        enabled: !root.locked && !root.prompting

        ToastView {
            objectName: "toastView"
            anchors.fill: parent
            controller: Window.window ? Toasts.hostOf(this) : null
        }
    }

    Item {
        id: lock
        objectName: "lockLayer"
        anchors.fill: parent
        enabled: !root.prompting
    }

    PromptLayer {
        id: prompts
        objectName: "promptLayer"
        anchors.fill: parent
        biometricPrompt: root.biometricPrompt
        filePanels: root.filePanels
    }
}
