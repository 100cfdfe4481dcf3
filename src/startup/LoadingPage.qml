import QtQuick
import Tallyn

// A plain page with a progress ring in its centre, while the session loads.
Rectangle {
    objectName: "loadingPage"
    color: Theme.pageBackground

    BusySpinner {
        anchors.centerIn: parent
        width: 36
        height: 36
        strokeWidth: 3.5
    }
}
