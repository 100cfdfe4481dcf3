import QtQuick
import Tallyn

// The period sheet: the named periods with their dates, and "Pick dates"
// for a custom range through the date-range picker. It closes with the
// chosen periodSelection, or without a result when dismissed. The time is
// read once, when the sheet is made.
BottomSheet {
    id: sheet

    property periodSelection current: Periods.fixed(Periods.ThisMonth)
    property bool offerAllTime: false
    property var now: Periods.now(sheet)

    title: "Time period"

    Repeater {
        model: Periods.sheetRows(sheet.current, sheet.now, sheet.offerAllTime)

        ListRow {
            objectName: modelData.key
            width: parent ? parent.width : 0
            iconSpace: true
            title: modelData.title
            subtitle: modelData.subtitle
            trailing: AppIcon {
                visible: modelData.checked
                name: "check_rounded"
                color: Theme.scheme.primary
            }
            onClicked: sheet.close(Periods.fixed(modelData.period))
        }
    }

    AppDivider {
        objectName: "period-divider"
        width: parent.width
        indent: 24
        endIndent: 24
    }

    ListRow {
        objectName: "period-pickDates"
        width: parent.width
        icon: "date_range_rounded"
        title: "Pick dates"
        subtitle: Periods.pickDatesSubtitle(sheet.current, sheet.now)
        trailing: AppIcon {
            name: sheet.current.custom ? "check_rounded" : "chevron_right_rounded"
            color: sheet.current.custom ? Theme.scheme.primary : Theme.scheme.onSurfaceVariant
        }
        onClicked: {
            const offer = Periods.rangeOffer(sheet.current, sheet.now)
            picker.target = Controls.openDialog(sheet, rangePicker, {
                initialRange: offer.initial, firstDay: offer.first, lastDay: offer.last, today: offer.last
            })
        }
    }

    Component {
        id: rangePicker
        DateRangePickerDialog {}
    }

    // Goes with the sheet, so a range confirmed after the sheet has closed
    // reaches nobody; a cancelled picker leaves the sheet open.
    Connections {
        id: picker
        target: null
        function onClosed(result) {
            if (result !== undefined)
                sheet.close(Periods.custom(result))
        }
    }
}
