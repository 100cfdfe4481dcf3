import QtQuick
import QtTest
import Tallyn
import TallynTest

TestCase {
    id: testCase
    name: "DashboardPage"
    when: windowShown
    width: 960
    height: 640

    // The run context's clock stands at Friday 7 March 2025, noon; "Ria" is
    // signed in.
    Component {
        id: rigComponent
        ContextRig {
            width: testCase.width
            height: testCase.height
            readonly property alias view: navigatorView
            AppNavigator {
                id: navigatorView
                anchors.fill: parent
            }
        }
    }

    Component {
        id: pageComponent
        DashboardPage {
            anchors.fill: parent
        }
    }

    HomeSeed { id: seed }

    // Home as the shell shows it, under the wide layout's floating add button.
    Component {
        id: shellRigComponent
        ContextRig {
            width: testCase.width
            height: testCase.height
            AppNavigator {
                anchors.fill: parent
                AppShell {
                    anchors.fill: parent
                }
            }
        }
    }

    HomeSeed {
        id: longNameSeed
        // Long enough to be cut at 1600 wide.
        walletName: "Household, travel and school expenses shared with the whole extended family across three "
                    + "cities, two banks and every card we hold, kept together in one place since the early spring of the year 2019"
    }

    SignalSpy {
        id: reportsSpy
        signalName: "openReports"
    }

    Component {
        id: signalSpy
        SignalSpy {}
    }

    function createPage(transactions) {
        const rig = createTemporaryObject(rigComponent, testCase.Window.window.contentItem)
        rig.restoreSession(false)
        seed.fill(rig.appContext, transactions)
        const page = pageComponent.createObject(findChild(rig.view, "firstRoute"))
        settle(rig)
        return { rig: rig, page: page }
    }

    function settle(item) {
        TestSupport.advance(2000)
        verify(TestSupport.waitForLayout(item))
    }

    function clickOn(setup, name) {
        const control = findChild(setup.page, name)
        verify(control !== null, name)
        const flick = findChild(setup.page, "homeFlickable")
        const top = control.mapToItem(flick.contentItem, 0, 0).y
        flick.contentY = Math.max(0, Math.min(top - 80, flick.contentHeight - flick.height))
        verify(TestSupport.waitForLayout(setup.page))
        mouseClick(control)
        settle(setup.rig)
    }

    function test_emptyWalletShowsTheInvitationOnly() {
        testCase.width = 1400
        const setup = createPage(false)
        compare(findChild(setup.page, "homeGreeting").text, "Good afternoon, Ria")
        compare(findChild(setup.page, "homeSubtitle").text, "\u2068Personal\u2069 dashboard")
        verify(findChild(setup.page, "homePeriod").visible)
        verify(findChild(setup.page, "homeEmptyState").visible)
        verify(!findChild(setup.page, "homeBlocks").visible)
        testCase.width = 960
    }

    function test_columnsFollowTheWidth_data() {
        return [{ tag: "819", width: 819, two: false }, { tag: "820", width: 820, two: true }]
    }
    function test_columnsFollowTheWidth(data) {
        // The quick actions' width comes from the row alone: a focus ring
        // counted in their own width made the row lay them out again and again.
        failOnWarning(/Binding loop/)
        const setup = createPage(true)
        const quickActions = findChild(setup.page, "quick-expense")
        setup.page.anchors.fill = undefined
        setup.page.width = data.width
        settle(setup.rig)
        compare(setup.page.model.twoColumns, data.two)
        const right = findChild(setup.page, "homeRightColumn")
        const left = findChild(setup.page, "homeLeftColumn")
        if (data.two) {
            compare(right.y, 0)
            verify(right.x > left.width)
        } else {
            compare(right.x, 0)
            verify(right.y >= left.height)
        }
        // A resize moves the blocks; none is made anew.
        compare(findChild(setup.page, "quick-expense"), quickActions)
    }

    function test_figuresOfThisMonth() {
        const setup = createPage(true)
        const hero = findChild(setup.page, "homeHero")
        compare(findChild(hero, "heroTitle").text, "Net cash flow · This month")
        compare(findChild(hero, "heroStatus").text, "Saving · 7 transactions")
        verify(findChild(hero, "heroInvested").visible)
        compare(findChild(setup.page, "glance-tile-today").amount, 12000)
        verify(findChild(setup.page, "glance-tile-yesterday") === null)
        compare(findChild(setup.page, "safeToSpendPill").text, "On track")
        compare(findChild(setup.page, "safeToSpendNote").text,
                "1 transaction(s) in other currencies are excluded until conversion is available.")
        compare(findChild(setup.page, "recentRows").children.length > 0, true)
        verify(findChild(setup.page, "recent-home14") !== null)
        verify(findChild(setup.page, "recent-home09") === null)
        compare(findChild(setup.page, "goals-more").text, "1 more")
        // The card follows the run's store and hides over the run's one list
        // of hidden payees.
        const subscriptions = findChild(setup.page, "homeSubscriptions")
        verify(subscriptions !== null)
        verify(subscriptions.controller.empty)
        seed.addSubscription(setup.rig.appContext)
        tryCompare(subscriptions.controller, "empty", false)
        compare(subscriptions.controller.rows.count, 1)
        seed.hideSubscriptions(setup.rig.appContext)
        tryCompare(subscriptions.controller, "empty", true)
    }

    // Shown again on a later day, or after a month end, with no store change
    // meanwhile: the greeting, today's tile, the period's dates and the hero
    // card's figures are those of the new moment.
    function test_shownAgainLaterReadsTheNewDay_data() {
        return [
            { tag: "next evening", now: new Date(2025, 2, 8, 19, 0), greeting: "Good evening, Ria",
              dates: "1 – 31 Mar 2025", status: "Saving · 7 transactions" },
            { tag: "next month", now: new Date(2025, 3, 1, 9, 0), greeting: "Good morning, Ria",
              dates: "1 – 30 Apr 2025", status: "Saving · 0 transactions" },
        ]
    }

    function test_shownAgainLaterReadsTheNewDay(data) {
        const setup = createPage(true)
        compare(findChild(setup.page, "glance-tile-today").amount, 12000)
        setup.page.visible = false
        settle(setup.rig)
        setup.rig.now = data.now
        setup.page.visible = true
        settle(setup.rig)
        compare(findChild(setup.page, "homeGreeting").text, data.greeting)
        compare(findChild(setup.page, "glance-tile-today").amount, 0)
        compare(findChild(findChild(setup.page, "homePeriod"), "periodDates").text, data.dates)
        compare(findChild(findChild(setup.page, "homeHero"), "heroStatus").text, data.status)
    }

    // A card that hides itself (no investments, no insights, no detected
    // payments) takes its entrance box with it, so no blank gap stays.
    function test_hiddenCardsLeaveNoGap_data() {
        return [{ tag: "with investments", investments: true },
                { tag: "without investments", investments: false }]
    }
    function test_hiddenCardsLeaveNoGap(data) {
        const setup = createPage(true)
        if (!data.investments) {
            seed.deleteTransaction(setup.rig.appContext, "home10")
            settle(setup.rig)
        }
        compare(findChild(setup.page, "homeInvestments").visible, data.investments)
        for (const name of ["homeLeftColumn", "homeRightColumn"]) {
            const column = findChild(setup.page, name)
            for (let i = 0; i < column.children.length; ++i) {
                const block = column.children[i]
                if (!block.visible || block.height === 0)
                    continue
                const holder = findChild(block, "appearHolder")
                verify(holder !== null, name + " holds only entrances")
                let shown = false
                for (let j = 0; j < holder.children.length; ++j)
                    shown = shown || holder.children[j].visible
                verify(shown, name + ": block " + i + " is " + block.height + " high and shows nothing")
            }
        }
    }

    // The first transactions of an empty wallet bring the cards that
    // have something to show.
    function test_cardsShowOnceTheWalletFills() {
        const setup = createPage(false)
        verify(findChild(setup.page, "homeEmptyState").visible)
        seed.fill(setup.rig.appContext, true)
        settle(setup.rig)
        verify(findChild(setup.page, "homeBlocks").visible)
        const insights = findChild(setup.page, "homeInsights")
        verify(insights.model.insights.length > 0)
        verify(insights.visible)
        verify(insights.height > 0)
        verify(findChild(setup.page, "homeInvestments").visible)
    }

    function test_glanceSheetSwitchesTilesAtOnce() {
        const setup = createPage(true)
        clickOn(setup, "glance-settings")
        const layer = findChild(setup.rig.view, "sheetLayer")
        const yesterday = findChild(layer, "glance-yesterday")
        verify(yesterday !== null, "the glance sheet is open")
        verify(!yesterday.checked)
        mouseClick(yesterday)
        settle(setup.rig)
        verify(yesterday.checked)
        verify(findChild(setup.page, "glance-tile-yesterday") !== null)
        for (const name of ["today", "yesterday", "week", "month", "year"]) {
            mouseClick(findChild(layer, "glance-" + name))
            settle(setup.rig)
        }
        verify(findChild(setup.page, "glanceAllHidden").visible)
        mouseClick(findChild(layer, "glance-month"))
        settle(setup.rig)
        compare(setup.page.model.tileColumns, 1)
        verify(findChild(setup.page, "glance-tile-month") !== null)
    }

    function test_tilesAndReportsOpenReports() {
        const setup = createPage(true)
        reportsSpy.target = setup.page
        reportsSpy.clear()
        clickOn(setup, "glance-tile-week")
        compare(reportsSpy.count, 1)
        compare(reportsSpy.signalArguments[0][0].period, Periods.ThisWeek)
        clickOn(setup, "glance-reports")
        compare(reportsSpy.count, 2)
        compare(reportsSpy.signalArguments[1][0].period, Periods.ThisMonth)
    }

    function test_quickExpenseOpensTheForm() {
        const setup = createPage(true)
        clickOn(setup, "quick-expense")
        verify(findChild(findChild(setup.rig.view, "sheetLayer"), "transaction-amount") !== null)
    }

    // Each add control of the dashboard and of the invitation opens the form
    // on its own type, or the message review sheet.
    function test_addControlsOpenTheirSheet_data() {
        return [{ tag: "expense", transactions: true, control: "quick-expense", type: "expense" },
                { tag: "income", transactions: true, control: "quick-income", type: "income" },
                { tag: "refund", transactions: true, control: "quick-refund", type: "refund" },
                { tag: "message", transactions: true, control: "quick-message", type: "" },
                { tag: "invitation expense", transactions: false, control: "empty-addExpense", type: "expense" },
                { tag: "invitation message", transactions: false, control: "empty-addFromMessage", type: "" }]
    }

    function test_addControlsOpenTheirSheet(data) {
        const setup = createPage(data.transactions)
        clickOn(setup, data.control)
        const layer = findChild(setup.rig.view, "sheetLayer")
        if (data.type === "") {
            verify(findChild(layer, "smsText") !== null, "the message review sheet is open")
            verify(findChild(layer, "transaction-type") === null)
        } else {
            compare(findChild(layer, "sheetTitle").text, "New transaction")
            compare(findChild(layer, "transaction-type").value, data.type)
        }
    }

    // A recent row opens the form on its transaction; "See all" asks for the
    // transactions list.
    function test_recentActivityOpensTheRowAndTheList() {
        const setup = createPage(true)
        const seeAll = signalSpy.createObject(setup.page, { target: setup.page, signalName: "seeAllTransactions" })
        clickOn(setup, "recent-home14")
        const layer = findChild(setup.rig.view, "sheetLayer")
        compare(findChild(layer, "sheetTitle").text, "Edit transaction")
        compare(findChild(layer, "transaction-payee").text, "Metro Card")
        keyClick(Qt.Key_Escape)
        settle(setup.rig)
        clickOn(setup, "recent-seeAll")
        compare(seeAll.count, 1)
    }

    // The period selector's sheet offers no all time; the period picked there
    // is the one the hero card and "Reports" then show.
    function test_periodPickedInTheSheet() {
        const setup = createPage(true)
        clickOn(setup, "homePeriod")
        const layer = findChild(setup.rig.view, "sheetLayer")
        verify(findChild(layer, "period-thisMonth") !== null, "the period sheet is open")
        verify(findChild(layer, "period-allTime") === null)
        mouseClick(findChild(layer, "period-previousMonth"))
        settle(setup.rig)
        compare(findChild(setup.page, "heroTitle").text, "Net cash flow · Last month")
        reportsSpy.target = setup.page
        reportsSpy.clear()
        clickOn(setup, "glance-reports")
        compare(reportsSpy.count, 1)
        compare(reportsSpy.signalArguments[0][0].period, Periods.PreviousMonth)
    }

    // Another period makes the hero card anew; the other blocks stay.
    function test_periodReplacesTheHeroOnly() {
        const setup = createPage(true)
        const hero = findChild(setup.page, "homeHero")
        const actions = findChild(setup.page, "quick-expense")
        setup.page.model.selection = Periods.fixed(Periods.PreviousMonth)
        settle(setup.rig)
        const newHero = findChild(setup.page, "homeHero")
        verify(newHero !== hero)
        compare(findChild(newHero, "heroTitle").text, "Net cash flow · Last month")
        compare(findChild(setup.page, "quick-expense"), actions)
        // Budgets stay on the current month.
        verify(findChild(setup.page, "homeBudget-total") !== null)
    }

    // In the wide layout the add button floats at the page's top right over
    // Home's full width: at rest nothing Home shows lies under it (a long
    // wallet name in the subtitle included), and every control can be
    // scrolled into view clear of it.
    function test_nothingStaysUnderTheAddButton_data() {
        return [{ tag: "960 x 640", width: 960, height: 640 }, { tag: "1600 x 1000", width: 1600, height: 1000 }]
    }

    function test_nothingStaysUnderTheAddButton(data) {
        testCase.width = data.width
        testCase.height = data.height
        const rig = createTemporaryObject(shellRigComponent, testCase.Window.window.contentItem)
        rig.restoreSession(false)
        longNameSeed.fill(rig.appContext, true)
        settle(rig)
        const page = findChild(rig, "page-Home").item
        const flick = findChild(page, "homeFlickable")
        const add = findChild(rig, "addButton")
        verify(add.visible)
        const button = add.mapToItem(flick, 0, 0)
        const clearOfButton = (box) => box.x + box.width <= button.x || box.x >= button.x + add.width
            || box.y + box.height <= button.y || box.y >= button.y + add.height
        const boxOf = (item, width) => {
            const at = item.mapToItem(flick, 0, 0)
            return { x: at.x, y: at.y, width: width, height: item.height }
        }

        for (const name of ["homeGreeting", "homeSubtitle"]) {
            const text = findChild(page, name)
            verify(clearOfButton(boxOf(text, text.contentWidth)), name + " at rest")
        }
        const controls = []
        const collect = (item) => {
            if (!item.visible)
                return
            if (item.activeFocusOnTab)
                controls.push(item)
            for (let i = 0; i < item.children.length; ++i)
                collect(item.children[i])
        }
        collect(flick.contentItem)
        verify(controls.length > 10, "Home's controls were found")
        const maxScroll = Math.max(0, flick.contentHeight - flick.height)
        for (const control of controls) {
            const box = boxOf(control, control.width)
            const label = control.objectName || control.text || String(control)
            verify(clearOfButton(box), label + " at rest")
            if (box.x + box.width <= button.x || box.x >= button.x + add.width)
                continue
            // Scrolled by s, the control lies in view below the button when
            // s <= top - the button's bottom and s >= bottom - the view's height.
            const least = Math.max(0, box.y + box.height - flick.height)
            const most = Math.min(maxScroll, box.y - button.y - add.height)
            verify(least <= most, label + " can be scrolled clear of the button")
        }
        for (const mode of [Theme.Light, Theme.Dark]) {
            Theme.mode = mode
            settle(rig)
            grabImage(rig).save(TestSupport.artifactDir + "/home-in-shell-long-wallet-" + data.width + "x" + data.height
                                + "-" + (mode === Theme.Dark ? "dark" : "light") + ".png")
        }
        Theme.mode = Theme.Light
    }

    function test_screenshotsInBothThemes() {
        verify(TestSupport.artifactDir.length > 0)
        for (const size of [[960, 640], [1600, 1000]]) {
            testCase.width = size[0]
            testCase.height = size[1]
            for (const filled of [false, true]) {
                const setup = createPage(filled)
                const flick = findChild(setup.page, "homeFlickable")
                const stops = filled ? [0, 0.5, 1] : [0]
                for (const mode of [Theme.Light, Theme.Dark]) {
                    Theme.mode = mode
                    for (let i = 0; i < stops.length; ++i) {
                        flick.contentY = Math.max(0, flick.contentHeight - flick.height) * stops[i]
                        settle(setup.rig)
                        grabImage(setup.rig).save(TestSupport.artifactDir + "/home-" + (filled ? "full" : "empty")
                                                  + "-" + size[0] + "x" + size[1] + "-" + i + "-"
                                                  + (mode === Theme.Dark ? "dark" : "light") + ".png")
                    }
                }
                if (filled) {
                    flick.contentY = 0
                    clickOn(setup, "glance-settings")
                    for (const mode of [Theme.Light, Theme.Dark]) {
                        Theme.mode = mode
                        settle(setup.rig)
                        grabImage(setup.rig).save(TestSupport.artifactDir + "/home-glance-sheet-" + size[0] + "x"
                                                  + size[1] + "-" + (mode === Theme.Dark ? "dark" : "light") + ".png")
                    }
                }
            }
        }
        Theme.mode = Theme.Light
        testCase.width = 960
        testCase.height = 640
    }
}
