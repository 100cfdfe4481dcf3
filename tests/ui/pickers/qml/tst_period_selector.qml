import QtQuick
import QtTest
import Tallyn
import TallynTest

TestCase {
    id: testCase
    name: "PeriodSelector"
    when: windowShown
    width: 700
    height: 800

    // The selector and its sheet read "now" from the run context, whose
    // clock stands at Friday 7 March 2025, noon, in the test's zone.
    Component {
        id: navigatorComponent
        ContextRig {
            width: 700
            height: 800
            readonly property alias shell: navigatorView
            AppNavigator {
                id: navigatorView
                anchors.fill: parent
                property alias selector: selector
                property var chosen: []
                PeriodSelector {
                    id: selector
                    objectName: "selector"
                    x: 24
                    y: 24
                    onChanged: (selection) => navigatorView.chosen.push(selection)
                }
            }
        }
    }
    Component {
        id: sheetComponent
        PeriodSheet {}
    }

    SignalSpy { id: closedSpy; signalName: "closed" }

    function createView() {
        const view = createTemporaryObject(navigatorComponent, testCase.Window.window.contentItem).shell
        verify(TestSupport.waitForLayout(view))
        return view
    }

    function openSheet(view, properties) {
        const handle = Controls.openSheet(view, sheetComponent, properties)
        verify(handle)
        TestSupport.advance(400)
        verify(TestSupport.waitForLayout(view))
        closedSpy.clear()
        closedSpy.target = handle
        return handle
    }

    function rowTitles(sheet) {
        const titles = []
        for (const key of ["allTime", "today", "thisWeek", "thisMonth", "previousMonth", "last3Months", "thisYear"]) {
            const row = findChild(sheet, "period-" + key)
            if (row)
                titles.push(row.title)
        }
        return titles
    }

    function test_buttonShowsTitleAndDates() {
        const view = createView()
        compare(findChild(view.selector, "periodTitle").text, "This month")
        compare(findChild(view.selector, "periodDates").text, "1 – 31 Mar 2025")
        view.selector.selection = Periods.custom(Controls.dayRange(Controls.day(2024, 12, 29), Controls.day(2025, 1, 4)))
        compare(findChild(view.selector, "periodTitle").text, "Custom range")
        compare(findChild(view.selector, "periodDates").text, "29 Dec 2024 – 4 Jan 2025")
    }

    function test_buttonOpensTheSheetWithoutAllTimeAndHandsOverTheChoice() {
        const view = createView()
        mouseClick(view.selector)
        TestSupport.advance(400)
        verify(TestSupport.waitForLayout(view))
        compare(view.navigator.sheetCount, 1)
        const sheetLayer = findChild(view, "sheetLayer")
        verify(!findChild(sheetLayer, "period-allTime"))
        verify(findChild(sheetLayer, "period-thisMonth").trailing[0].visible)
        mouseClick(findChild(sheetLayer, "period-thisWeek"))
        compare(view.navigator.sheetCount, 0)
        compare(view.chosen.length, 1)
        compare(view.chosen[0].period, Periods.ThisWeek)
        // The selector does not change itself: the screen decides.
        compare(view.selector.selection.period, Periods.ThisMonth)

        // The same period again is handed over too.
        mouseClick(view.selector)
        TestSupport.advance(400)
        verify(TestSupport.waitForLayout(view))
        mouseClick(findChild(sheetLayer, "period-thisMonth"))
        compare(view.chosen.length, 2)
        compare(view.chosen[1].period, Periods.ThisMonth)
    }

    // A period chosen days after the button was made shows the dates of the
    // day it was chosen, also when it is the period already shown.
    function test_aPeriodChosenLaterShowsThatDaysDates() {
        const view = createView()
        const rig = view.parent
        const sheetLayer = findChild(view, "sheetLayer")
        const choose = (key) => {
            mouseClick(view.selector)
            TestSupport.advance(400)
            verify(TestSupport.waitForLayout(view))
            mouseClick(findChild(sheetLayer, "period-" + key))
            view.selector.selection = view.chosen[view.chosen.length - 1]
        }

        rig.now = new Date(2025, 3, 2, 12, 0)
        choose("previousMonth")
        compare(findChild(view.selector, "periodDates").text, "1 – 31 Mar 2025")

        rig.now = new Date(2025, 4, 5, 12, 0)
        choose("previousMonth")
        compare(findChild(view.selector, "periodDates").text, "1 – 30 Apr 2025")
    }

    function test_dismissedSheetChangesNothing() {
        const view = createView()
        mouseClick(view.selector)
        TestSupport.advance(400)
        mouseClick(view, 350, 20)
        compare(view.navigator.sheetCount, 0)
        compare(view.chosen.length, 0)
    }

    function test_sheetOfferingAllTimeListsItFirst() {
        const view = createView()
        const handle = openSheet(view, { current: Periods.fixed(Periods.AllTime), offerAllTime: true })
        compare(rowTitles(handle.item), ["All time", "Today", "This week", "This month", "Last month", "Last 3 months", "This year"])
        const allTime = findChild(handle.item, "period-allTime")
        compare(allTime.subtitle, "Everything recorded")
        compare(findChild(handle.item, "period-thisWeek").subtitle, "3 – 9 Mar 2025")
        compare(findChild(handle.item, "period-pickDates").subtitle, "Choose a start and end date")
        mouseClick(allTime)
        compare(closedSpy.signalArguments[0][0].period, Periods.AllTime)
    }

    function test_pickDatesThroughTheRangePicker() {
        const view = createView()
        const handle = openSheet(view, { current: Periods.fixed(Periods.ThisMonth) })
        mouseClick(findChild(handle.item, "period-pickDates"))
        compare(view.navigator.dialogCount, 1)
        const dialogs = findChild(view, "dialogLayer")
        verify(TestSupport.waitForLayout(view))
        compare(findChild(dialogs, "pickerHeadline").text, "1 – 7 Mar 2025")
        verify(!findChild(dialogs, "nextMonth").enabled)
        verify(!findChild(dialogs, "day-8").modelData.enabled)

        // Cancelling the picker leaves the sheet open.
        mouseClick(findChild(dialogs, "pickerCancel"))
        compare(view.navigator.dialogCount, 0)
        compare(view.navigator.sheetCount, 1)
        compare(closedSpy.count, 0)

        mouseClick(findChild(handle.item, "period-pickDates"))
        verify(TestSupport.waitForLayout(view))
        mouseClick(findChild(dialogs, "previousMonth"))
        verify(TestSupport.waitForLayout(view))
        mouseClick(findChild(dialogs, "day-26"))
        mouseClick(findChild(dialogs, "nextMonth"))
        verify(TestSupport.waitForLayout(view))
        mouseClick(findChild(dialogs, "day-4"))
        mouseClick(findChild(dialogs, "pickerConfirm"))
        compare(closedSpy.count, 1)
        const chosen = closedSpy.signalArguments[0][0]
        verify(chosen.custom)
        compare(chosen.start.iso, "2025-02-26")
        compare(chosen.end.iso, "2025-03-04")
        compare(Periods.title(chosen), "26 Feb – 4 Mar 2025")
    }

    function test_customCurrentMarksPickDatesOnly() {
        const view = createView()
        const current = Periods.custom(Controls.dayRange(Controls.day(2025, 1, 10), Controls.day(2025, 1, 20)))
        const handle = openSheet(view, { current: current })
        const pick = findChild(handle.item, "period-pickDates")
        compare(pick.subtitle, "10 – 20 Jan 2025")
        compare(pick.trailing[0].name, "check_rounded")
        for (const key of ["today", "thisWeek", "thisMonth", "previousMonth", "last3Months", "thisYear"])
            verify(!findChild(handle.item, "period-" + key).trailing[0].visible)
        mouseClick(pick)
        verify(TestSupport.waitForLayout(view))
        const dialogs = findChild(view, "dialogLayer")
        compare(findChild(dialogs, "monthTitle").text, "January 2025")
        compare(findChild(dialogs, "pickerHeadline").text, "10 – 20 Jan 2025")
    }

    // The named periods' text starts on the column of "Pick dates", and the
    // divider keeps the same inset on both sides.
    function test_sheetRowsAndDividerLineUp() {
        const view = createView()
        const sheet = openSheet(view, { current: Periods.fixed(Periods.ThisMonth) }).item
        const month = findChild(findChild(sheet, "period-thisMonth"), "rowTitle")
        const pick = findChild(findChild(sheet, "period-pickDates"), "rowTitle")
        compare(month.mapToItem(sheet, 0, 0).x, pick.mapToItem(sheet, 0, 0).x)
        const divider = findChild(sheet, "period-divider")
        const line = divider.children[0]
        compare(line.x, 24)
        compare(divider.width - line.x - line.width, 24)
    }

    function test_screenshotsInBothThemes() {
        verify(TestSupport.artifactDir.length > 0)
        const view = createView()
        const handle = openSheet(view, { current: Periods.fixed(Periods.ThisMonth), offerAllTime: true })
        for (const mode of [Theme.Light, Theme.Dark]) {
            Theme.mode = mode
            TestSupport.advance(1000)
            verify(TestSupport.waitForLayout(view))
            grabImage(view).save(TestSupport.artifactDir + "/period-sheet-" + (mode === Theme.Dark ? "dark" : "light") + ".png")
        }
        mouseClick(findChild(handle.item, "period-pickDates"))
        for (const mode of [Theme.Light, Theme.Dark]) {
            Theme.mode = mode
            TestSupport.advance(1000)
            verify(TestSupport.waitForLayout(view))
            grabImage(view).save(TestSupport.artifactDir + "/range-picker-" + (mode === Theme.Dark ? "dark" : "light") + ".png")
        }
        Theme.mode = Theme.Light
    }
}
