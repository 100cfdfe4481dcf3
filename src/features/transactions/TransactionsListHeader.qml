import QtQuick
import Tallyn

// What scrolls above the day cards: the heading (without a page title), the
// search field, the type filter, the period and category chips and, while
// filters are on, the totals line. The search field owns its text; every
// edit sets the query.
Item {
    id: header

    required property TransactionsListController controller
    property bool titled: false

    // Empties the search field, and so the query.
    function clearSearch() {
        search.text = ""
    }

    implicitHeight: column.y + column.height + 4

    Column {
        id: column
        x: 16
        y: header.titled ? 8 : 16
        width: parent.width - 32
        spacing: 12

        AppText {
            objectName: "transactionsHeading"
            visible: !header.titled
            text: "Transactions"
            textStyle: Theme.text.headlineSmall
            Accessible.role: Accessible.Heading
        }

        AppTextField {
            id: search
            objectName: "transactions-search"
            width: parent.width
            leadingIcon: "search_rounded"
            hint: "Search merchant, note or category"
            onTextChanged: header.controller.query = text

            trailing: IconButton {
                objectName: "clear-search"
                visible: search.text !== ""
                icon: "close_rounded"
                tooltip: "Clear search"
                onClicked: header.clearSearch()
            }
        }

        SegmentedButtons {
            objectName: "type-filter"
            width: parent.width
            segments: [
                { value: "all", label: "All" },
                { value: "expense", label: "Expense" },
                { value: "income", label: "Income" },
                { value: "refund", label: "Refund" }
            ]
            value: header.controller.type
            onActivated: (value) => header.controller.type = value
        }

        Flow {
            width: parent.width
            spacing: 8

            FilterChip {
                id: periodChip
                objectName: "period-filter"
                readonly property bool narrowed: header.controller.period.period !== Periods.AllTime
                showCheck: false
                icon: "calendar_month_rounded"
                text: header.controller.periodTitle
                selected: narrowed
                removable: narrowed
                onClicked: periodSheet.target = Periods.openSheet(periodChip, header.controller.period, true)
                onRemoveClicked: header.controller.period = Periods.fixed(Periods.AllTime)

                Connections {
                    id: periodSheet
                    target: null
                    function onClosed(result) {
                        if (result !== undefined)
                            header.controller.period = result
                    }
                }
            }

            FilterChip {
                id: categoryChip
                objectName: "category-filter"
                readonly property bool narrowed: header.controller.categoryIds.length > 0
                showCheck: false
                icon: header.controller.categoryIcon
                iconColor: header.controller.categoryIconColor(header.controller.categoryIds, Theme.scheme)
                text: header.controller.categoryLabel
                dropDown: true
                selected: narrowed
                removable: narrowed
                onClicked: categoryMenu.visible ? categoryMenu.close() : categoryMenu.openBelow(categoryChip)
                onRemoveClicked: header.controller.clearCategories()

                AppMenu {
                    id: categoryMenu
                    objectName: "category-menu"

                    MenuEntry {
                        objectName: "category-filter-all"
                        text: "All categories"
                        icon: "grid_view_rounded"
                        onTriggered: header.controller.clearCategories()
                    }
                    AppDivider {
                        width: parent.width
                    }
                    Repeater {
                        model: CategoriesModel {}

                        MenuEntry {
                            required property var model
                            objectName: "category-filter-" + model.categoryId
                            text: model.name
                            icon: model.icon
                            iconColor: model.color
                            checkable: true
                            checked: header.controller.categoryIds.indexOf(model.categoryId) >= 0
                            onTriggered: header.controller.toggleCategory(model.categoryId)
                        }
                    }
                }
            }
        }

        AppText {
            objectName: "totals-line"
            visible: text !== ""
            width: parent.width
            text: header.controller.totalsLine
            textStyle: Theme.text.bodySmall
            color: Theme.scheme.onSurfaceVariant
            wrapMode: Text.Wrap
        }
    }
}
