import QtQuick
import Tallyn

// The period button: a calendar icon, the period's title over its dates and
// a drop-down chevron, outlined in the border colour. A tap opens the period
// sheet (without all time); a chosen period is handed to `changed`, also
// when it equals the current one, and a dismissed sheet changes nothing. Its
// dates are read at `now`: unless the screen gives one, the run context's
// time, read again whenever the selection is set or chosen, so that a period
// chosen on a later day shows that day's dates.
Item {
    id: root

    property periodSelection selection: Periods.fixed(Periods.ThisMonth)
    property var now: {
        root.selection
        answers.count
        return Periods.now(root)
    }
    signal changed(periodSelection selection)

    implicitWidth: row.implicitWidth + 28
    implicitHeight: Math.max(48, row.implicitHeight + 12)
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: Periods.buttonTitle(selection)
    Accessible.description: Periods.dates(selection, now)
    Keys.onSpacePressed: open()
    Keys.onReturnPressed: open()

    function open() {
        sheetWatch.target = Periods.openSheet(root, root.selection, false)
    }

    Rectangle {
        anchors.fill: parent
        radius: 14
        color: Theme.scheme.surface
        border.width: 1
        border.color: Theme.finance.border
    }
    Rectangle {
        anchors.fill: parent
        radius: 14
        color: Theme.scheme.onSurface
        opacity: tap.pressed ? 0.08 : hover.hovered ? 0.04 : 0
    }
    FocusRing {
        radius: 14
    }

    Row {
        id: row
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10

        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "calendar_month_rounded"
            size: 20
            color: Theme.scheme.primary
        }
        Column {
            anchors.verticalCenter: parent.verticalCenter
            AppText {
                objectName: "periodTitle"
                text: Periods.buttonTitle(root.selection)
                textStyle: Theme.text.labelLarge
                lineFactor: 1
            }
            AppText {
                objectName: "periodDates"
                text: Periods.dates(root.selection, root.now)
                textStyle: Theme.text.bodySmall
                lineFactor: 1
                color: Theme.scheme.onSurfaceVariant
            }
        }
        AppIcon {
            anchors.verticalCenter: parent.verticalCenter
            name: "expand_more_rounded"
            size: 20
            color: Theme.scheme.onSurfaceVariant
        }
    }

    HoverHandler {
        id: hover
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        id: tap
        onTapped: root.open()
    }

    // Counts the sheet's answers: an answer equal to the selection sets
    // nothing, yet the time is read again.
    QtObject {
        id: answers
        property int count: 0
    }

    Connections {
        id: sheetWatch
        target: null
        function onClosed(result) {
            if (result === undefined)
                return
            ++answers.count
            root.changed(result)
        }
    }
}
