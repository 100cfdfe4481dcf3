import QtQuick
import Tallyn

// The date picker: a dialog with a month calendar that allows the days from
// `firstDay` to `lastDay`. It opens on the month of `initialDay` (or the
// nearest allowed month) and closes with the picked calendarDay, or without
// a result when cancelled. Open it with Controls.openDialog.
DialogFrame {
    id: dialog

    property calendarDay initialDay
    property calendarDay firstDay
    property calendarDay lastDay
    property calendarDay today: Controls.today(dialog)
    property string confirmText: "OK"
    readonly property CalendarModel model: calendar

    maxWidth: 360
    title: "Select date"

    CalendarModel {
        id: calendar
    }
    Component.onCompleted: calendar.openDay(initialDay, firstDay, lastDay, today)

    AppText {
        objectName: "pickerHeadline"
        text: calendar.selectionText
        textStyle: Theme.text.headlineMedium
    }

    AppDivider { width: parent.width }

    CalendarGrid {
        model: calendar
        anchors.horizontalCenter: parent.horizontalCenter
    }

    actions: [
        AppButton {
            objectName: "pickerCancel"
            style: "text"
            text: "Cancel"
            onClicked: dialog.close()
        },
        AppButton {
            objectName: "pickerConfirm"
            style: "text"
            text: dialog.confirmText
            enabled: calendar.canConfirm
            onClicked: dialog.close(calendar.selected)
        }
    ]
}
