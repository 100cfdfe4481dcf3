import QtQuick
import Tallyn

// The date-range picker: like the date picker, but the first tap picks the
// start and the second the end (a tap before the start starts again). It
// closes with a dayRange (a start alone is that one day), or without a
// result when cancelled.
DialogFrame {
    id: dialog

    property dayRange initialRange
    property calendarDay firstDay
    property calendarDay lastDay
    property calendarDay today: Controls.today(dialog)
    readonly property CalendarModel model: calendar

    maxWidth: 360
    title: "Select range"

    CalendarModel {
        id: calendar
    }
    Component.onCompleted: calendar.openRange(initialRange, firstDay, lastDay, today)

    AppText {
        objectName: "pickerHeadline"
        width: parent.width
        text: calendar.selectionText
        textStyle: Theme.text.titleLarge
        wrapMode: Text.Wrap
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
            text: "Save"
            enabled: calendar.canConfirm
            onClicked: dialog.close(calendar.confirmedRange())
        }
    ]
}
