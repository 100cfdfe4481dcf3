import QtQuick
import Tallyn

// The root of the interface: the theme's page background, and over it the
// desktop frame with the navigator (every page, sheet, dialog and toast)
// under its title bar. The navigator's first route is the sign-in gate.
// Everything inside finds the run's context from itself (AppContext.context
// in QML).
Item {
    id: root

    required property DesktopWindow desktopWindow
    required property AppContext appContext

    anchors.fill: parent

    // What the window shows where nothing is drawn yet, as while it grows.
    Binding {
        target: root.Window.window
        when: root.Window.window !== null
        property: "color"
        value: Theme.pageBackground
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.pageBackground
    }

    DesktopFrame {
        anchors.fill: parent
        desktopWindow: root.desktopWindow

        AppNavigator {
            id: navigator
            objectName: "navigator"
            anchors.fill: parent
            focus: true
            biometricPrompt: root.appContext.biometrics
            filePanels: root.appContext.filePanels

            AuthGate {
                anchors.fill: parent
                focus: true
                appContext: root.appContext
                lockLayer: navigator.lockLayer
            }
        }

        // How far a long export has come, at the foot of the toasts.
        ExportProgressBar {
            parent: navigator.toastLayer
        }
    }
}
