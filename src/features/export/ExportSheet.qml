import QtQuick
import Tallyn

// The export sheet: the format (PDF at every opening) and the period. It
// closes with the format and the chosen period, or without a result when
// dismissed. The counts are read when the sheet is made.
BottomSheet {
    id: sheet

    property string format: "pdf"
    readonly property var rows: Exports.periodRows(sheet)

    title: "Export"

    AppText {
        objectName: "export-description"
        width: parent.width - 48
        x: 24
        wrapMode: Text.Wrap
        textStyle: Theme.text.bodySmall
        color: Theme.scheme.onSurfaceVariant
        text: Exports.description(sheet, sheet.format)
    }

    Item {
        width: parent.width
        height: 16
    }

    SegmentedButtons {
        objectName: "export-format"
        x: 24
        width: parent.width - 48
        value: sheet.format
        segments: [
            { value: "pdf", label: "PDF", icon: "picture_as_pdf_rounded" },
            { value: "csv", label: "CSV", icon: "table_chart_rounded" }
        ]
        onActivated: value => sheet.format = value
    }

    Item {
        width: parent.width
        height: 8
    }

    Repeater {
        model: sheet.rows

        ListRow {
            objectName: modelData.key
            width: parent.width
            icon: "date_range_rounded"
            title: modelData.title
            subtitle: modelData.subtitle
            trailing: AppIcon {
                name: "chevron_right_rounded"
                color: Theme.scheme.onSurfaceVariant
            }
            onClicked: sheet.close({ format: sheet.format, period: modelData.period })
        }
    }
}
