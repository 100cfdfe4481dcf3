import QtQuick
import Tallyn

// The page the reports open for the transactions of a period (and
// category), until the transactions list is part of the program: the title
// and what it would list.
AppPage {
    id: page

    property periodSelection period
    property string categoryId

    objectName: "transactionsStandIn"

    Column {
        width: parent.width
        spacing: 8

        AppText {
            objectName: "standInDates"
            width: parent.width
            text: Periods.dates(page.period, Periods.now(page))
            textStyle: Theme.text.titleMedium
        }
        AppText {
            width: parent.width
            text: "The transactions list is not part of this build yet."
            color: Theme.scheme.onSurfaceVariant
            wrapMode: Text.Wrap
        }
    }
}
