import QtQuick
import Tallyn

// "This month only": marks a budget that holds for the shown month alone.
Rectangle {
    implicitWidth: tagText.implicitWidth + 16
    implicitHeight: tagText.implicitHeight + 6
    radius: height / 2
    color: Qt.alpha(Theme.scheme.primary, 0.12)

    AppText {
        id: tagText
        anchors.centerIn: parent
        text: "This month only"
        textStyle: Theme.text.labelSmall
        font.weight: Font.Bold
        color: Theme.scheme.primary
    }
}
