import QtQuick
import QtTest
import Tallyn
import TallynTest
import TallynTransactionsTest

TestCase {
    id: testCase
    name: "TransactionsPage"
    when: windowShown
    width: 1600
    height: 1000

    // The run context's clock stands at Friday 7 March 2025, noon, Berlin.
    Component {
        id: rigComponent
        ContextRig {
            id: rig
            width: 960
            height: 640
            readonly property alias navigatorView: navigatorView
            readonly property alias page: page
            readonly property alias toastView: toastView
            AppNavigator {
                id: navigatorView
                anchors.fill: parent
                TransactionsPage {
                    id: page
                    objectName: "page"
                    anchors.fill: parent
                }
            }
            ToastView {
                id: toastView
                anchors.fill: parent
            }
        }
    }

    Component {
        id: titledPage
        TransactionsPage {}
    }

    // A run context whose page is made only when asked for, as the shell
    // makes Activity when it is first shown.
    Component {
        id: laterPageRig
        ContextRig {
            width: 960
            height: 640
            property bool pageMade: false
            readonly property Item page: made.item
            Loader {
                id: made
                anchors.fill: parent
                active: parent.pageMade
                sourceComponent: TransactionsPage {}
            }
        }
    }

    Component {
        id: tileComponent
        TransactionTile {
            width: 400
        }
    }

    SignalSpy { id: tappedSpy; signalName: "tapped" }

    function createRig(width, height, seeded) {
        const rig = createTemporaryObject(rigComponent, testCase.Window.window.contentItem, { width: width || 960, height: height || 640 })
        rig.toastView.controller = Toasts.hostOf(rig)
        // The window's toast host outlives each rig: no toast of an earlier
        // test stays on screen.
        rig.toastView.controller.hide()
        LedgerRig.addWallet(rig.appContext.store, "Cash", "INR")
        if (seeded !== false)
            seed(rig.appContext.store)
        settle(rig)
        return rig
    }

    function seed(store) {
        LedgerRig.add(store, { id: "dosa", payee: "Dosa Point", amount: 45000, when: "2025-03-07T09:30" })
        LedgerRig.add(store, { id: "metro", payee: "Metro", amount: 6000, category: "transport", when: "2025-03-07T08:00" })
        LedgerRig.add(store, { id: "grocer", payee: "Grocer", amount: 120000, category: "groceries", note: "weekly shop", when: "2025-03-06T20:00" })
        LedgerRig.add(store, { id: "back", type: "refund", payee: "Grocer", amount: 20000, category: "groceries", when: "2025-03-06T10:00" })
        LedgerRig.add(store, { id: "pay", type: "income", payee: "Acme", amount: 5000000, category: "salary", when: "2025-03-03T09:00" })
        LedgerRig.add(store, { id: "fund", payee: "Index fund", amount: 300000, category: "investments", when: "2025-02-20T11:00" })
        LedgerRig.add(store, { id: "rent", payee: "Flat RENT", amount: 1500000, category: "housing", when: "2025-02-14T10:00" })
    }

    function settle(rig) {
        TestSupport.advance(600)
        verify(TestSupport.waitForLayout(rig))
    }

    function findAll(item, name, found) {
        found = found || []
        for (let i = 0; i < item.children.length; ++i) {
            const child = item.children[i]
            if (child.objectName === name && child.visible)
                found.push(child)
            findAll(child, name, found)
        }
        return found
    }

    function list(rig) {
        return findChild(rig.page, "transactionsList")
    }

    // The payees of the shown transactions, top to bottom, from the rows.
    function shownPayees(rig) {
        const model = rig.page.controller.model
        const payees = []
        for (let i = 0; i < model.rowCount(); ++i) {
            const index = model.index(i, 0)
            if (model.data(index, TransactionListModel.KindRole) === TransactionListModel.Transaction)
                payees.push(model.data(index, TransactionListModel.RowRole).payee)
        }
        return payees
    }

    // The delegates the list has made, top to bottom.
    function delegates(rig) {
        const view = list(rig)
        const made = []
        for (let i = 0; i < view.count; ++i) {
            const item = view.itemAtIndex(i)
            if (item)
                made.push(item)
        }
        return made
    }

    // The tile of the first shown transaction of the payee, scrolled into view.
    function tileOf(rig, payee) {
        const model = rig.page.controller.model
        for (let i = 0; i < model.rowCount(); ++i) {
            const index = model.index(i, 0)
            if (model.data(index, TransactionListModel.KindRole) === TransactionListModel.Transaction
                    && model.data(index, TransactionListModel.RowRole).payee === payee) {
                list(rig).positionViewAtIndex(i, ListView.Contain)
                verify(TestSupport.waitForLayout(rig))
                return findChild(list(rig).itemAtIndex(i), "transactionTile")
            }
        }
        fail("no row of " + payee)
    }

    function shownTexts(rig, name) {
        return delegates(rig).map(d => findChild(d, name)).filter(t => t && t.visible).map(t => t.text)
    }

    // Clicks an entry of a menu, scrolling the menu to it first.
    function clickEntry(rig, menu, name) {
        const entry = findChild(menu.contentItem, name)
        const flick = menu.contentItem
        flick.contentY = Math.max(0, Math.min(entry.y, flick.contentHeight - flick.height))
        verify(TestSupport.waitForLayout(rig))
        mouseClick(entry)
        settle(rig)
        return entry
    }

    function dialogLayer(rig) {
        return findChild(rig.navigatorView, "dialogLayer")
    }

    function swipe(rig, tile) {
        mouseDrag(tile, tile.width - 20, tile.height / 2, -tile.width * 0.6, 0)
        settle(rig)
    }

    function test_dayCardsWithTheirTotals() {
        const rig = createRig()
        compare(findChild(rig.page, "transactionsHeading").text, "Transactions")
        compare(shownTexts(rig, "dayLabel").slice(0, 3), ["Today", "Yesterday", "Monday, March 3, 2025"])
        compare(shownPayees(rig).slice(0, 5), ["Dosa Point", "Metro", "Grocer", "Grocer", "Acme"])
        const dosa = tileOf(rig, "Dosa Point")
        compare(findChild(dosa, "tilePayee").text, "Dosa Point")
        compare(findChild(dosa, "tileDetail").text, "Food & dining · Mar 7 9:30 AM")
        compare(findChild(dosa, "tileAmount").text, "−₹450.00")
        compare(findChild(dosa, "tileAmount").color, Theme.finance.expense)
        compare(findChild(tileOf(rig, "Acme"), "tileAmount").color, Theme.finance.income)
        compare(shownTexts(rig, "dayTotalDetail").slice(0, 3),
                ["2 transactions", "2 transactions", "1 transaction · +₹50,000.00 in"])
        compare(shownTexts(rig, "dayTotalNet").slice(0, 3), ["−₹510.00", "−₹1,000.00", "₹0.00"])
        // Without filters there is no totals line.
        verify(!findChild(rig.page, "totals-line").visible)
    }

    // Shown again on a later day, the days are named from that day.
    function test_shownAgainTheNextDayRenamesTheDays() {
        const rig = createRig()
        rig.page.visible = false
        settle(rig)
        rig.now = new Date(2025, 2, 8, 9, 0)
        rig.page.visible = true
        settle(rig)
        compare(shownTexts(rig, "dayLabel").slice(0, 2), ["Yesterday", "Thursday, March 6, 2025"])
    }

    function test_tapOpensTheTransaction() {
        const rig = createRig()
        mouseClick(tileOf(rig, "Metro"))
        settle(rig)
        compare(rig.navigatorView.navigator.sheetCount, 1)
        compare(findChild(findChild(rig.navigatorView, "sheetLayer"), "sheetTitle").text, "Edit transaction")
        keyClick(Qt.Key_Escape)
        compare(rig.navigatorView.navigator.sheetCount, 0)
    }

    function test_searchByTyping() {
        const rig = createRig()
        const search = findChild(rig.page, "transactions-search")
        mouseClick(search)
        keyClick("r")
        keyClick("e")
        keyClick("n")
        keyClick("t")
        settle(rig)
        compare(shownPayees(rig), ["Flat RENT"])
        compare(findChild(rig.page, "totals-line").text, "1 transaction · Spent ₹15,000.00")
        verify(findChild(rig.page, "clear-search").visible)

        // The note and the category's label count too.
        search.text = "weekly"
        settle(rig)
        compare(shownPayees(rig), ["Grocer"])
        search.text = "investments"
        settle(rig)
        compare(shownPayees(rig), ["Index fund"])
        compare(findChild(rig.page, "totals-line").text, "1 transaction · Saved ₹3,000.00")

        mouseClick(findChild(rig.page, "clear-search"))
        settle(rig)
        compare(search.text, "")
        compare(shownPayees(rig).length, 7)

        // Blanks offer "Clear search" but filter nothing.
        keyClick(Qt.Key_Space)
        keyClick(Qt.Key_Space)
        settle(rig)
        verify(findChild(rig.page, "clear-search").visible)
        verify(!rig.page.controller.filtersOn)
        compare(shownPayees(rig).length, 7)
        verify(!findChild(rig.page, "totals-line").visible)
    }

    // A search that drops every other row of a long day leaves the rows at
    // the top that stay with the delegates they had: moved up, not made again.
    function test_scatteredSearchKeepsTheDelegatesAtTheTop() {
        const rig = createRig(960, 640, false)
        for (let i = 0; i < 600; ++i) {
            const minute = String(i % 60).padStart(2, "0")
            LedgerRig.add(rig.appContext.store, { id: "t" + i, payee: (i % 2 ? "Bus " : "Tea ") + i, amount: 1000,
                when: "2025-03-07T0" + Math.floor(i / 60) + ":" + minute })
        }
        settle(rig)
        const view = list(rig)
        const heading = view.itemAtIndex(0)
        const tea = view.itemAtIndex(2)
        verify(heading && tea)
        compare(findChild(tea, "tilePayee").text, "Tea 598")

        findChild(rig.page, "transactions-search").text = "tea"
        settle(rig)
        compare(shownPayees(rig).length, 300)
        verify(view.itemAtIndex(0) === heading)
        verify(view.itemAtIndex(1) === tea)
        compare(findChild(view.itemAtIndex(1), "tilePayee").text, "Tea 598")
        compare(findChild(view.itemAtIndex(2), "tilePayee").text, "Tea 596")
    }

    // Taking the focus, by a click or by Tab, leaves the search field where
    // it was.
    function test_searchKeepsItsPlaceWhenFocused() {
        const rig = createRig()
        const search = findChild(rig.page, "transactions-search")
        const before = search.mapToItem(rig, 0, 0)
        mouseClick(search)
        settle(rig)
        verify(search.input.activeFocus)
        compare([search.mapToItem(rig, 0, 0).x, search.mapToItem(rig, 0, 0).y], [before.x, before.y])
        search.input.focus = false
        settle(rig)
        compare([search.mapToItem(rig, 0, 0).x, search.mapToItem(rig, 0, 0).y], [before.x, before.y])
        search.forceActiveFocus(Qt.TabFocusReason)
        settle(rig)
        verify(search.input.activeFocus)
        compare([search.mapToItem(rig, 0, 0).x, search.mapToItem(rig, 0, 0).y], [before.x, before.y])
    }

    // The totals line comes under the filters with the first letter or
    // filter and goes with the last: the search field and the filters above
    // it stay where they were, under the typing and the pointer.
    function test_headerStaysPutAsTheTotalsLineComesAndGoes_data() {
        return [
            { tag: "typing", change: (rig) => { mouseClick(findChild(rig.page, "transactions-search")); keyClick("g") },
              undo: (rig) => keyClick(Qt.Key_Backspace) },
            { tag: "type filter", change: (rig) => mouseClick(findChild(rig.page, "type-filter-expense")),
              undo: (rig) => mouseClick(findChild(rig.page, "type-filter-all")) }
        ]
    }

    function test_headerStaysPutAsTheTotalsLineComesAndGoes(data) {
        const rig = createRig()
        const search = findChild(rig.page, "transactions-search")
        const filter = findChild(rig.page, "type-filter")
        const places = () => [search.mapToItem(rig, 0, 0).y, filter.mapToItem(rig, 0, 0).y]
        const before = places()
        data.change(rig)
        settle(rig)
        verify(findChild(rig.page, "totals-line").visible)
        compare(places(), before)
        data.undo(rig)
        settle(rig)
        verify(!findChild(rig.page, "totals-line").visible)
        compare(places(), before)
    }

    // Opened over a ledger longer than the page, Activity shows its top:
    // the heading, then the search field.
    function openOverALongLedger(width, height) {
        const rig = createTemporaryObject(laterPageRig, testCase.Window.window.contentItem,
                                          { width: width || 960, height: height || 640 })
        LedgerRig.addWallet(rig.appContext.store, "Cash", "INR")
        for (let i = 0; i < 40; ++i)
            LedgerRig.add(rig.appContext.store, { payee: "Shop " + i, amount: 1000 + i,
                          when: "2025-03-0" + (1 + i % 7) + "T" + (10 + i % 9) + ":00" })
        rig.pageMade = true
        settle(rig)
        return rig
    }

    function test_opensAtItsTop() {
        const rig = openOverALongLedger()
        const view = list(rig)
        verify(view.contentHeight > 2 * view.height)
        compare(view.contentY, view.originY)
        compare(findChild(rig.page, "transactionsHeading").mapToItem(view, 0, 0).y, 16)
    }

    // Typing that leaves fewer rows than fill the page keeps the search
    // field and the filters in place: a click where the field stood lands
    // in it, not on the filter below.
    function test_searchKeepsItsPlaceAsTheListGetsShort() {
        const rig = openOverALongLedger()
        const search = findChild(rig.page, "transactions-search")
        const filter = findChild(rig.page, "type-filter")
        const places = () => [search.mapToItem(rig, 0, 0).y, filter.mapToItem(rig, 0, 0).y]
        const before = places()
        const at = search.mapToItem(rig, search.width / 2, search.height / 2)
        mouseClick(search)
        for (const key of "shop 17")
            keyClick(key)
        settle(rig)
        compare(shownPayees(rig), ["Shop 17"])
        verify(list(rig).contentHeight < list(rig).height)
        compare(places(), before)
        search.input.focus = false
        mouseClick(rig, at.x, at.y)
        settle(rig)
        verify(search.input.activeFocus)
        compare(rig.page.controller.type, "all")
    }

    // The row at the list's top edge and where its top stands, from the
    // list's top edge.
    function rowAtTheTop(view) {
        const index = view.indexAt(view.width / 2, view.contentY + 1)
        const row = view.itemAtIndex(index)
        return [index, row ? row.y - view.contentY : NaN]
    }

    // A position given to the list stays, a short way down or far, and on
    // the way back from far down: the list lays out the rows there, and at
    // times moves the header out of sight, without going back to its top.
    function test_givenPositionStays_data() {
        return [
            { tag: "150", positions: [150] },
            { tag: "300", positions: [300] },
            { tag: "400", positions: [400] },
            { tag: "1000", positions: [1000] },
            { tag: "2500", positions: [2500] },
            { tag: "2500, back to 150", positions: [2500, 150] },
            { tag: "1000, back to 300", positions: [1000, 300] },
            { tag: "400, 2500, back to 400", positions: [400, 2500, 400] }
        ]
    }

    function test_givenPositionStays(data) {
        const rig = openOverALongLedger()
        const view = list(rig)
        for (const position of data.positions) {
            view.contentY = position
            compare(view.contentY, position, "the list takes " + position)
            const shown = rowAtTheTop(view)
            verify(shown[0] >= 0, "a row stands at the top at " + position)
            settle(rig)
            compare(view.contentY, position, "the list stays at " + position)
            compare(rowAtTheTop(view), shown)
        }
    }

    // Positioning the list at a row puts the row at the top, the middle or
    // the bottom of the list's box, and it stays there while the list
    // settles: rows near the top, further down and near the end, at both
    // sizes.
    function test_positionAtARowStays_data() {
        return [
            { tag: "beginning, row 10", mode: ListView.Beginning, index: 10 },
            { tag: "beginning, row 42", mode: ListView.Beginning, index: 42 },
            { tag: "center, row 20", mode: ListView.Center, index: 20 },
            { tag: "center, row 42", mode: ListView.Center, index: 42 },
            { tag: "end, row 16", mode: ListView.End, index: 16 },
            { tag: "end, row 40", mode: ListView.End, index: 40 },
            { tag: "center, row 16, 1600x1000", mode: ListView.Center, index: 16, width: 1600, height: 1000 },
            { tag: "end, row 30, 1600x1000", mode: ListView.End, index: 30, width: 1600, height: 1000 }
        ]
    }

    function test_positionAtARowStays(data) {
        const rig = openOverALongLedger(data.width, data.height)
        const view = list(rig)
        // The row's top, from the list's top edge, as the mode asks.
        const wanted = row => data.mode === ListView.Beginning ? 0
                            : data.mode === ListView.Center ? (view.height - row.height) / 2
                            : view.height - row.height
        view.positionViewAtIndex(data.index, data.mode)
        const position = view.contentY
        let row = view.itemAtIndex(data.index)
        verify(row, "row " + data.index + " is laid out")
        compare(row.y - view.contentY, wanted(row))
        settle(rig)
        compare(view.contentY, position)
        row = view.itemAtIndex(data.index)
        verify(row, "row " + data.index + " is still laid out")
        compare(row.y - view.contentY, wanted(row))
    }

    // After a jump far down the wheel moves the list on from there; wheeled
    // back up to its top, the list shows the header whole, with the heading
    // in its place, and the search field keeps its place as the totals line
    // comes under the filters.
    function test_wheelAfterAGivenPosition() {
        const rig = openOverALongLedger()
        const view = list(rig)
        const x = view.width / 2
        const y = view.height / 2
        view.contentY = 2500
        settle(rig)
        mouseWheel(view, x, y, 0, -120)
        TestSupport.advance(16)
        verify(view.contentY > 2500, "the wheel moves on down from 2500, to " + view.contentY)
        settle(rig)
        const low = view.contentY
        mouseWheel(view, x, y, 0, 120)
        TestSupport.advance(16)
        verify(view.contentY < low && view.contentY > 1000, "the wheel moves up from " + low + ", to " + view.contentY)
        for (let notch = 0; notch < 60 && view.contentY > view.originY; ++notch) {
            mouseWheel(view, x, y, 0, 360)
            settle(rig)
        }
        compare(view.contentY, view.originY)
        compare(findChild(rig.page, "transactionsHeading").mapToItem(view, 0, 0).y, 16)

        const search = findChild(rig.page, "transactions-search")
        const before = search.mapToItem(rig, 0, 0).y
        mouseClick(search)
        keyClick("s")
        settle(rig)
        verify(findChild(rig.page, "totals-line").visible)
        compare(search.mapToItem(rig, 0, 0).y, before)
    }

    // The wheel moves the list from its first notch, also right after a
    // page open on an empty ledger takes many rows at once, as a new
    // device's first sync brings them.
    function test_wheelScrollsAtOnce_data() {
        return [
            { tag: "opened over a long ledger", arriving: false },
            { tag: "rows arriving at once", arriving: true }
        ]
    }

    function test_wheelScrollsAtOnce(data) {
        const rig = data.arriving ? createTemporaryObject(laterPageRig, testCase.Window.window.contentItem)
                                  : openOverALongLedger()
        if (data.arriving) {
            LedgerRig.addWallet(rig.appContext.store, "Cash", "INR")
            rig.pageMade = true
            settle(rig)
            // Hidden, the page takes the rows in one change when shown again.
            rig.page.visible = false
            for (let i = 0; i < 400; ++i)
                LedgerRig.add(rig.appContext.store, { payee: "Shop " + i, amount: 1000 + i,
                              when: "2025-03-0" + (1 + i % 7) + "T" + (10 + i % 9) + ":00" })
            rig.page.visible = true
            verify(TestSupport.waitForLayout(rig))
        }
        const view = list(rig)
        verify(view.contentHeight > 2 * view.height)
        compare(view.contentY, view.originY)
        // Each notch moves the list by the next frame, while the wheel turns.
        let before = view.contentY
        for (let notch = 1; notch <= 5; ++notch) {
            mouseWheel(view, view.width / 2, view.height / 2, 0, -120)
            TestSupport.advance(16)
            verify(view.contentY > before, "the list moves with notch " + notch)
            before = view.contentY
        }
    }

    function test_typeFilter() {
        const rig = createRig()
        mouseClick(findChild(rig.page, "type-filter-income"))
        settle(rig)
        compare(shownPayees(rig), ["Acme"])
        compare(findChild(rig.page, "totals-line").text, "1 transaction · Income ₹50,000.00")
        mouseClick(findChild(rig.page, "type-filter-refund"))
        settle(rig)
        compare(shownPayees(rig), ["Grocer"])
        compare(findChild(rig.page, "totals-line").text, "1 transaction · Spent −₹200.00")
        mouseClick(findChild(rig.page, "type-filter-all"))
        settle(rig)
        compare(shownPayees(rig).length, 7)
    }

    function test_categoryMenuKeepsOpenWhileToggling() {
        const rig = createRig()
        const chip = findChild(rig.page, "category-filter")
        compare(chip.text, "All categories")
        mouseClick(chip)
        settle(rig)
        const menu = findChild(chip, "category-menu")
        verify(menu.visible)
        const food = clickEntry(rig, menu, "category-filter-food")
        verify(menu.visible)
        verify(food.checked)
        compare(chip.text, "Food & dining")
        compare(chip.icon, "restaurant")
        const groceries = clickEntry(rig, menu, "category-filter-groceries")
        compare(chip.text, "2 categories")
        compare(shownPayees(rig), ["Dosa Point", "Grocer", "Grocer"])
        clickEntry(rig, menu, "category-filter-food")
        compare(chip.text, "Groceries")
        verify(!food.checked)
        verify(groceries.checked)
        compare(rig.navigatorView.navigator.sheetCount, 0)

        // "All categories" empties the choice and closes the menu.
        clickEntry(rig, menu, "category-filter-all")
        verify(!menu.visible)
        compare(chip.text, "All categories")
        verify(!chip.selected)

        mouseClick(chip)
        settle(rig)
        clickEntry(rig, menu, "category-filter-housing")
        compare(shownPayees(rig), ["Flat RENT"])
        keyClick(Qt.Key_Escape)
        settle(rig)
        verify(!menu.visible)
        verify(chip.selected)
        mouseClick(findChild(chip, "chipRemove"))
        settle(rig)
        compare(chip.text, "All categories")
        compare(shownPayees(rig).length, 7)
    }

    function test_periodChip() {
        const rig = createRig()
        const chip = findChild(rig.page, "period-filter")
        compare(chip.text, "All time")
        verify(!chip.selected)
        mouseClick(chip)
        settle(rig)
        const sheets = findChild(rig.navigatorView, "sheetLayer")
        verify(findChild(sheets, "period-allTime"))
        mouseClick(findChild(sheets, "period-thisMonth"))
        settle(rig)
        compare(chip.text, "This month")
        verify(chip.selected)
        compare(shownPayees(rig), ["Dosa Point", "Metro", "Grocer", "Grocer", "Acme"])
        compare(findChild(rig.page, "totals-line").text, "5 transactions · Spent ₹1,510.00 · Income ₹50,000.00")
        mouseClick(findChild(chip, "chipRemove"))
        settle(rig)
        compare(chip.text, "All time")
        compare(shownPayees(rig).length, 7)
    }

    function test_swipeAndCancelKeepsTheRow() {
        const rig = createRig()
        const metro = tileOf(rig, "Metro")
        swipe(rig, metro)
        compare(rig.navigatorView.navigator.dialogCount, 1)
        compare(findChild(dialogLayer(rig), "dialogTitle").text, "Delete transaction?")
        compare(findChild(dialogLayer(rig), "deleteQuestion").text, "\"\u2068Metro\u2069\" will be removed. You can undo this briefly.")
        mouseClick(findChild(dialogLayer(rig), "delete-cancel"))
        settle(rig)
        verify(LedgerRig.isLive(rig.appContext.store, "metro"))
        compare(shownPayees(rig).length, 7)
        compare(tileOf(rig, "Metro").parent.x, 0)
    }

    // The part of `item` that can show: its box cut by every clipping
    // item above it, in `root`'s coordinates.
    function shownRect(item, root) {
        const box = item.mapToItem(root, 0, 0, item.width, item.height)
        let left = box.x, top = box.y, right = box.x + box.width, bottom = box.y + box.height
        for (let above = item.parent; above !== null && above !== root; above = above.parent) {
            if (!above.clip)
                continue
            const cut = above.mapToItem(root, 0, 0, above.width, above.height)
            left = Math.max(left, cut.x)
            top = Math.max(top, cut.y)
            right = Math.min(right, cut.x + cut.width)
            bottom = Math.min(bottom, cut.y + cut.height)
        }
        return Qt.rect(left, top, right - left, bottom - top)
    }

    function test_aSwipedRowStaysInsideItsCard() {
        const rig = createRig()
        const tile = tileOf(rig, "Metro")
        const slot = tile.parent.parent.parent
        slot.offset = -140
        settle(rig)
        verify(tile.mapToItem(rig.page, 0, 0).x < slot.mapToItem(rig.page, slot.cardX, 0).x, "the row is swiped past the card's edge")
        const shown = shownRect(tile, rig.page)
        const card = slot.mapToItem(rig.page, slot.cardX, 0, slot.cardWidth, slot.height)
        verify(shown.x >= card.x, "the row shows from " + shown.x + ", left of the card at " + card.x)
        verify(shown.x + shown.width <= card.x + card.width)
    }

    function test_swipeDeletesAndUndoPutsItBack() {
        const rig = createRig()
        const before = shownPayees(rig)
        swipe(rig, tileOf(rig, "Metro"))
        mouseClick(findChild(dialogLayer(rig), "delete-confirm"))
        settle(rig)
        verify(!LedgerRig.isLive(rig.appContext.store, "metro"))
        compare(shownPayees(rig).indexOf("Metro"), -1)
        const toast = findChild(rig.toastView, "toastCard")
        compare(findChild(toast, "toastMessage").text, "Deleted \"\u2068Metro\u2069\"")
        mouseClick(findChild(toast, "toastAction"))
        settle(rig)
        verify(LedgerRig.isLive(rig.appContext.store, "metro"))
        compare(shownPayees(rig), before)
        compare(tileOf(rig, "Metro").parent.x, 0)
    }

    function test_rightClickAndDeleteKey() {
        const rig = createRig()
        mouseClick(tileOf(rig, "Acme"), 40, 20, Qt.RightButton)
        settle(rig)
        const entry = findChild(rig.page, "row-delete")
        verify(entry.visible)
        mouseClick(entry)
        settle(rig)
        // The entry lies over the row: the tap opens nothing beneath it.
        compare(rig.navigatorView.navigator.sheetCount, 0)
        mouseClick(findChild(dialogLayer(rig), "delete-confirm"))
        settle(rig)
        verify(!LedgerRig.isLive(rig.appContext.store, "pay"))

        // The Delete key asks too; Escape dismisses the question.
        const dosa = tileOf(rig, "Dosa Point")
        dosa.forceActiveFocus()
        keyClick(Qt.Key_Delete)
        settle(rig)
        compare(rig.navigatorView.navigator.dialogCount, 1)
        keyClick(Qt.Key_Escape)
        settle(rig)
        compare(rig.navigatorView.navigator.dialogCount, 0)
        verify(LedgerRig.isLive(rig.appContext.store, "dosa"))
    }

    // Wheel scrolling under a resting pointer hands rows on to other places
    // in the list: frame by frame, only the row under the pointer shows the
    // hover tint, never a recycled one that kept it.
    function test_wheelScrollingTintsOnlyTheRowUnderThePointer() {
        const rig = createRig(960, 640, false)
        for (let i = 0; i < 400; ++i)
            LedgerRig.add(rig.appContext.store, { payee: "Shop " + i, amount: 1000 + i,
                          when: "2025-03-0" + (1 + i % 7) + "T" + (10 + i % 9) + ":00" })
        settle(rig)
        const view = list(rig)
        const x = view.width / 2
        const y = view.height * 0.6
        const tinted = () => delegates(rig).filter(row => {
            const layer = findChild(row, "tileStateLayer")
            return row.visible && layer && layer.opacity > 0
        })
        mouseMove(view, x, y)
        settle(rig)
        for (let turn = 1; turn <= 12; ++turn) {
            mouseWheel(view, x, y, 0, -360)
            // The list glides on: one frame at a time, as on screen.
            for (let frame = 0; frame < 60; ++frame) {
                TestSupport.advance(16)
                wait(5)
            }
            // The hover follows the rows on the next frame drawn.
            tryVerify(() => {
                const rows = tinted()
                if (rows.length !== 1)
                    return false
                const at = rows[0].mapFromItem(view, x, y)
                return at.y >= 0 && at.y < rows[0].height
            }, 5000, "one tinted row, the one under the pointer, after " + turn + " turns")
        }
        verify(view.contentY > 3000, "the list has scrolled far")
    }

    function test_emptyStates() {
        const rig = createRig(960, 640, false)
        compare(findChild(rig.page, "emptyText").text, "No transactions yet. Use the + button to add one.")
        mouseClick(findChild(rig.page, "type-filter-income"))
        settle(rig)
        compare(findChild(rig.page, "emptyText").text, "No transactions yet. Use the + button to add one.")
        verify(!findChild(rig.page, "clear-filters").visible)

        seed(rig.appContext.store)
        settle(rig)
        verify(!findChild(rig.page, "emptyState").visible)
        const search = findChild(rig.page, "transactions-search")
        search.text = "zzz"
        settle(rig)
        compare(findChild(rig.page, "emptyText").text, "Nothing matches these filters.")
        verify(findChild(rig.page, "clear-filters").visible)
        mouseClick(findChild(rig.page, "clear-filters"))
        settle(rig)
        compare(search.text, "")
        compare(rig.page.controller.type, "all")
        verify(!rig.page.controller.filtersOn)
        compare(shownPayees(rig).length, 7)
    }

    function test_summaryPanelFromAThousandPixels_data() {
        return [
            { tag: "999", width: 999, panel: 0 },
            { tag: "1000", width: 1000, panel: 340 },
            { tag: "1499", width: 1499, panel: 340 },
            { tag: "1500", width: 1500, panel: 420 }
        ]
    }

    function test_summaryPanelFromAThousandPixels(data) {
        const rig = createRig(data.width, 900)
        const loader = findChild(rig.page, "summaryPanel")
        compare(loader.active, data.panel > 0)
        compare(list(rig).width, data.width - data.panel)
        if (data.panel > 0) {
            compare(loader.width, data.panel)
            const panel = findChild(loader.item, "activity-summary")
            compare(findChild(panel, "summaryScope").text, "All time")
            compare(findChild(findChild(panel, "summary-spent"), "tileAmount").text, "₹16,510.00")
            compare(findChild(panel, "summaryCount").text,
                    "7 transactions on 5 days · about ₹3,302.00 spent a day")
            compare(findChild(panel, "summaryBiggestLine").text, "\u2068Flat RENT\u2069 · ₹15,000.00 · Feb 14")
        }
    }

    // The panel's "Where it went" rows, top to bottom.
    function categoryRows(panel) {
        const column = findChild(panel, "summaryCategories")
        const rows = []
        for (let i = 0; i < column.children.length; ++i) {
            const child = column.children[i]
            if (child.objectName.startsWith("summaryCategory-"))
                rows.push(child)
        }
        return rows.sort((a, b) => a.y - b.y)
    }

    // A keystroke changes the panel's figures in place: the category rows
    // that stay are the same items, showing the new category and amount.
    function test_summaryPanelKeepsItsRowsWhileSearching() {
        const rig = createRig(1600, 1000)
        const panel = findChild(findChild(rig.page, "summaryPanel").item, "activity-summary")
        const before = categoryRows(panel)
        compare(before.map(row => row.objectName),
                ["summaryCategory-housing", "summaryCategory-groceries", "summaryCategory-food",
                 "summaryCategory-transport"])
        // "r": the metro (transport), the grocer's two, the salary and the
        // rent; no food.
        findChild(rig.page, "transactions-search").text = "r"
        settle(rig)
        const after = categoryRows(panel)
        compare(after.map(row => row.objectName),
                ["summaryCategory-housing", "summaryCategory-groceries", "summaryCategory-transport"])
        for (let i = 0; i < after.length; ++i)
            verify(after[i] === before[i], "row " + i + " was made again")
        compare(after[2].amount, "₹60.00")
        compare(findChild(panel, "summaryCount").text, "5 transactions on 4 days · about ₹4,015.00 spent a day")
    }

    function test_titledPageFromACalendarDay() {
        const rig = createRig(1600, 1000)
        const handle = rig.navigatorView.navigator.push(titledPage, {
            title: "Thu, 6 Mar 2025",
            initialPeriod: Periods.custom(Controls.dayRange(Controls.day(2025, 3, 6), Controls.day(2025, 3, 6)))
        })
        settle(rig)
        const page = handle.item
        compare(findChild(page, "pageTitle").text, "Thu, 6 Mar 2025")
        verify(findChild(page, "pageBack").visible)
        verify(!findChild(page, "transactionsHeading").visible)
        const chip = findChild(page, "period-filter")
        verify(chip.selected)
        compare(chip.text, "6 Mar 2025")
        compare(page.controller.model.rowCount(), 4)
        mouseClick(findChild(chip, "chipRemove"))
        settle(rig)
        compare(chip.text, "All time")
        compare(page.controller.model.rowCount(), 7 + 5 * 2)
    }

    function test_tileWithoutTapDoesNotReact() {
        const tile = createTemporaryObject(tileComponent, testCase.Window.window.contentItem)
        tappedSpy.target = tile
        mouseClick(tile)
        compare(tappedSpy.count, 0)
        verify(!tile.activeFocusOnTab)
        verify(!findChild(tile, "tileReceipt").visible)
        tile.tappable = true
        mouseClick(tile)
        compare(tappedSpy.count, 1)
    }

    function test_screenshotsInBothThemes() {
        verify(TestSupport.artifactDir.length > 0)
        const shots = [
            { name: "list-narrow", width: 960, height: 640, prepare: rig => {} },
            { name: "list-wide", width: 1600, height: 1000, prepare: rig => {} },
            { name: "list-filtered", width: 1600, height: 1000, prepare: rig => {
                rig.page.controller.period = Periods.fixed(Periods.ThisMonth)
                rig.page.controller.type = "expense"
            } },
            { name: "list-empty", width: 960, height: 640, prepare: rig => {
                findChild(rig.page, "transactions-search").text = "zzz"
            } },
            { name: "delete-confirmation", width: 960, height: 640, prepare: rig => {
                rig.page.controller.requestDelete("grocer")
            } },
            { name: "list-swiping", width: 960, height: 640, prepare: rig => {
                tileOf(rig, "Metro").parent.parent.parent.offset = -140
            } }
        ]
        for (const shot of shots) {
            const rig = createRig(shot.width, shot.height)
            shot.prepare(rig)
            for (const mode of [Theme.Light, Theme.Dark]) {
                Theme.mode = mode
                settle(rig)
                const name = shot.name + "-" + shot.width + "x" + shot.height + "-" + (mode === Theme.Dark ? "dark" : "light")
                grabImage(rig).save(TestSupport.artifactDir + "/" + name + ".png")
            }
            rig.visible = false
        }
        Theme.mode = Theme.Light
    }
}
