import QtQuick
import QtQuick.Controls
import Tallyn

// A tooltip in the project's look: a small dark label above its item.
ToolTip {
    id: tip

    delay: 500
    padding: 8
    topPadding: 5
    bottomPadding: 5

    contentItem: AppText {
        text: tip.text
        textStyle: Theme.text.bodySmall
        color: Theme.scheme.onInverseSurface
    }
    background: Rectangle {
        radius: 6
        color: Theme.scheme.inverseSurface
    }
}
