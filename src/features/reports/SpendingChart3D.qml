import QtQuick
import Tallyn

// The spending explorer's three-dimensional view over its box: it grows in
// over 900 ms (at once with reduced motion), turns with a horizontal drag and
// selects with a tap. `view` is the painted item with the data, the
// selection and the yaw.
Item {
    id: root

    readonly property alias view: scene

    implicitHeight: 290
    clip: true

    Chart3DItem {
        id: scene
        anchors.fill: parent
        duration: Theme.reduceMotion ? 0 : 900
        floorColor: Qt.rgba(Theme.scheme.onSurface.r, Theme.scheme.onSurface.g, Theme.scheme.onSurface.b, 0.07)
        sceneLabelColor: Theme.scheme.onSurface
        edgeColor: Qt.rgba(Theme.scheme.surface.r, Theme.scheme.surface.g, Theme.scheme.surface.b, 0.35)
        labelFont.family: Theme.text.labelSmall.family
    }

    TapHandler {
        onTapped: point => scene.tapAt(point.position)
    }

    DragHandler {
        target: null
        yAxis.enabled: false
        onActiveChanged: {
            if (active)
                scene.beginTurn()
        }
        onTranslationChanged: scene.turnTo(translation.x)
    }
}
