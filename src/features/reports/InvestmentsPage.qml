import QtQuick
import Tallyn

// "Investments & savings": the investments overview of the store's active
// wallet on a page of its own, at most 820 wide, rebuilt whenever the store
// changes.
AppPage {
    id: page

    property FinanceStore store

    objectName: "investmentsPage"
    title: "Investments & savings"
    maxContentWidth: 820

    LedgerFeed {
        id: feed
        store: page.store
        active: page.visible
    }

    InvestmentsOverview {
        width: parent.width
        snapshot: feed.snapshot
    }
}
