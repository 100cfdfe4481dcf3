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
                    store: rig.appContext.store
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
        verify(!pdf.enabled)
        verify(!findChild(shell.page, "trendsNote").visible)
        verify(findChild(shownSection(shell), "kpiSpent").amount > 0)
        compare(findChild(shownSection(shell), "otherCurrencyNote").visible, false)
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
        const later = createTemporaryObject(laterPage, shell.view, { store: shell.appContext.store, requests: shell.holder })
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
}
