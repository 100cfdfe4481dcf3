import QtQuick
import Tallyn

// "Investments & savings": the investments overview of the active wallet of
// the run's store on a page of its own, at most 820 wide, rebuilt whenever
// the store changes.
AppPage {
    id: page

    objectName: "investmentsPage"
    title: "Investments & savings"
    maxContentWidth: 820

    LedgerFeed {
        id: feed
        active: page.visible
    }

    InvestmentsOverview {
        width: parent.width
        snapshot: feed.snapshot
    }
}
