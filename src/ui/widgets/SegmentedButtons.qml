import QtQuick
import Tallyn

// A row of segments with one chosen: `segments` lists objects with value,
// label and an optional icon. Choosing a segment emits `activated`; the
// chosen one follows `value`, so the screen decides. A label too long for
// its segment is set smaller until it fits (down to 9 pixels) rather than
// cut. Each segment is named after the control: objectName + "-" + its
// value.
Item {
    id: root

    property var segments: []
    property var value
    property bool showCheck: false
    signal activated(var value)

    readonly property real segmentWidth: segments.length > 0 ? width / segments.length : 0

    implicitHeight: 40
    implicitWidth: row.implicitWidth

    Row {
        id: row
        anchors.fill: parent

        Repeater {
            model: root.segments

            Item {
                id: segment
                objectName: root.objectName !== "" ? root.objectName + "-" + modelData.value : ""
                readonly property bool selected: modelData.value === root.value
                readonly property bool first: index === 0
                readonly property bool last: index === root.segments.length - 1
                width: root.segmentWidth
                height: root.height
                implicitWidth: content.implicitWidth + 32

                Accessible.role: Accessible.RadioButton
                Accessible.name: modelData.label
                Accessible.checked: selected

                // The fill of the chosen segment and the state layer of a
                // hovered or pressed one, each made only while it shows.
                Loader {
                    anchors.fill: parent
                    active: segment.selected
                    sourceComponent: segmentShape
                    onLoaded: item.color = Qt.binding(() => Theme.scheme.secondaryContainer)
                }
                Loader {
                    anchors.fill: parent
                    active: tap.pressed || hover.hovered
                    sourceComponent: segmentShape
                    onLoaded: {
                        item.color = Qt.binding(() => Theme.scheme.onSurface)
                        item.opacity = Qt.binding(() => tap.pressed ? 0.12 : 0.08)
                    }
                }
                // Rounded at the outer ends only: a wider rounded rectangle
                // clipped at the inner edges.
                Component {
                    id: segmentShape
                    Item {
                        property alias color: shape.color
                        clip: true
                        Rectangle {
                            id: shape
                            x: segment.first ? 0 : -height
                            width: parent.width + (segment.first ? 0 : height) + (segment.last ? 0 : height)
                            height: parent.height
                            radius: segment.first || segment.last ? height / 2 : 0
                        }
                    }
                }

                Row {
                    id: content
                    anchors.centerIn: parent
                    spacing: 6
                    // Made only while the segment shows an icon or a check.
                    Loader {
                        id: segmentIcon
                        readonly property string shown: segment.selected && root.showCheck ? "check_rounded" : modelData.icon || ""
                        active: shown !== ""
                        visible: active
                        anchors.verticalCenter: parent.verticalCenter
                        sourceComponent: AppIcon {
                            name: segmentIcon.shown
                            size: 18
                            color: segment.selected ? Theme.scheme.onSecondaryContainer : Theme.scheme.onSurface
                        }
                    }
                    AppText {
                        objectName: "segmentLabel"
                        // The room left beside the icon, with 12 pixels on either side.
                        readonly property real room: segment.width - 24
                            - (segmentIcon.visible ? segmentIcon.width + content.spacing : 0)
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.max(0, Math.min(implicitWidth, room))
                        text: modelData.label
                        textStyle: Theme.text.labelLarge
                        lineFactor: 1
                        // The label's width at the full 13 pixels.
                        readonly property real natural: Controls.textAdvance(textStyle, 13, 600, modelData.label)
                        font.pixelSize: Math.max(9, Math.min(13, Math.floor(13 * room / natural)))
                        font.weight: 600
                        color: segment.selected ? Theme.scheme.onSecondaryContainer : Theme.scheme.onSurface
                        maximumLineCount: 1
                        elide: Text.ElideRight
                    }
                }

                HoverHandler {
                    id: hover
                    cursorShape: Qt.PointingHandCursor
                }
                TapHandler {
                    id: tap
                    onTapped: root.activated(modelData.value)
                }
            }
        }
    }

    // The dividers lie over every segment's fill, so a chosen segment never
    // hides the line beside it. They are a shade short of opaque: the
    // software renderer repaints an opaque line only where it changed
    // itself, and one a pixel wide standing between whole pixels was lost
    // when the fill behind it was repainted.
    Repeater {
        model: Math.max(0, root.segments.length - 1)
        Rectangle {
            objectName: "segmentDivider"
            x: Math.round(root.segmentWidth * (index + 1))
            width: 1
            height: root.height
            color: Qt.rgba(Theme.scheme.outline.r, Theme.scheme.outline.g, Theme.scheme.outline.b, 254 / 255)
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: height / 2
        color: "transparent"
        border.width: 1
        border.color: Theme.scheme.outline
    }
}
