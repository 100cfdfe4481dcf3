import QtQuick
import QtTest
import Tallyn
import TallynTest

// The reports page in a run context at Saturday 15 March 2025, noon, whose
// store holds fourteen months of a sample ledger.
TestCase {
    id: testCase
    name: "ReportsPage"
    when: windowShown
    width: 960
    height: 640

    Component {
        id: shellComponent
        ContextRig {
            id: rig
            width: testCase.Window.window.width
            height: testCase.Window.window.height
            now: new Date(2025, 2, 15, 12, 0)
            readonly property alias view: navigatorView
            readonly property alias page: reportsPage
            readonly property alias holder: holder
            property bool filled: true
            Component.onCompleted: if (filled) ReportLedger.fill(appContext)

            ReportsRequests {
                id: holder
            }
            AppNavigator {
                id: navigatorView
                anchors.fill: parent
                ReportsPage {
                    id: reportsPage
                    anchors.fill: parent
                    requests: holder
                }
            }
        }
    }

    function createShell(properties) {
        const shell = createTemporaryObject(shellComponent, testCase.Window.window.contentItem, properties || {})
        verify(shell)
        settle(shell)
        return shell
    }

    // Lets queued notifications arrive, animations end and layout settle.
    function settle(item) {
        wait(0)
        TestSupport.advance(1200)
        wait(0)
        verify(TestSupport.waitForLayout(item))
    }

    function sectionBody(shell) {
        return findChild(shell.page, "sectionBody")
    }

    function shownSection(shell) {
        return sectionBody(shell).shown.item
    }

    function init() {
        Theme.mode = Theme.Light
        testCase.Window.window.width = 960
        testCase.Window.window.height = 640
        TestSupport.advance(250)
    }

    function test_opensOnThisMonthsOverview() {
        const shell = createShell()
        compare(shell.page.controller.section, ReportsRequests.Overview)
        compare(findChild(shell.page, "reportsTitle").text, "Reports")
        compare(shownSection(shell).objectName, "overviewSection")
        compare(findChild(shell.page, "periodTitle").text, "This month")
        const pdf = findChild(shell.page, "reports-pdf")
        verify(pdf.visible)
        verify(pdf.enabled)
        verify(!findChild(shell.page, "trendsNote").visible)
        verify(findChild(shownSection(shell), "kpiSpent").amount > 0)
        compare(findChild(shownSection(shell), "otherCurrencyNote").visible, false)
    }

    // Shown again in another month with no store change meanwhile, the page
    // reads its period, its figures and the period button's dates from that
    // day.
    function test_shownAgainInAnotherMonthReadsThatMonth() {
        const shell = createShell()
        const dates = findChild(shell.page, "periodDates")
        compare(dates.text, "1 – 31 Mar 2025")
        verify(findChild(shownSection(shell), "kpiSpent").amount > 0)

        shell.page.visible = false
        settle(shell)
        shell.now = new Date(2025, 3, 2, 9, 0)
        shell.page.visible = true
        settle(shell)
        compare(dates.text, "1 – 30 Apr 2025")
        compare(findChild(shownSection(shell), "kpiSpent").amount, 0)
    }

    function test_tabsSwitchSectionsWithAFade() {
        const shell = createShell()
        const body = sectionBody(shell)
        mouseClick(findChild(shell.page, "sectionTab-" + ReportsRequests.Trends))
        compare(shell.page.controller.section, ReportsRequests.Trends)
        verify(body.fading)
        TestSupport.advance(110)
        const halfway = body.shown.opacity
        verify(halfway > 0.2 && halfway < 0.8, "opacity " + halfway)
        TestSupport.advance(200)
        verify(!body.fading)
        compare(body.shown.opacity, 1)
        settle(shell)
        compare(shownSection(shell).objectName, "trendsSection")
        verify(findChild(shell.page, "trendsNote").visible)
        compare(findChild(shell.page, "trendsNote").text,
                "The monthly charts always show the last 12 months; the weekday chart follows this period.")

        // In the investments section the period selector goes and the PDF
        // would export all time; coming back shows the period unchanged.
        shell.page.controller.period = Periods.fixed(Periods.PreviousMonth)
        mouseClick(findChild(shell.page, "sectionTab-" + ReportsRequests.Investments))
        settle(shell)
        verify(!findChild(shell.page, "reportsPeriod").visible)
        verify(!findChild(shell.page, "trendsNote").visible)
        compare(shell.page.controller.exportPeriod.period, Periods.AllTime)
        compare(shownSection(shell).objectName, "investmentsSection")
        mouseClick(findChild(shell.page, "sectionTab-" + ReportsRequests.Categories))
        settle(shell)
        verify(findChild(shell.page, "reportsPeriod").visible)
        compare(findChild(shell.page, "periodTitle").text, "Last month")

        // A tap on the selected tab keeps the section and does not fade.
        mouseClick(findChild(shell.page, "sectionTab-" + ReportsRequests.Categories))
        verify(!body.fading)
    }

    function test_aRequestAppliesItsPeriodAndSection() {
        const shell = createShell()
        mouseClick(findChild(shell.page, "sectionTab-" + ReportsRequests.Trends))
        settle(shell)
        shell.holder.request(Periods.fixed(Periods.Last3Months), ReportsRequests.Overview)
        compare(shell.page.controller.section, ReportsRequests.Overview)
        verify(sectionBody(shell).fading)
        settle(shell)
        compare(findChild(shell.page, "periodTitle").text, "Last 3 months")
        // The user changes the period; the same request again replaces it.
        shell.page.controller.period = Periods.fixed(Periods.ThisYear)
        shell.holder.request(Periods.fixed(Periods.Last3Months), ReportsRequests.Overview)
        compare(shell.page.controller.period.period, Periods.Last3Months)
    }

    function test_aPageMadeLaterAppliesTheHeldRequest() {
        const shell = createShell()
        shell.holder.request(Periods.fixed(Periods.Today), ReportsRequests.Categories)
        const later = createTemporaryObject(laterPage, shell.view, { requests: shell.holder })
        compare(later.controller.section, ReportsRequests.Categories)
        compare(later.controller.period.period, Periods.Today)
    }

    Component {
        id: laterPage
        ReportsPage {
            anchors.fill: parent
        }
    }

    function test_periodSelectorSetsThePeriod() {
        const shell = createShell()
        mouseClick(findChild(shell.page, "reportsPeriod"))
        TestSupport.advance(400)
        verify(TestSupport.waitForLayout(shell))
        mouseClick(findChild(findChild(shell.view, "sheetLayer"), "period-thisWeek"))
        compare(shell.page.controller.period.period, Periods.ThisWeek)
        settle(shell)
        const totals = findChild(shownSection(shell), "overviewTotals")
        compare(totals.period.period, Periods.ThisWeek)
        compare(findChild(totals, "totalsFootnote").text, "Period: This week · tap a row to see its transactions")
    }

    // At exactly 1000 pixels the paired cards stand side by side; at 999 one
    // under the other, the left list first.
    function test_pairsFlipAt1000() {
        const shell = createShell()
        shell.page.anchors.fill = undefined
        shell.page.width = 1000
        settle(shell)
        let left = findChild(shownSection(shell), "pairLeft")
        let right = findChild(shownSection(shell), "pairRight")
        compare(left.y, right.y)
        verify(right.x > left.x)
        compare(left.width, right.width)
        const calendar = findChild(right, "spendingCalendar")
        shell.page.width = 999
        settle(shell)
        verify(right.y > left.y)
        compare(right.x, left.x)
        // The same cards, kept through the flip.
        compare(findChild(right, "spendingCalendar"), calendar)
    }

    function test_otherCurrenciesAreNoted() {
        const shell = createShell()
        for (let i = 0; i < 3; ++i)
            ReportLedger.add(shell.appContext, 0, 500, "food", new Date(2025, 2, 10 + i, 9, 0), "USD")
        settle(shell)
        const note = findChild(shownSection(shell), "otherCurrencyNote")
        verify(note.visible)
        compare(note.text, "3 transaction(s) in other currencies are excluded until conversion is available.")
        compare(note.color, Theme.finance.warning)
    }

    function test_theWeekdayHeaderFollowsThePeriod() {
        const shell = createShell()
        mouseClick(findChild(shell.page, "sectionTab-" + ReportsRequests.Trends))
        settle(shell)
        verify(findChild(shownSection(shell), "weekdayCard"))
        compare(shell.page.controller.weekdayTitle, "Spending by weekday · This month")
        shell.page.controller.period = Periods.custom(Controls.dayRange(Controls.day(2025, 3, 3), Controls.day(2025, 3, 9)))
        compare(shell.page.controller.weekdayTitle, "Spending by weekday · 3 – 9 Mar 2025")
    }

    // Views tapped in quick succession: the content still fading out keeps
    // what it shows until it goes.
    function test_quickViewTapsKeepTheFadingContent() {
        failOnWarning(/TypeError/)
        const shell = createShell()
        const totals = findChild(shownSection(shell), "overviewTotals")
        mouseClick(findChild(totals, "pillTab-" + TotalsBreakdownModel.Category))
        mouseClick(findChild(totals, "pillTab-" + TotalsBreakdownModel.Month))
        mouseClick(findChild(totals, "pillTab-" + TotalsBreakdownModel.Day))
        settle(shell)
        compare(totals.model.shownView, TotalsBreakdownModel.Day)
        compare(findChild(totals, "totalsContent").shown.shown, totals.model.content)
    }

    // The wheel scrolls the page also over the sideways-scrolling chart.
    function test_theWheelScrollsThePageOverTheChart() {
        const shell = createShell()
        const body = findChild(shell.page, "reportsBody")
        compare(body.contentY, 0)
        const chart = findChild(shownSection(shell), "totalsChart")
        mouseWheel(chart, chart.width / 2, 40, 0, -240)
        settle(shell)
        verify(body.contentY > 0, "contentY " + body.contentY)
    }

    // A wallet without transactions: every card says so in its own words.
    function test_anEmptyWalletShowsEachCardsMessage() {
        testCase.Window.window.height = 2400
        const shell = createShell({ filled: false })
        ReportLedger.addWallet(shell.appContext, "INR")
        settle(shell)
        const texts = [
            [ReportsRequests.Overview, "totalsEmpty", "Nothing recorded in this period."],
            [ReportsRequests.Overview, "stackedEmpty", "No spending to chart in this period."],
            [ReportsRequests.Categories, "explorerEmpty", "Nothing to chart for this selection."],
            [ReportsRequests.Categories, "compareEmpty", "No spending in either period."],
            [ReportsRequests.Trends, "weekdayEmpty", "No spending in this period."],
            [ReportsRequests.Investments, "investmentsEmpty", null]
        ]
        for (const [section, name, text] of texts) {
            mouseClick(findChild(shell.page, "sectionTab-" + section))
            settle(shell)
            const item = shownChild(shownSection(shell), name)
            verify(item, name)
            if (text !== null)
                compare(item.text, text)
            if (TestSupport.artifactDir.length > 0)
                save(shell, "reports-empty-" + section)
        }
    }

    // "PDF" exports the shown period, and all time in the investments
    // section; a period without transactions says so.
    function test_pdfExportsTheShownPeriod() {
        const shell = createShell({ filled: false })
        ReportLedger.addWallet(shell.appContext, "INR")
        ReportLedger.add(shell.appContext, 0, 500, "food", new Date(2024, 5, 10, 9, 0))
        settle(shell)
        const toasts = Toasts.hostOf(shell.page)
        mouseClick(findChild(shell.page, "reports-pdf"))
        tryCompare(toasts, "message", "No transactions in this month to export.")
        toasts.hide()
        shell.page.controller.period = Periods.fixed(Periods.ThisYear)
        mouseClick(findChild(shell.page, "sectionTab-" + ReportsRequests.Investments))
        settle(shell)
        compare(shell.page.controller.exportPeriod.period, Periods.AllTime)
        // All time holds the one transaction: the report is made and the
        // save panel asked for, with no toast about an empty period (this
        // year would have had one). A double click makes one report and
        // asks for one panel.
        const serial = toasts.serial
        mouseClick(findChild(shell.page, "reports-pdf"))
        mouseClick(findChild(shell.page, "reports-pdf"))
        tryVerify(() => shell.heldPanels() === 1, 5000)
        wait(300)
        compare(shell.heldPanels(), 1)
        compare(toasts.serial, serial)
        // The user cancels it; only then does the button export again.
        verify(shell.cancelPanel())
        wait(0)
        mouseClick(findChild(shell.page, "sectionTab-" + ReportsRequests.Overview))
        settle(shell)
        mouseClick(findChild(shell.page, "reports-pdf"))
        tryCompare(toasts, "message", "No transactions in this year to export.")
    }

    // A row of the totals and a day of the calendar open the transactions
    // behind them on a page of their own, titled after what was tapped.
    function test_rowsAndDaysOpenTheirTransactions() {
        testCase.Window.window.height = 2400
        const shell = createShell()
        const totals = findChild(shownSection(shell), "overviewTotals")
        const row = findChild(totals, "totalRow")
        verify(row)
        const title = row.title
        mouseClick(row)
        settle(shell)
        let opened = findChild(shell.view, "reportTransactions")
        verify(opened)
        compare(opened.title, title)
        compare(shell.view.navigator.depth, 1)
        shell.view.navigator.pop()
        settle(shell)
        compare(shell.view.navigator.depth, 0)

        const card = findChild(shownSection(shell), "spendingCalendar")
        compare(findChild(card, "calendarTitle").text, "March 2025")
        let day = 15
        while (day > 0 && !findChild(card, "day-" + day).modelData.tappable)
            --day
        verify(day > 0)
        mouseClick(findChild(card, "day-" + day))
        settle(shell)
        compare(shell.view.navigator.depth, 1)
        opened = findChild(shell.view, "reportTransactions")
        verify(opened)
        compare(opened.title, Qt.formatDate(new Date(2025, 2, day), "ddd, d MMM yyyy"))
        compare(opened.initialPeriod.period, Periods.Custom)
    }

    // The explorer of the categories section, driven by clicks: a tap on a
    // donut section selects it and names it, again clears it; the bars and
    // the lines select by a tap too; a chip hides its category; "3D" swaps
    // the chart for the scene with its own hint.
    function test_theExplorerAnswersItsControls() {
        testCase.Window.window.height = 2400
        const shell = createShell()
        mouseClick(findChild(shell.page, "sectionTab-" + ReportsRequests.Categories))
        settle(shell)
        const card = findChild(shownSection(shell), "spendingExplorer")
        verify(card)
        const explorer = card.model
        compare(findChild(card, "explorerHint").text, "Tap to select")
        compare(findChild(card, "explorerFooter").text, "Period: This month")
        const first = explorer.items[0].category

        // The first section begins at the top and runs clockwise.
        const donut = findChild(card, "explorerDonut")
        const radius = (62 + donut.width / 2) / 2
        const angle = -80 * Math.PI / 180
        const x = donut.width / 2 + radius * Math.cos(angle)
        const y = donut.height / 2 + radius * Math.sin(angle)
        compare(donut.sectionAt(Qt.point(x, y)), 0)
        mouseClick(donut, x, y)
        compare(explorer.selectedIndex, 0)
        verify(findChild(card, "explorerReadout").visible)
        compare(findChild(card, "readoutLabel").text, findChild(card, "chip-" + first).text)
        compare(findChild(card, "pieCenterLabel").text, findChild(card, "chip-" + first).text)
        mouseClick(donut, x, y)
        compare(explorer.selectedIndex, -1)
        compare(findChild(card, "pieCenterLabel").text, "Spent")

        mouseClick(findChild(card, "explorerKind-" + SpendingExplorerModel.Bar))
        compare(explorer.kind, SpendingExplorerModel.Bar)
        settle(shell)
        const bars = findChild(card, "explorerBars")
        const rod = bars.rodArea(1, 0)
        mouseClick(bars, rod.x + rod.width / 2, rod.y + rod.height / 2)
        compare(explorer.selectedIndex, 1)
        mouseClick(bars, rod.x + rod.width / 2, rod.y + rod.height / 2)
        compare(explorer.selectedIndex, -1)

        mouseClick(findChild(card, "explorerKind-" + SpendingExplorerModel.Line))
        settle(shell)
        compare(findChild(card, "explorerFooter").text, "Last 6 months")
        const lines = findChild(card, "explorerLines")
        // The current month's dot stands on the right edge: a click on its
        // visible half.
        const point = lines.pointAt(0, 5)
        mouseClick(lines, point.x - 2, point.y)
        compare(explorer.selectedIndex, 0)
        compare(explorer.selectedMonth, 5)
        verify(findChild(card, "readoutDetail").text.startsWith("Mar 2025 · "))

        // A chip switches its category off and clears the selection.
        const chip = findChild(card, "chip-" + first)
        verify(chip.selected)
        mouseClick(chip)
        compare(explorer.hiddenCategories, [first])
        compare(explorer.selectedIndex, -1)
        verify(!findChild(card, "chip-" + first).selected)

        mouseClick(findChild(card, "explorer3d"))
        verify(explorer.show3d)
        compare(findChild(card, "explorerChart").height, 290)
        compare(findChild(card, "explorerHint").text, "Tap to select · drag to rotate")

        // In the page, a sideways drag turns the scene and a tap on a slab
        // selects it for the readout.
        mouseClick(findChild(card, "explorerKind-" + SpendingExplorerModel.Pie))
        TestSupport.advance(1000)
        settle(shell)
        const box = findChild(card, "explorerChart")
        const yaw = explorer.yaw
        mouseDrag(box, box.width / 2, 60, 120, 0)
        verify(explorer.yaw < yaw - 1, "yaw " + explorer.yaw)
        mouseClick(box, box.width / 2, box.height * 0.66)
        verify(explorer.selectedIndex >= 0)
        verify(findChild(card, "explorerReadout").visible)
    }

    // The shown item of that name beneath `item`, not one hidden or fading.
    function shownChild(item, name) {
        if (!item || !item.visible || item.opacity === 0)
            return null
        if (item.objectName === name)
            return item
        for (let i = 0; i < item.children.length; ++i) {
            const found = shownChild(item.children[i], name)
            if (found)
                return found
        }
        return null
    }

    // The form a click opened, by its amount field.
    function openedForm(view) {
        let sheet = findChild(view, "transaction-amount")
        while (sheet && sheet.controller === undefined)
            sheet = sheet.parent
        return sheet ? sheet.controller : null
    }

    // The cards' own controls, by clicks: a view tab and "Show all" of the
    // totals, the calendar's months, the comparison's "Show all", and the
    // investments' "Record an investment" and "See all".
    function test_theCardsAnswerTheirControls() {
        testCase.Window.window.height = 2400
        const shell = createShell()
        const totals = findChild(shownSection(shell), "overviewTotals")
        compare(totals.model.shownView, TotalsBreakdownModel.Day)
        mouseClick(findChild(totals, "pillTab-" + TotalsBreakdownModel.Category))
        compare(totals.model.shownView, TotalsBreakdownModel.Category)
        settle(shell)
        mouseClick(findChild(totals, "pillTab-" + TotalsBreakdownModel.Day))
        settle(shell)
        // "Show all" opens the list in place: the content does not fade.
        const content = findChild(totals, "totalsContent")
        const showAll = shownChild(totals, "totalsShowAll")
        compare(showAll.text, "Show all 15")
        const shownBefore = content.shown
        mouseClick(showAll)
        verify(!content.fading)
        compare(content.shown, shownBefore)
        compare(showAll.text, "Show less")
        compare(totals.model.content.rows.rowCount(), 15)

        // A bar selected in the chart stays selected when new data arrives.
        const chart = shownChild(totals, "totalsChart")
        const bar = chart.bars.rodArea(14, 0)
        mouseClick(chart.bars, bar.x + bar.width / 2, bar.y + bar.height / 2)
        compare(chart.bars.selectedIndex, 14)
        ReportLedger.add(shell.appContext, 0, 700, "food", new Date(2025, 2, 15, 10, 0))
        settle(shell)
        verify(!content.fading)
        compare(shownChild(totals, "totalsChart"), chart)
        compare(chart.bars.selectedIndex, 14)
        compare(showAll.text, "Show less")

        const calendar = findChild(shownSection(shell), "spendingCalendar")
        const next = findChild(calendar, "calendarNext")
        verify(!next.enabled)
        mouseClick(findChild(calendar, "calendarPrevious"))
        compare(findChild(calendar, "calendarTitle").text, "February 2025")
        verify(next.enabled)
        mouseClick(next)
        compare(findChild(calendar, "calendarTitle").text, "March 2025")
        verify(!next.enabled)

        mouseClick(findChild(shell.page, "sectionTab-" + ReportsRequests.Categories))
        settle(shell)
        const compare9 = findChild(shownSection(shell), "compareShowAll")
        compare(compare9.text, "Show all 9")
        mouseClick(compare9)
        compare(compare9.text, "Show less")

        mouseClick(findChild(shell.page, "sectionTab-" + ReportsRequests.Investments))
        settle(shell)
        mouseClick(shownChild(shownSection(shell), "recordInvestment"))
        settle(shell)
        const form = openedForm(shell.view)
        verify(form)
        verify(!form.editing)
        compare(form.type, "expense")
        compare(form.categoryId, "investments")
        keyClick(Qt.Key_Escape)
        settle(shell)
        verify(!openedForm(shell.view))

        mouseClick(findChild(shownSection(shell), "investmentsSeeAll"))
        settle(shell)
        const list = findChild(shell.view, "reportTransactions")
        verify(list)
        compare(list.title, "Investments & savings")
        compare(list.initialCategoryId, "investments")
        compare(list.initialPeriod.period, Periods.AllTime)
    }

    // Pointing at a weekday bar names the day and its amount; pointing at
    // the twelve-month line gives the month's income and net spending.
    function test_pointingAtTheTrendsShowsTheirFigures() {
        testCase.Window.window.height = 2400
        const shell = createShell()
        mouseClick(findChild(shell.page, "sectionTab-" + ReportsRequests.Trends))
        settle(shell)
        const bars = findChild(shownSection(shell), "weekdayBars")
        const saturday = bars.rodArea(5, 0)
        mouseMove(bars, saturday.x + saturday.width / 2, saturday.y + saturday.height / 2)
        const weekdayTip = findChild(shownSection(shell), "weekdayToolTip")
        tryVerify(() => weekdayTip.visible)
        verify(weekdayTip.text.startsWith("Saturday\n₹"), weekdayTip.text)

        const line = findChild(shownSection(shell), "yearLine")
        mouseMove(line, line.width - 4, line.height / 2)
        const yearTip = findChild(shownSection(shell), "yearToolTip")
        tryVerify(() => yearTip.visible)
        compare(yearTip.text, shell.page.controller.yearTooltip(11))
        compare(yearTip.text.split("\n").length, 2)
    }

    Component {
        id: homeCardsComponent
        ContextRig {
            id: homeRig
            width: testCase.Window.window.width
            height: testCase.Window.window.height
            now: new Date(2025, 2, 15, 12, 0)
            readonly property alias view: homeView
            Component.onCompleted: ReportLedger.fill(appContext)

            LedgerFeed {
                id: feed
            }
            AppNavigator {
                id: homeView
                anchors.fill: parent
                Rectangle {
                    anchors.fill: parent
                    color: Theme.pageBackground
                    Column {
                        x: 20
                        y: 20
                        width: Math.min(parent.width - 40, 560)
                        spacing: 16
                        InsightsCard {
                            objectName: "insightsCard"
                            width: parent.width
                            snapshot: feed.snapshot
                            maxItems: 4
                        }
                        InvestmentsSnapshotCard {
                            objectName: "snapshotCard"
                            width: parent.width
                            snapshot: feed.snapshot
                        }
                    }
                }
            }
        }
    }

    // The home screen's cards: the month's insights (at most four) and the
    // investments card, whose "Details" opens the investments page.
    function test_homeCardsOpenTheInvestmentsPage() {
        const rig = createTemporaryObject(homeCardsComponent, testCase.Window.window.contentItem)
        verify(rig)
        settle(rig)
        const insights = findChild(rig.view, "insightsCard")
        verify(insights.visible)
        verify(insights.model.insights.length > 0 && insights.model.insights.length <= 4)
        const card = findChild(rig.view, "snapshotCard")
        verify(card.visible)
        mouseClick(findChild(card, "investmentsDetails"))
        settle(rig)
        const page = findChild(rig.view, "investmentsPage")
        verify(page)
        compare(page.title, "Investments & savings")
        verify(findChild(page, "investedTotal"))
        rig.view.navigator.pop()
        settle(rig)

        // A tap on the card itself opens the page too.
        mouseClick(findChild(card, "investmentsSnapshot"))
        settle(rig)
        compare(rig.view.navigator.depth, 1)
        const opened = findChild(rig.view, "investmentsPage")
        verify(opened)

        // The page follows the store while it is open.
        const month = findChild(opened, "investedThisMonth")
        const before = month.amount
        ReportLedger.add(rig.appContext, 0, 250000, "investments", new Date(2025, 2, 14, 9, 0))
        settle(rig)
        compare(month.amount, before + 250000)
    }

    // The recent investments are the transactions list's rows; tapping one
    // opens the transaction form on it.
    function test_recentInvestmentsOpenTheirTransaction() {
        testCase.Window.window.height = 2400
        const shell = createShell()
        mouseClick(findChild(shell.page, "sectionTab-" + ReportsRequests.Investments))
        settle(shell)
        const row = findChild(shownSection(shell), "recentInvestment")
        verify(row)
        verify(row.tappable)
        verify(row.row.transactionId.length > 0)
        compare(findChild(row, "tilePayee").text, row.row.payee)
        verify(row.row.payee === "Index Fund" || row.row.payee === "Gold Savings")
        mouseClick(row)
        settle(shell)
        const amount = findChild(shell.view, "transaction-amount")
        verify(amount)
        let sheet = amount
        while (sheet && sheet.controller === undefined)
            sheet = sheet.parent
        verify(sheet)
        verify(sheet.controller.editing)
        compare(sheet.controller.merchantText, row.row.payee)
    }

    function save(item, name) {
        grabImage(item).save(TestSupport.artifactDir + "/" + name + ".png")
    }

    // Each section as the window shows it and whole (in a window tall enough
    // to hold it), narrow and wide, in both themes; the investments page; and
    // the home screen's cards.
    function test_screenshots() {
        if (TestSupport.artifactDir.length === 0)
            skip("no folder for screenshots")
        const names = ["overview", "categories", "trends", "investments"]
        for (const size of [[960, 640], [1600, 1000]]) {
            for (const mode of [Theme.Light, Theme.Dark]) {
                Theme.mode = mode
                const theme = mode === Theme.Dark ? "dark" : "light"
                testCase.Window.window.width = size[0]
                testCase.Window.window.height = size[1]
                const shell = createShell()
                const body = findChild(shell.page, "reportsBody")
                for (let s = 0; s < names.length; ++s) {
                    shell.page.controller.section = s
                    settle(shell)
                    save(shell, "reports-" + names[s] + "-" + size[0] + "-" + theme)
                    testCase.Window.window.height = Math.ceil(body.contentHeight)
                    settle(shell)
                    save(shell, "reports-" + names[s] + "-whole-" + size[0] + "-" + theme)
                    testCase.Window.window.height = size[1]
                    settle(shell)
                }
                Reports.openInvestmentsPage(shell.page)
                settle(shell)
                save(shell, "investments-page-" + size[0] + "-" + theme)
                shell.destroy()
                wait(0)

                const home = createTemporaryObject(homeCardsComponent, testCase.Window.window.contentItem)
                settle(home)
                save(home, "home-cards-" + size[0] + "-" + theme)
                home.destroy()
                wait(0)
            }
        }
    }
}
