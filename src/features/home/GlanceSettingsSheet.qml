import QtQuick
import Tallyn

// "Spending at a glance": one switch per tile, on while the tile shows. Each
// switch applies at once, so the grid behind the sheet follows it.
BottomSheet {
    id: sheet

    property GlancePrefs prefs

    maxWidth: 560

    Column {
        id: rows
        width: parent.width
        spacing: 4

        // The heading keeps the sheet's margin; the switch rows pad themselves.
        AppText {
            width: parent.width
            leftPadding: 24
            rightPadding: 24
            text: "Spending at a glance"
            textStyle: Theme.text.titleLarge
        }
        AppText {
            width: parent.width
            leftPadding: 24
            rightPadding: 24
            bottomPadding: 8
            text: "Choose the totals to show on Home."
            textStyle: Theme.text.bodySmall
            color: Theme.scheme.onSurfaceVariant
            wrapMode: Text.Wrap
        }
        Repeater {
            model: Home.glanceTiles()

            SwitchRow {
                required property var modelData
                objectName: "glance-" + modelData.name
                width: rows.width
                icon: modelData.icon
                title: modelData.label
                checked: sheet.prefs !== null && sheet.prefs.shownNames.indexOf(modelData.name) >= 0
                onToggled: (value) => sheet.prefs.setShown(modelData.name, value)
            }
        }
    }
}
