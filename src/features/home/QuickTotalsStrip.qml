import QtQuick
import Tallyn

// The spending tiles the user keeps shown, in a grid of as many columns as
// tiles (at most 4); a tap hands the tile's period to `open`. With every
// tile hidden, a line says how to bring them back.
Item {
    id: strip

    required property DashboardModel dashboard
    signal open(periodSelection period)

    implicitHeight: tileRepeater.count > 0 ? grid.implicitHeight : hiddenLine.implicitHeight

    AppText {
        id: hiddenLine
        objectName: "glanceAllHidden"
        visible: tileRepeater.count === 0
        width: parent.width
        text: "All tiles are hidden. Use the settings button to choose some."
        textStyle: Theme.text.bodySmall
        color: Theme.scheme.onSurfaceVariant
        wrapMode: Text.Wrap
    }

    TileGrid {
        id: grid
        objectName: "glanceGrid"
        visible: tileRepeater.count > 0
        width: parent.width
        columns: strip.dashboard.tileColumns

        Repeater {
            id: tileRepeater
            model: strip.dashboard.tiles

            StatTile {
                objectName: "glance-tile-" + model.key
                label: model.label
                icon: model.icon
                accent: Home.accentColor(model.accent, Theme.finance, Theme.scheme.primary)
                amount: model.amount
                currency: strip.dashboard.currency
                caption: model.caption
                tappable: true
                onTapped: strip.open(model.period)
            }
        }
    }
}
