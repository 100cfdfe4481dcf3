import QtQuick
import Tallyn

// The application's own 48-pixel title bar: the product mark and wordmark in
// a drag area, then minimise, maximise or restore, and close.
Rectangle {
    id: bar

    required property DesktopWindow desktopWindow
    readonly property bool maximized: desktopWindow.maximized

    implicitHeight: 48
    color: colors.pageBackground

    // The title bar's colours: the theme's, and the fixed ones of the mark
    // tile and the close button.
    QtObject {
        id: colors
        readonly property color pageBackground: Theme.pageBackground
        readonly property color surface: Theme.scheme.surface
        readonly property color textOnSurface: Theme.scheme.onSurface
        readonly property color border: Theme.finance.border
        readonly property color gold: Theme.finance.gold
        readonly property color markStart: "#1E3A8A"
        readonly property color markEnd: "#0B1B3F"
        readonly property color closeHover: "#E5484D"
        readonly property color closeHoverIcon: "#FFFFFF"
    }

    Item {
        id: dragArea
        objectName: "titleBarDragArea"
        anchors { left: parent.left; top: parent.top; bottom: parent.bottom; right: captions.left }

        DragHandler {
            target: null
            onActiveChanged: if (active) bar.desktopWindow.startDrag()
        }
        TapHandler {
            onDoubleTapped: bar.desktopWindow.toggleMaximize()
        }

        Row {
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 11

            Canvas {
                id: markTile
                width: 34
                height: 34
                anchors.verticalCenter: parent.verticalCenter
                onPaint: {
                    const ctx = getContext("2d")
                    ctx.reset()
                    const gradient = ctx.createLinearGradient(0, 0, width, height)
                    gradient.addColorStop(0, colors.markStart)
                    gradient.addColorStop(1, colors.markEnd)
                    ctx.fillStyle = gradient
                    ctx.beginPath()
                    ctx.roundedRect(0, 0, width, height, 10, 10)
                    ctx.fill()
                }

                TallynMark {
                    anchors.centerIn: parent
                    size: 28
                }
            }

            Column {
                anchors.verticalCenter: parent.verticalCenter
                spacing: 1

                Row {
                    AppText {
                        text: "Tallyn"
                        color: colors.textOnSurface
                        font { family: "Sora"; pixelSize: 20; weight: Font.Bold; letterSpacing: -0.8 }
                        lineFactor: 1.05
                    }
                    AppText {
                        text: "."
                        color: colors.gold
                        font { family: "Sora"; pixelSize: 20; weight: Font.Bold; letterSpacing: -0.8 }
                        lineFactor: 1.05
                    }
                }
                AppText {
                    text: "EXPENSE & BUDGET TRACKER"
                    color: colors.textOnSurface
                    opacity: 0.5
                    font { family: "PlusJakartaSans"; pixelSize: 9; weight: Font.Bold; letterSpacing: 1.3 }
                    lineFactor: 1.1
                }
            }
        }
    }

    Row {
        id: captions
        anchors { right: parent.right; rightMargin: 12; top: parent.top; bottom: parent.bottom }

        CaptionButton {
            objectName: "minimiseButton"
            icon: CaptionButton.Icon.Minimise
            label: "Minimise"
            color: colors.textOnSurface
            surface: colors.surface
            border: colors.border
            onTapped: bar.desktopWindow.minimize()
        }
        CaptionButton {
            objectName: "maximiseButton"
            icon: bar.maximized ? CaptionButton.Icon.Restore : CaptionButton.Icon.Maximise
            iconSize: bar.maximized ? 15 : 18
            label: bar.maximized ? "Restore" : "Maximise"
            color: colors.textOnSurface
            surface: colors.surface
            border: colors.border
            onTapped: bar.desktopWindow.toggleMaximize()
        }
        CaptionButton {
            objectName: "closeButton"
            icon: CaptionButton.Icon.Close
            label: "Close"
            color: colors.textOnSurface
            surface: colors.surface
            border: colors.border
            hoverBackground: colors.closeHover
            hoverIconColor: colors.closeHoverIcon
            onTapped: bar.desktopWindow.close()
        }
    }
}
