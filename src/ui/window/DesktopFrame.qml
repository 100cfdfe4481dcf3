import QtQuick
import Tallyn

// The window's whole content: the title bar above whatever the frame holds,
// and, while the window is not maximised, invisible edges that resize it
// (a frameless window has no borders of its own).
Item {
    id: frame

    required property DesktopWindow desktopWindow
    default property alias content: contentArea.data

    TallynTitleBar {
        id: titleBar
        anchors { left: parent.left; right: parent.right; top: parent.top }
        desktopWindow: frame.desktopWindow
    }

    Item {
        id: contentArea
        objectName: "frameContent"
        anchors { left: parent.left; right: parent.right; top: titleBar.bottom; bottom: parent.bottom }
    }

    Item {
        id: resizeEdges
        anchors.fill: parent
        visible: !frame.desktopWindow.maximized

        readonly property int grip: 5
        readonly property int corner: 12

        component Edge: MouseArea {
            required property int edges
            onPressed: frame.desktopWindow.startResize(edges)
        }

        Edge {
            edges: DesktopWindow.LeftEdge
            anchors { left: parent.left; top: parent.top; bottom: parent.bottom }
            width: resizeEdges.grip
            cursorShape: Qt.SizeHorCursor
        }
        Edge {
            edges: DesktopWindow.RightEdge
            anchors { right: parent.right; top: parent.top; bottom: parent.bottom }
            width: resizeEdges.grip
            cursorShape: Qt.SizeHorCursor
        }
        Edge {
            edges: DesktopWindow.TopEdge
            anchors { left: parent.left; right: parent.right; top: parent.top }
            height: resizeEdges.grip
            cursorShape: Qt.SizeVerCursor
        }
        Edge {
            edges: DesktopWindow.BottomEdge
            anchors { left: parent.left; right: parent.right; bottom: parent.bottom }
            height: resizeEdges.grip
            cursorShape: Qt.SizeVerCursor
        }
        Edge {
            edges: DesktopWindow.LeftEdge | DesktopWindow.TopEdge
            anchors { left: parent.left; top: parent.top }
            width: resizeEdges.corner; height: resizeEdges.corner
            cursorShape: Qt.SizeFDiagCursor
        }
        Edge {
            edges: DesktopWindow.RightEdge | DesktopWindow.BottomEdge
            anchors { right: parent.right; bottom: parent.bottom }
            width: resizeEdges.corner; height: resizeEdges.corner
            cursorShape: Qt.SizeFDiagCursor
        }
        Edge {
            edges: DesktopWindow.RightEdge | DesktopWindow.TopEdge
            anchors { right: parent.right; top: parent.top }
            width: resizeEdges.corner; height: resizeEdges.corner
            cursorShape: Qt.SizeBDiagCursor
        }
        Edge {
            edges: DesktopWindow.LeftEdge | DesktopWindow.BottomEdge
            anchors { left: parent.left; bottom: parent.bottom }
            width: resizeEdges.corner; height: resizeEdges.corner
            cursorShape: Qt.SizeBDiagCursor
        }
    }
}
