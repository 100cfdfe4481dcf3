import QtQuick
import Tallyn

// The standard panel: surface colour, corner radius 18, a hairline border.
// With `tappable` the whole card reacts to a press and emits `tapped`.
Rectangle {
    id: card

    default property alias content: inner.data
    property real padding: 18
    property real leftPadding: padding
    property real topPadding: padding
    property real rightPadding: padding
    property real bottomPadding: padding
    property bool tappable: false
    signal tapped

    implicitWidth: inner.childrenRect.width + leftPadding + rightPadding
    implicitHeight: inner.childrenRect.height + topPadding + bottomPadding
    radius: 18
    color: Theme.scheme.surface
    border.width: 1
    border.color: Theme.finance.border

    Item {
        id: inner
        anchors.fill: parent
        anchors.leftMargin: card.leftPadding
        anchors.topMargin: card.topPadding
        anchors.rightMargin: card.rightPadding
        anchors.bottomMargin: card.bottomPadding
    }

    // The ink reaction, clipped to the card's rounded shape.
    Rectangle {
        anchors.fill: parent
        radius: card.radius
        color: Theme.scheme.onSurface
        opacity: tap.pressed ? 0.08 : 0
        visible: card.tappable
        Behavior on opacity { NumberAnimation { duration: 120 } }
    }

    TapHandler {
        id: tap
        enabled: card.tappable
        onTapped: card.tapped()
    }
}
