import QtQuick
import Tallyn

// The root of the interface: the navigator, with every page, sheet, dialog
// and toast, lives inside the desktop frame, under its title bar. Everything
// inside finds the run's context from itself (AppContext.context in QML).
Item {
    id: root

    required property DesktopWindow desktopWindow
    required property AppContext appContext

    anchors.fill: parent

    DesktopFrame {
        anchors.fill: parent
        desktopWindow: root.desktopWindow

        AppNavigator {
            id: navigator
            objectName: "navigator"
            anchors.fill: parent
            biometricPrompt: root.appContext.biometrics
            filePanels: root.appContext.filePanels
        }
    }
}
