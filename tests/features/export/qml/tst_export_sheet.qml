import QtQuick
import QtTest
import Tallyn
import TallynTest

TestCase {
    id: testCase
    name: "ExportSheet"
    when: windowShown
    width: 960
    height: 640

    // The run context's clock stands at Friday 7 March 2025, noon.
    Component {
        id: rigComponent
        ContextRig {
            width: testCase.width
            height: testCase.height
            readonly property alias shell: navigatorView
            AppNavigator {
                id: navigatorView
                anchors.fill: parent
            }
        }
    }

    ExportSeed { id: seed }
    SignalSpy { id: closedSpy; signalName: "closed" }

    function createView(filled) {
        const rig = createTemporaryObject(rigComponent, testCase.Window.window.contentItem)
        if (filled)
            seed.fill(rig.appContext)
        verify(TestSupport.waitForLayout(rig.shell))
        return rig.shell
    }

    function openSheet(view) {
        const handle = Exports.openSheet(view)
        verify(handle)
        TestSupport.advance(400)
        verify(TestSupport.waitForLayout(view))
        closedSpy.clear()
        closedSpy.target = handle
        return handle
    }

    function test_rowsCountEveryCurrency() {
        const view = createView(true)
        const sheet = openSheet(view).item
        const expected = { thisMonth: ["This month", "3 transactions"], previousMonth: ["Last month", "1 transactions"],
            thisYear: ["This year", "4 transactions"], allTime: ["All time", "5 transactions"] }
        for (const key in expected) {
            const row = findChild(sheet, "export-" + key)
            verify(row, key)
            compare(row.title, expected[key][0])
            compare(row.subtitle, expected[key][1])
            verify(row.enabled)
        }
    }

    function test_formatChangesTheTextAndTheResult() {
        const view = createView(true)
        const handle = openSheet(view)
        const description = findChild(handle.item, "export-description")
        compare(description.text, "A report of \"\u2068Personal\u2069\" to print or share: totals, spending by category and every transaction.")
        mouseClick(findChild(handle.item, "export-format-csv"))
        compare(description.text, "Transactions in \"\u2068Personal\u2069\", ready for Excel, Google Sheets or your accountant.")
        mouseClick(findChild(handle.item, "export-previousMonth"))
        tryCompare(closedSpy, "count", 1)
        compare(closedSpy.signalArguments[0][0].format, "csv")
        compare(closedSpy.signalArguments[0][0].period, Periods.PreviousMonth)
    }

    // The format starts at PDF at every opening; without a wallet the rows
    // still show, at 0, and the text names "this wallet".
    function test_everyOpeningStartsAtPdf() {
        const view = createView(false)
        let handle = openSheet(view)
        mouseClick(findChild(handle.item, "export-format-csv"))
        handle.close()
        TestSupport.advance(400)
        handle = openSheet(view)
        compare(findChild(handle.item, "export-format").value, "pdf")
        compare(findChild(handle.item, "export-description").text,
                "A report of \"this wallet\" to print or share: totals, spending by category and every transaction.")
        compare(findChild(handle.item, "export-allTime").subtitle, "0 transactions")
        mouseClick(findChild(handle.item, "export-allTime"))
        tryCompare(closedSpy, "count", 1)
        compare(closedSpy.signalArguments[0][0].format, "pdf")
        compare(closedSpy.signalArguments[0][0].period, Periods.AllTime)
    }

    function test_screenshotsInBothThemes() {
        verify(TestSupport.artifactDir.length > 0)
        for (const size of [[960, 640], [1600, 1000]]) {
            testCase.width = size[0]
            testCase.height = size[1]
            const view = createView(true)
            openSheet(view)
            for (const mode of [Theme.Light, Theme.Dark]) {
                Theme.mode = mode
                TestSupport.advance(1000)
                verify(TestSupport.waitForLayout(view))
                grabImage(view).save(TestSupport.artifactDir + "/export-sheet-" + size[0] + "x" + size[1] + "-"
                                     + (mode === Theme.Dark ? "dark" : "light") + ".png")
            }
        }
        Theme.mode = Theme.Light
        testCase.width = 960
        testCase.height = 640
    }
}
