import QtQuick
import Tallyn

// The period's four figure tiles: spent (with the daily average or the
// count), income, invested (kept out of spending) and what is left over.
TileGrid {
    id: kpis

    property real spent
    property real income
    property real invested
    property real leftOver
    property string spentCaption
    property string currency: "INR"

    columns: 4

    StatTile {
        objectName: "kpiSpent"
        label: "Spent"
        amount: kpis.spent
        currency: kpis.currency
        accent: Theme.finance.expense
        icon: "north_east"
        caption: kpis.spentCaption
    }
    StatTile {
        objectName: "kpiIncome"
        label: "Income"
        amount: kpis.income
        currency: kpis.currency
        accent: Theme.finance.income
        icon: "south_west"
    }
    StatTile {
        objectName: "kpiInvested"
        label: "Invested"
        amount: kpis.invested
        currency: kpis.currency
        accent: Reports.categoryColor("investments")
        icon: "savings"
        caption: "Not counted as spending"
    }
    StatTile {
        objectName: "kpiLeftOver"
        label: "Left over"
        amount: kpis.leftOver
        currency: kpis.currency
        accent: kpis.leftOver < 0 ? Theme.finance.expense : Theme.finance.income
        icon: "account_balance_wallet"
        caption: "Income − spent − invested"
        showSign: true
    }
}
