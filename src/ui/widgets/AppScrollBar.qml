import QtQuick
import QtQuick.Controls
import Tallyn

// The vertical scroll bar of a scrolling area, attached as
// `ScrollBar.vertical`. Like a desktop list's, it stays shown for as long as
// the content is taller than the area, so what lies below the fold is never
// hidden without a sign, and it is absent while everything fits. The handle
// can be dragged, and keeps a size that the pointer can grab however long
// the content.
ScrollBar {
    id: bar

    policy: size < 1 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
    minimumSize: Math.min(1, 40 / Math.max(1, height))

    contentItem: Rectangle {
        objectName: "scrollHandle"
        implicitWidth: 6
        implicitHeight: 6
        radius: width / 2
        color: Theme.scheme.onSurfaceVariant
        opacity: bar.pressed ? 0.8 : bar.hovered ? 0.65 : 0.45
    }
}
