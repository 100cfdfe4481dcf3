import QtQuick
import QtQuick.Controls
import Tallyn

// The body of the transactions page: one scrolling list (heading, search,
// filters and totals line above the day cards, or the empty state), and on
// wide pages the summary panel at its right, scrolling by itself.
Item {
    id: view

    required property TransactionsListController controller
    property bool titled: false
    readonly property real panelWidth: controller.summaryPanelWidth(width)

    ListView {
        id: listView
        objectName: "transactionsList"
        width: parent.width - view.panelWidth
        height: parent.height
        clip: true
        model: view.controller.model
        reuseItems: true
        boundsBehavior: Flickable.StopAtBounds
        // No current row: a current row would take the focus of the search
        // field, which scrolls in the header inside the list.
        currentIndex: -1
        keyNavigationEnabled: false

        header: TransactionsListHeader {
            width: listView.width
            controller: view.controller
            titled: view.titled

            // A list's header grows and shrinks upwards, and the list moves
            // it (and at times its own position) before the header hears of
            // it. While any of the header shows, its top is kept where it
            // stood in the list's box: the page opens at its top once the
            // header is laid out, and the totals line coming or going under
            // the filters leaves the search field and the filters where they
            // were, under the pointer and the typing. A header scrolled out
            // of sight leaves the rows where they are.
            //
            // A position given to the list (by contentY, by positioning at a
            // row, by the wheel) has the list lay out the rows there, which
            // at times moves the header too, before it tells of its new
            // position: the position stays as given, and the header stands
            // where the list lays it out.
            property real laidOutY: 0
            property real laidOutHeight: 0
            // The header's top, from the list's top edge, as last laid out.
            property real shownTop: 0
            // The list's position as it last told it, or as set here.
            property real knownContentY: 0
            readonly property bool settled: y === laidOutY && height === laidOutHeight

            function keepPlace() {
                const positionGiven = listView.contentY !== knownContentY
                const wasShown = !positionGiven && shownTop + laidOutHeight > 0
                laidOutY = y
                laidOutHeight = height
                if (wasShown)
                    listView.contentY = y - shownTop
                shownTop = y - listView.contentY
                knownContentY = listView.contentY
            }
            onYChanged: keepPlace()
            onHeightChanged: keepPlace()
        }
        onContentYChanged: {
            if (!headerItem)
                return
            headerItem.knownContentY = contentY
            if (headerItem.settled)
                headerItem.shownTop = headerItem.y - contentY
        }

        delegate: TransactionListDelegate {
            controller: view.controller
            rowMenu: rowContextMenu
        }

        footer: Item {
            width: listView.width
            height: view.controller.nothingShown ? Math.max(empty.implicitHeight + 64, 160) : 96

            Column {
                id: empty
                objectName: "emptyState"
                visible: view.controller.nothingShown
                x: 32
                y: 32
                width: parent.width - 64
                spacing: 12

                AppText {
                    objectName: "emptyText"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    text: view.controller.emptyText
                    textStyle: Theme.text.bodyLarge
                    color: Theme.scheme.onSurfaceVariant
                    wrapMode: Text.Wrap
                }
                AppButton {
                    objectName: "clear-filters"
                    visible: view.controller.offerClearFilters
                    anchors.horizontalCenter: parent.horizontalCenter
                    style: "text"
                    text: "Clear filters"
                    onClicked: {
                        listView.headerItem.clearSearch()
                        view.controller.clearFilters()
                    }
                }
            }
        }

        ScrollBar.vertical: ScrollBar {}
    }

    // The menu of a row, opened by a right click on it.
    AppMenu {
        id: rowContextMenu
        property string transactionId
        menuWidth: 200

        function openFor(anchor, transactionId, at) {
            rowContextMenu.transactionId = transactionId
            parent = anchor
            x = Math.min(at.x, anchor.width - menuWidth)
            y = at.y
            open()
        }

        MenuEntry {
            objectName: "row-delete"
            text: "Delete"
            icon: "delete_outline_rounded"
            onTriggered: view.controller.requestDelete(rowContextMenu.transactionId)
        }
    }

    // The panel's figures follow every change of the rows only while it shows.
    Binding {
        target: view.controller
        property: "summaryShown"
        value: view.panelWidth > 0
    }

    Loader {
        objectName: "summaryPanel"
        active: view.panelWidth > 0
        x: parent.width - view.panelWidth
        width: view.panelWidth
        height: parent.height

        sourceComponent: Flickable {
            contentWidth: width
            contentHeight: panel.y + panel.height + 32
            boundsBehavior: Flickable.StopAtBounds
            clip: true

            TransactionsSummaryPanel {
                id: panel
                x: 4
                y: view.titled ? 8 : 52
                width: parent.width - 20
                scope: view.controller.scope
                summary: view.controller.summary
                categories: view.controller.summaryCategories
            }

            ScrollBar.vertical: ScrollBar {}
        }
    }
}
