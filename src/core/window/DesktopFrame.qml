import QtQuick

// The desktop window's content: the title bar above whatever the frame holds.
Item {
    id: frame

    default property alias content: contentArea.data
    readonly property int titleBarHeight: 48

    Item {
        id: titleBar
        objectName: "titleBar"
        anchors { left: parent.left; right: parent.right; top: parent.top }
        height: frame.titleBarHeight
    }

    Item {
        id: contentArea
        objectName: "frameContent"
        anchors { left: parent.left; right: parent.right; top: titleBar.bottom; bottom: parent.bottom }
    }
}
