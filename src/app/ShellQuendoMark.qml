import QtQuick
import Tallyn

// The foot of the side rail: "A PRODUCT OF" over the maker's logo; a tap
// opens the maker's website.
Item {
    id: root

    implicitWidth: 84
    implicitHeight: column.height + 12
    activeFocusOnTab: true

    function openWebsite() {
        const links = AppContext.context ? AppContext.context.links : null
        if (links)
            links.openUrl(root, links.website)
    }

    Accessible.role: Accessible.Button
    Accessible.name: "Quendo Labs"
    Accessible.onPressAction: root.openWebsite()
    Keys.onSpacePressed: root.openWebsite()
    Keys.onReturnPressed: root.openWebsite()

    FocusRing {
        offset: 0
        radius: 12
    }

    Column {
        id: column
        y: 6
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 5

        Text {
            anchors.horizontalCenter: parent.horizontalCenter
            textFormat: Text.PlainText
            text: "A PRODUCT OF"
            color: Qt.rgba(Theme.scheme.onSurfaceVariant.r, Theme.scheme.onSurfaceVariant.g,
                Theme.scheme.onSurfaceVariant.b, 0.8)
            font.family: Theme.text.labelSmall.family
            font.pointSize: Controls.pointSizeOf(8.5)
            font.weight: 700
            font.letterSpacing: 1.2
        }
        QuendoLabsLogo {
            objectName: "railMakerLogo"
            anchors.horizontalCenter: parent.horizontalCenter
            logoHeight: 22
            // At most 84 wide: the image fits into the box, keeping its
            // proportions.
            width: 84
        }
    }

    HoverHandler {
        cursorShape: Qt.PointingHandCursor
    }
    TapHandler {
        onTapped: root.openWebsite()
    }
}
