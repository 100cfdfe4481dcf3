import QtQuick
import Tallyn

// The frame of every page: a top bar with the title, a back button on a page
// pushed above another route and the page's `actions` at its end; below it
// the body, inside the page margins, at most `maxContentWidth` wide and
// centred, scrolling when taller than the window; and an optional
// `floatingAction` at the bottom right, with room kept for it below the
// body. With `scrolls: false` the body fills the space below the bar down to
// the window's edge and its content (a long ListView, which keeps its own
// room for the floating button) scrolls itself. A control the keyboard's
// focus moves to scrolls into view, in the body or in a list inside it.
Item {
    id: page

    default property alias content: body.data
    property string title
    property bool showBack: Navigator.pushed
    property alias actions: actionRow.data
    property Item floatingAction: null
    property bool scrolls: true
    property real maxContentWidth: Number.POSITIVE_INFINITY
    property real horizontalMargin: 20
    property real topMargin: 8
    property real bottomMargin: 24
    readonly property alias flickable: flick
    readonly property alias body: body
    // Room below the body for the floating button: its height and margins.
    readonly property real floatingRoom: floatingAction ? floatingAction.height + 32 : 0

    // The back button: closes this page.
    function goBack() {
        Navigator.close()
    }

    onFloatingActionChanged: placeFloatingAction()
    Component.onCompleted: placeFloatingAction()
    function placeFloatingAction() {
        if (floatingAction)
            floatingAction.parent = floatingSlot
    }

    Rectangle {
        anchors.fill: parent
        color: Theme.pageBackground
    }

    Item {
        id: bar
        objectName: "pageTopBar"
        width: parent.width
        height: 64

        IconButton {
            id: back
            objectName: "pageBack"
            x: 8
            anchors.verticalCenter: parent.verticalCenter
            visible: page.showBack
            icon: "arrow_back_rounded"
            tooltip: "Back"
            iconColor: Theme.scheme.onSurface
            onClicked: page.goBack()
        }

        AppText {
            objectName: "pageTitle"
            x: back.visible ? back.x + back.width + 8 : page.horizontalMargin
            width: actionRow.x - x - 8
            anchors.verticalCenter: parent.verticalCenter
            text: page.title
            textStyle: Theme.text.titleLarge
            elide: Text.ElideRight
            maximumLineCount: 1
            Accessible.role: Accessible.Heading
        }

        Row {
            id: actionRow
            objectName: "pageActions"
            x: parent.width - width - 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
        }
    }

    Flickable {
        id: flick
        objectName: "pageBody"
        y: bar.height
        width: parent.width
        height: parent.height - bar.height
        contentWidth: width
        contentHeight: page.scrolls ? page.topMargin + body.height + page.bottomMargin + page.floatingRoom : height
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        interactive: contentHeight > height

        Item {
            id: body
            objectName: "pageContent"
            width: Math.min(flick.width - 2 * page.horizontalMargin, page.maxContentWidth)
            height: page.scrolls ? childrenRect.y + childrenRect.height : flick.height - page.topMargin
            x: (flick.width - width) / 2
            y: page.topMargin
        }
    }

    FocusReveal {
        view: flick
    }

    Item {
        id: floatingSlot
        objectName: "pageFloatingAction"
        x: parent.width - width - 16
        y: parent.height - height - 16
        width: childrenRect.width
        height: childrenRect.height
    }
}
