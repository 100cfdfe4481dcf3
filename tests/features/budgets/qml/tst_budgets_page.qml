import QtQuick
import QtTest
import Tallyn
import TallynTest

TestCase {
    id: testCase
    name: "BudgetsPage"
    when: windowShown
    width: 960
    height: 640

    // The run context's clock stands at Friday 7 March 2025, noon.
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
        BudgetsPage {
            anchors.fill: parent
        }
    }

    BudgetsSeed { id: seed }

    function createPage(budgets) {
        const rig = createTemporaryObject(rigComponent, testCase.Window.window.contentItem)
        seed.fill(rig.appContext, budgets)
        const page = pageComponent.createObject(findChild(rig.view, "firstRoute"))
        settle(rig)
        return { rig: rig, page: page }
    }

    function settle(item) {
        TestSupport.advance(1000)
        verify(TestSupport.waitForLayout(item))
    }

    function dialogOf(setup) {
        const layer = findChild(setup.rig.view, "dialogLayer")
        const field = findChild(layer, "budgetAmount")
        verify(field !== null, "the budget dialog is open")
        return layer
    }

    // Brings a control of the page into view and clicks it.
    function clickOn(setup, name) {
        const control = findChild(setup.page, name)
        verify(control !== null, name)
        const flick = findChild(setup.page, "budgetsFlickable")
        const top = control.mapToItem(flick.contentItem, 0, 0).y
        flick.contentY = Math.max(0, Math.min(top - 80, flick.contentHeight - flick.height))
        verify(TestSupport.waitForLayout(setup.page))
        mouseClick(control)
        settle(setup.rig)
    }

    // Saves the text, with the scope given (else as the dialog has it). A
    // dialog that closes is waited for until it has gone, with the page
    // rebuilt; one that stays shows the field's message.
    function save(setup, text, monthOnly, staysOpen) {
        const layer = dialogOf(setup)
        if (monthOnly !== undefined)
            mouseClick(findChild(layer, "budgetScope-" + monthOnly))
        findChild(layer, "budgetAmount").text = text
        mouseClick(findChild(layer, "budgetSave"))
        settle(setup.rig)
        if (staysOpen)
            verify(dialogOpen(setup), "the dialog stays open")
        else
            tryVerify(() => !dialogOpen(setup), 5000, "the dialog has gone")
    }

    function dialogOpen(setup) {
        return findChild(findChild(setup.rig.view, "dialogLayer"), "budgetAmount") !== null
    }

    function test_monthBarMovesWithCarry() {
        const setup = createPage(false)
        const name = findChild(setup.page, "monthName")
        compare(name.text, "March 2025")
        verify(!findChild(setup.page, "backToThisMonth").visible)
        for (let i = 0; i < 10; ++i)
            clickOn(setup, "nextMonth")
        compare(name.text, "January 2026")
        verify(findChild(setup.page, "backToThisMonth").visible)
        clickOn(setup, "backToThisMonth")
        compare(name.text, "March 2025")
        clickOn(setup, "previousMonth")
        clickOn(setup, "previousMonth")
        clickOn(setup, "previousMonth")
        compare(name.text, "December 2024")
    }

    // Shown again after the month ended, with no store change meanwhile, the
    // page keeps the month it showed but no longer calls it the current one.
    function test_shownAgainNextMonthOffersThisMonth() {
        const setup = createPage(false)
        const name = findChild(setup.page, "monthName")
        setup.page.visible = false
        settle(setup.rig)
        setup.rig.now = new Date(2025, 3, 1, 9, 0)
        setup.page.visible = true
        settle(setup.rig)
        compare(name.text, "March 2025")
        verify(findChild(setup.page, "backToThisMonth").visible)
        clickOn(setup, "backToThisMonth")
        compare(name.text, "April 2025")
        verify(!findChild(setup.page, "backToThisMonth").visible)
    }

    function test_theHelpButtonOpensTheBudgetsTopic() {
        const setup = createPage(false)
        const button = findChild(setup.page, "budgetsHelp")
        verify(button !== null)
        compare(button.tooltip, "About budgets")
        clickOn(setup, "budgetsHelp")
        const sheets = findChild(setup.rig.view, "sheetLayer")
        compare(findChild(sheets, "helpTopicTitle").text, "Budgets")
        compare(findChild(sheets, "helpTopicBody").text, Help.topicBody("budgets"))
    }

    function test_noBudgets() {
        const setup = createPage(false)
        verify(findChild(setup.page, "totalInvitation").visible)
        verify(!findChild(setup.page, "soFarCard").visible)
        compare(findChild(setup.page, "detail-groceries").text, "₹2,700.00 spent · no limit set")
        compare(findChild(setup.page, "detail-health").text, "No limit set · tap to add one")
    }

    function test_categoryCardsAndSoFar() {
        const setup = createPage(true)
        verify(findChild(setup.page, "soFarCard").visible)
        compare(findChild(setup.page, "soFarAmount").amount, 415000)
        compare(findChild(setup.page, "soFarOf").text, "of ₹4.3K")
        compare(findChild(setup.page, "status-groceries").text, "90% used")
        compare(findChild(setup.page, "status-food").text, "90% used")
        compare(findChild(setup.page, "status-travel").text, "Over budget")
        compare(findChild(setup.page, "detail-travel").text, "₹1,000.00 of ₹800.00 · ₹200.00 over")
    }

    // Errors keep the dialog open; a valid total closes it and shows at once.
    function test_totalSavedThroughTheDialog() {
        const setup = createPage(true)
        clickOn(setup, "totalCard")
        const layer = dialogOf(setup)
        compare(findChild(layer, "budgetAmount").helperText,
                "At least ₹4,300.00, which your category budgets already add up to. Leave empty to remove.")
        save(setup, "abc", undefined, true)
        compare(findChild(layer, "budgetAmount").errorText, "Enter a positive amount")
        save(setup, "1000", undefined, true)
        verify(findChild(layer, "budgetAmount").errorText.length > 0)
        save(setup, "5,000")
        compare(findChild(setup.page, "totalOf").text, "of ₹5,000.00")
        compare(findChild(setup.page, "totalStatus").text, "75% used")
        compare(findChild(setup.page, "totalRemainder").text, "₹550.00 left this month")
        compare(findChild(setup.page, "totalAllocation").text,
                "₹4,300.00 given to categories · ₹700.00 not allocated")
        verify(!findChild(setup.page, "soFarCard").visible)
    }

    // The one-month budget opens month-only with its limit; saving "Every
    // month" replaces it with an every-month budget.
    function test_monthOnlyThenEveryMonth() {
        const setup = createPage(true)
        clickOn(setup, "card-travel")
        let layer = dialogOf(setup)
        compare(findChild(layer, "budgetScope").value, true)
        compare(findChild(layer, "budgetAmount").text, "800.00")
        compare(findChild(layer, "budgetAmount").label, "Limit for March 2025")
        save(setup, "1200", false)
        compare(findChild(setup.page, "detail-travel").text, "₹1,000.00 of ₹1,200.00 · ₹200.00 left")
        clickOn(setup, "card-travel")
        layer = dialogOf(setup)
        compare(findChild(layer, "budgetScope").value, false)
        compare(findChild(layer, "budgetAmount").label, "Monthly limit")
        // Emptied with "Only Mar 2025": nothing to remove, every month stays.
        save(setup, "", true)
        compare(findChild(setup.page, "detail-travel").text, "₹1,000.00 of ₹1,200.00 · ₹200.00 left")
        clickOn(setup, "card-travel")
        save(setup, "  ", false)
        compare(findChild(setup.page, "detail-travel").text, "₹1,000.00 spent · no limit set")
    }

    function test_cancelChangesNothing() {
        const setup = createPage(true)
        clickOn(setup, "card-food")
        const layer = dialogOf(setup)
        findChild(layer, "budgetAmount").text = "9"
        mouseClick(findChild(layer, "budgetCancel"))
        settle(setup.rig)
        tryVerify(() => !dialogOpen(setup), 5000, "the dialog has gone")
        compare(findChild(setup.page, "detail-food").text, "₹450.00 of ₹500.00 · ₹50.00 left")
    }

    function test_columnsFollowTheWidth_data() {
        return [
            { tag: "899", width: 899 + 40, columns: 1 },
            { tag: "900", width: 900 + 40, columns: 2 },
            { tag: "1299", width: 1299 + 40, columns: 2 },
            { tag: "1300", width: 1300 + 40, columns: 3 }
        ]
    }
    function test_columnsFollowTheWidth(data) {
        testCase.width = data.width
        const setup = createPage(true)
        compare(findChild(setup.page, "categoryGrid").columns, data.columns)
        const first = findChild(setup.page, "cell-food")
        const last = findChild(setup.page, "cell-other")
        verify(first.width > 0)
        compare(last.width, first.width)
        testCase.width = 960
    }

    function test_screenshotsInBothThemes() {
        verify(TestSupport.artifactDir.length > 0)
        for (const size of [[960, 640], [1600, 1000]]) {
            testCase.width = size[0]
            testCase.height = size[1]
            for (const budgets of [false, true]) {
                const setup = createPage(budgets)
                if (budgets) {
                    clickOn(setup, "totalCard")
                    save(setup, "5000")
                    findChild(setup.page, "budgetsFlickable").contentY = 0
                }
                for (const mode of [Theme.Light, Theme.Dark]) {
                    Theme.mode = mode
                    settle(setup.rig)
                    grabImage(setup.rig).save(TestSupport.artifactDir + "/budgets-" + (budgets ? "set" : "empty") + "-"
                                              + size[0] + "x" + size[1] + "-"
                                              + (mode === Theme.Dark ? "dark" : "light") + ".png")
                }
                if (budgets) {
                    clickOn(setup, "card-travel")
                    for (const mode of [Theme.Light, Theme.Dark]) {
                        Theme.mode = mode
                        settle(setup.rig)
                        grabImage(setup.rig).save(TestSupport.artifactDir + "/budget-dialog-" + size[0] + "x"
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
