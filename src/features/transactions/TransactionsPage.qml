import QtQuick
import Tallyn

// The active wallet's transactions, newest first, in one card per local day
// closed by the day's total: searched, filtered by type, categories and
// period, opened by a tap and deleted by a swipe to the left, a right click
// or the Delete key, with a confirmation and Undo. With a `title` it is a
// screen of its own under the shared top bar; without one it is the
// Activity destination with its own heading. From 1000 pixels of width the
// summary of what is shown stands at its right. It follows the store while
// it is visible and catches up when shown again.
Item {
    id: page

    // Read once, when first needed.
    property string initialCategoryId
    property periodSelection initialPeriod: Periods.fixed(Periods.AllTime)
    property string title
    readonly property TransactionsListController controller: listController

    TransactionsListController {
        id: listController
        context: page
        active: page.visible
        initialCategoryId: page.initialCategoryId
        initialPeriod: page.initialPeriod
    }

    Loader {
        anchors.fill: parent
        sourceComponent: page.title !== "" ? titledFrame : plainFrame
    }

    Component {
        id: titledFrame
        AppPage {
            title: page.title
            scrolls: false
            horizontalMargin: 0
            topMargin: 0
            bottomMargin: 0

            TransactionsView {
                anchors.fill: parent
                controller: listController
                titled: true
            }
        }
    }

    Component {
        id: plainFrame
        Rectangle {
            color: Theme.pageBackground

            TransactionsView {
                anchors.fill: parent
                controller: listController
                titled: false
            }
        }
    }
}
