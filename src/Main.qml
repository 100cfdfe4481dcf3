import QtQuick
import Tallyn

// The root of the interface: everything the application shows lives inside
// the desktop frame, under its title bar.
Item {
    id: root
    anchors.fill: parent

    DesktopFrame {
        anchors.fill: parent
    }
}
