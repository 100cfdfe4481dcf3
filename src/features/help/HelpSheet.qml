import QtQuick
import Tallyn

// One help topic in a sheet: its title beside a lightbulb, its two
// paragraphs, and "More help", which answers "more" (showHelpSheet then
// pushes the help page).
BottomSheet {
    id: sheet

    property string topic

    Column {
        x: 24
        width: parent.width - 48
        spacing: 12
        bottomPadding: 8

        Row {
            spacing: 12

            AppIcon {
                anchors.verticalCenter: parent.verticalCenter
                name: "lightbulb_outlined"
                size: 24
                color: Theme.finance.gold
            }
            AppText {
                objectName: "helpTopicTitle"
                anchors.verticalCenter: parent.verticalCenter
                text: Help.topicTitle(sheet.topic)
                textStyle: Theme.text.titleLarge
                Accessible.role: Accessible.Heading
            }
        }
        AppText {
            objectName: "helpTopicBody"
            width: parent.width
            text: Help.topicBody(sheet.topic)
            textStyle: Theme.text.bodyLarge
            lineFactor: 1.45
            wrapMode: Text.Wrap
        }
        AppButton {
            objectName: "moreHelp"
            x: -12
            style: "text"
            icon: "help_outline_rounded"
            text: "More help"
            onClicked: sheet.close("more")
        }
    }
}
