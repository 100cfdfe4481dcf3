import QtQuick
import QtQuick.Layouts
import Tallyn

// The breakdown of one selected bar: a heading with the bar's title and
// total, then one line per part from the top of the bar down. The caller
// gives the texts: `rows` is a list of { name, color, amountText }.
Rectangle {
    id: readout

    property string title
    property string totalText
    property var rows: []

    implicitHeight: column.implicitHeight + 24
    radius: 12
    color: Theme.finance.mutedFill

    ColumnLayout {
        id: column
        anchors.fill: parent
        anchors.margins: 12
        spacing: 6

        RowLayout {
            Layout.fillWidth: true
            AppText {
                objectName: "readoutTitle"
                Layout.fillWidth: true
                text: readout.title
                elide: Text.ElideRight
                textStyle: Theme.text.labelLarge
                font.weight: Font.Bold
            }
            AppText {
                objectName: "readoutTotal"
                text: readout.totalText
                textStyle: Theme.text.labelLarge
                font.weight: Font.Bold
            }
        }
        Repeater {
            model: readout.rows
            RowLayout {
                required property var modelData
                Layout.fillWidth: true
                spacing: 8
                Rectangle {
                    width: 8
                    height: 8
                    radius: 4
                    color: modelData.color
                }
                AppText {
                    Layout.fillWidth: true
                    text: modelData.name
                    elide: Text.ElideRight
                    textStyle: Theme.text.bodySmall
                }
                AppText {
                    text: modelData.amountText
                    textStyle: Theme.text.bodySmall
                }
            }
        }
    }
}
