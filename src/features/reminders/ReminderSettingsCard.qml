import QtQuick
import Tallyn

// The daily reminder's card: a switch row, and while the reminder is on a
// row with its time that opens the time picker. It shows the settings of
// the run's reminders as they are and follows each of their changes; the
// switch moves only once a change has been accepted. Changes run on the
// transactions of the run's store; a refused switch-on is told on
// `messageBar`, else on the message bar of the card's screen.
SurfaceCard {
    id: card

    property alias messageBar: settings.messageBar
    property alias use24Hour: settings.use24Hour
    readonly property ReminderSettingsController controller: settings

    padding: 0
    implicitWidth: 360

    function pickTime() {
        pickerWatch.target = Controls.openDialog(card, pickerComponent,
            { hour: settings.hour, minute: settings.minute, use24Hour: settings.use24Hour })
    }

    ReminderSettingsController {
        id: settings
        context: card
    }

    Column {
        objectName: "reminderRows"
        width: parent.width

        SwitchRow {
            objectName: "reminder-switch"
            width: parent.width
            icon: "notifications_outlined"
            title: "Daily reminder"
            subtitle: "A nudge to note your spending, only on days you haven't added anything"
            checked: settings.enabled
            onToggled: (value) => settings.setEnabled(value)
        }
        AppDivider {
            visible: settings.enabled
            width: parent.width
        }
        ListRow {
            objectName: "reminder-time"
            visible: settings.enabled
            width: parent.width
            icon: "schedule_outlined"
            title: "Remind me at"
            Accessible.description: settings.timeText
            onClicked: card.pickTime()

            trailing: AppText {
                objectName: "reminderTimeText"
                text: settings.timeText
                textStyle: Theme.text.titleMedium
                lineFactor: 1
                color: Theme.scheme.primary
            }
        }
    }

    Component {
        id: pickerComponent
        TimePickerDialog {}
    }

    Connections {
        id: pickerWatch
        target: null
        function onClosed(result) {
            if (result !== undefined)
                settings.setTime(result.hour, result.minute)
        }
    }
}
