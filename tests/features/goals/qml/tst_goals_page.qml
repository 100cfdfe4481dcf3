import QtQuick
import QtTest
import Tallyn
import TallynTest

TestCase {
    id: testCase
    name: "GoalsPage"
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
                Item {
                    objectName: "firstPage"
                    anchors.fill: parent
                }
            }
        }
    }

    Component {
        id: goalsComponent
        GoalsPage {}
    }

    GoalsSeed { id: seed }

    function cleanup() {
        Toasts.hostOf(testCase.Window.window.contentItem).hide()
        TestSupport.advance(2000)
        testCase.width = 960
        testCase.height = 640
    }

    function createPage(goals) {
        const rig = createTemporaryObject(rigComponent, testCase.Window.window.contentItem)
        seed.fill(rig.appContext, goals)
        verify(TestSupport.waitForLayout(rig))
        const page = Controls.push(findChild(rig.view, "firstPage"), goalsComponent).item
        settle(rig)
        return { rig: rig, page: page }
    }

    function settle(item) {
        TestSupport.advance(1000)
        verify(TestSupport.waitForLayout(item))
    }

    function sheets(setup) {
        return findChild(setup.rig.view, "sheetLayer")
    }

    function dialogs(setup) {
        return findChild(setup.rig.view, "dialogLayer")
    }

    function click(setup, item, name) {
        const control = findChild(item, name)
        verify(control !== null, name)
        mouseClick(control)
        settle(setup.rig)
    }

    // Waits until every sheet and dialog has closed and gone.
    function allClosed(setup) {
        tryVerify(() => ["goal-action-add", "goal-money-amount", "goal-name", "goalDeleteText"].every(
                      name => findChild(sheets(setup), name) === null && findChild(dialogs(setup), name) === null),
                  5000, "every sheet and dialog has gone")
    }

    function tile(setup, id) {
        return findChild(setup.page, "goal-" + id)
    }

    function test_rowsAndSummary() {
        const setup = createPage(true)
        const trip = tile(setup, "trip")
        compare(trip.percentText, "20%")
        compare(trip.amountsText, "₹10,000.00 of ₹50,000.00")
        compare(trip.statusLine, "Save ₹5,714.29 a month to reach it by Sep 2025")
        compare(trip.icon, "flight_takeoff_rounded")
        const laptop = tile(setup, "laptop")
        verify(laptop.reached)
        compare(laptop.percentText, "100%")
        compare(laptop.icon, "check_rounded")
        compare(laptop.statusLine, "Reached. Well done!")
        compare(tile(setup, "tokyo").amountsText, "$500.00 of $2,000.00")
        // Unfinished first, dated before undated, then the reached one.
        const rows = findChild(setup.page, "goalRows")
        verify(trip.mapToItem(rows, 0, 0).y < tile(setup, "tokyo").mapToItem(rows, 0, 0).y)
        verify(tile(setup, "tokyo").mapToItem(rows, 0, 0).y < laptop.mapToItem(rows, 0, 0).y)
        compare(findChild(setup.page, "goalsSummaryText").text, "₹90,000.00 of ₹1,30,000.00")
        compare(findChild(setup.page, "goalsExcluded").text,
                "1 goal(s) in other currencies are excluded until conversion is available.")
    }

    // Shown again on a later day with no store change meanwhile, each row
    // reads what is left to do from that day.
    function test_shownAgainLaterReadsTheNewDay_data() {
        return [
            { tag: "next month", now: new Date(2025, 3, 1, 9, 0),
              status: "Save ₹6,666.67 a month to reach it by Sep 2025" },
            { tag: "after the date", now: new Date(2025, 8, 11, 9, 0),
              status: "₹40,000.00 to go · the date has passed" },
        ]
    }

    function test_shownAgainLaterReadsTheNewDay(data) {
        const setup = createPage(true)
        setup.page.visible = false
        settle(setup.rig)
        setup.rig.now = data.now
        setup.page.visible = true
        settle(setup.rig)
        compare(tile(setup, "trip").statusLine, data.status)
    }

    // The hover and press layer of the first and last rows keeps inside the
    // card's rounded corners.
    function test_rowStateLayerStaysInsideTheCard() {
        const setup = createPage(true)
        const card = findChild(setup.page, "goalRows").parent.parent
        const first = findChild(tile(setup, "trip"), "goalStateLayer")
        mouseMove(first, first.width / 2, first.height / 2)
        tryVerify(() => first.opacity > 0, 5000, "hovering shows the layer")
        for (const layer of [first, findChild(tile(setup, "laptop"), "goalStateLayer")]) {
            const box = layer.mapToItem(card, 0, 0)
            const below = card.height - box.y - layer.height
            verify(box.x >= 0 && box.y >= 0 && below >= 0)
            verify(layer.radius >= card.radius - Math.min(box.x, box.y), "top corner of " + layer.parent.goalId)
            verify(layer.radius >= card.radius - Math.min(box.x, below), "bottom corner of " + layer.parent.goalId)
        }
    }

    // Scrolled to its end, a page taller than its window shows its last
    // row, and the row's add button, clear of the floating "New goal".
    function test_lastRowScrollsClearOfTheFloatingButton_data() {
        return [{ tag: "960 wide", width: 960 }, { tag: "1600 wide", width: 1600 }]
    }

    function test_lastRowScrollsClearOfTheFloatingButton(data) {
        testCase.width = data.width
        testCase.height = 420
        const setup = createPage(true)
        const flick = setup.page.flickable
        verify(flick.contentHeight > flick.height, "the page scrolls")
        flick.contentY = flick.contentHeight - flick.height
        settle(setup.rig)
        const button = findChild(setup.page, "goal-new")
        const buttonBox = button.mapToItem(setup.page, 0, 0)
        // The reached goal comes last.
        for (const item of [tile(setup, "laptop"), findChild(setup.page, "goal-add-laptop")]) {
            const box = item.mapToItem(setup.page, 0, 0)
            verify(box.y + item.height <= setup.page.height, "the last row is in view")
            const apart = box.y + item.height <= buttonBox.y || box.x + item.width <= buttonBox.x
                || box.x >= buttonBox.x + button.width
            verify(apart, "clear of the floating button")
        }
    }

    function test_noGoals() {
        const setup = createPage(false)
        verify(findChild(setup.page, "goalsEmpty").visible)
        verify(!findChild(setup.page, "goalsSummary").visible)
        verify(findChild(setup.page, "goal-new").enabled)
    }

    // The quick amount fills the field without submitting; reaching the
    // target shows the toast once.
    function test_addingMoneyThatReachesTheTarget() {
        const setup = createPage(true)
        click(setup, setup.page, "goal-add-trip")
        const sheet = sheets(setup)
        compare(findChild(sheet, "goal-money-heading").text, "Add to \"\u2068Goa trip\u2069\"")
        compare(findChild(sheet, "goal-money-line").text,
                "₹40,000.00 to go. This only tracks the goal; it does not add a transaction.")
        compare(findChild(sheet, "goal-money-chip-0").text, "This month's ₹5,714.29")
        compare(findChild(sheet, "goal-money-chip-1").text, "All that's left (₹40,000.00)")
        click(setup, sheet, "goal-money-chip-1")
        compare(findChild(sheet, "goal-money-amount").text, "40000.00")
        compare(seed.savedOf(setup.rig.appContext, "trip"), 1000000)
        click(setup, sheet, "goal-money-save")
        allClosed(setup)
        compare(seed.savedOf(setup.rig.appContext, "trip"), 5000000)
        const toasts = Toasts.hostOf(setup.rig)
        verify(toasts.shown)
        compare(toasts.message, "You reached \"\u2068Goa trip\u2069\"!")
        compare(toasts.kind, "success")
        settle(setup.rig)
        tryVerify(() => tile(setup, "trip").reached, 5000, "the row shows the goal reached")
    }

    function test_takingOutMoreThanSavedIsRefused() {
        const setup = createPage(true)
        click(setup, setup.page, "goal-trip")
        verify(findChild(sheets(setup), "goal-action-takeOut").visible)
        click(setup, sheets(setup), "goal-action-takeOut")
        const sheet = sheets(setup)
        compare(findChild(sheet, "goal-money-heading").text, "Take money out")
        compare(findChild(sheet, "goal-money-line").text, "₹10,000.00 is in this goal.")
        verify(!findChild(sheet, "goal-money-chips").visible)
        findChild(sheet, "goal-money-amount").text = "10000.01"
        click(setup, sheet, "goal-money-save")
        compare(findChild(sheet, "goal-money-amount").errorText, "Only ₹10,000.00 is in this goal")
        findChild(sheet, "goal-money-amount").text = "10000"
        click(setup, sheet, "goal-money-save")
        allClosed(setup)
        compare(seed.savedOf(setup.rig.appContext, "trip"), 0)
        verify(!Toasts.hostOf(setup.rig).shown)
        click(setup, setup.page, "goal-trip")
        verify(!findChild(sheets(setup), "goal-action-takeOut").visible)
    }

    function test_deleteAndUndo() {
        const setup = createPage(true)
        const before = seed.describe(setup.rig.appContext, "trip")
        click(setup, setup.page, "goal-trip")
        click(setup, sheets(setup), "goal-action-delete")
        compare(findChild(dialogs(setup), "goalDeleteText").text,
                "\"\u2068Goa trip\u2069\" will be removed. Your transactions are not affected.")
        click(setup, dialogs(setup), "goalDeleteConfirm")
        allClosed(setup)
        compare(seed.describe(setup.rig.appContext, "trip"), "")
        const toasts = Toasts.hostOf(setup.rig)
        compare(toasts.message, "Deleted \"\u2068Goa trip\u2069\"")
        compare(toasts.actionLabel, "Undo")
        toasts.triggerAction()
        settle(setup.rig)
        tryVerify(() => tile(setup, "trip") !== null, 5000, "the row is back")
        compare(seed.describe(setup.rig.appContext, "trip"), before)
        verify(tile(setup, "trip") !== null)
    }

    function test_newGoalIsCheckedThenSaved() {
        const setup = createPage(false)
        click(setup, setup.page, "goal-new")
        const sheet = sheets(setup)
        compare(findChild(sheet, "goal-heading").text, "New savings goal")
        compare(findChild(sheet, "goal-target").label, "Amount needed (INR)")
        verify(!findChild(sheet, "goal-preview").visible)
        findChild(sheet, "goal-name").text = "   "
        findChild(sheet, "goal-saved").text = "0"
        click(setup, sheet, "goal-save")
        compare(findChild(sheet, "goal-name").errorText, "Give the goal a name")
        compare(findChild(sheet, "goal-target").errorText, "Enter the amount you need")
        compare(findChild(sheet, "goal-saved").errorText, "Enter a positive amount, or leave it empty")
        findChild(sheet, "goal-name").text = "  Bike  "
        findChild(sheet, "goal-target").text = "250+120"
        findChild(sheet, "goal-saved").text = ""
        compare(findChild(sheet, "goal-preview-text").text, "₹370.00 to go")
        click(setup, sheet, "goal-icon-4")
        click(setup, sheet, "goal-save")
        allClosed(setup)
        compare(seed.describeNamed(setup.rig.appContext, "Bike"), "Bike|37000|0|INR||4")
        verify(!findChild(setup.page, "goalsEmpty").visible)
    }

    // The preview that comes with the first digit of the target moves no
    // field under the pointer; with the sheet scrolled to its end, as at the
    // smallest window, the main button stays in view.
    function test_fieldsStayPutWhileTyping_data() {
        return [{ tag: "960x640", width: 960, height: 640 }, { tag: "1600x1000", width: 1600, height: 1000 }]
    }

    function test_fieldsStayPutWhileTyping(data) {
        testCase.width = data.width
        testCase.height = data.height
        const setup = createPage(false)
        click(setup, setup.page, "goal-new")
        const sheet = sheets(setup)
        const names = ["goal-heading", "goal-name", "goal-target", "goal-saved", "goal-date", "goal-save"]
        const places = () => names.map(name => findChild(sheet, name).mapToItem(setup.rig, 0, 0).y)
        const flick = findChild(sheet, "sheetContent")
        flick.contentY = Math.max(0, flick.contentHeight - flick.height)
        settle(setup.rig)
        const before = places()
        verify(!findChild(sheet, "goal-preview").visible)
        mouseClick(findChild(sheet, "goal-target"))
        keyClick("6")
        settle(setup.rig)
        compare(findChild(sheet, "goal-preview-text").text, "₹6.00 to go")
        verify(findChild(sheet, "goal-preview").visible)
        compare(places(), before)

        const save = findChild(sheet, "goal-save")
        const box = save.mapToItem(flick, 0, 0)
        verify(box.y >= 0 && box.y + save.height <= flick.height, "the button is in view")
        verify(save.mapToItem(setup.rig, 0, save.height).y <= setup.rig.height)
    }

    // The date from the picker shows on its button and in the preview; "No
    // date" clears it when the goal is saved.
    function test_editingTheDate() {
        const setup = createPage(true)
        click(setup, setup.page, "goal-trip")
        click(setup, sheets(setup), "goal-action-edit")
        const sheet = sheets(setup)
        compare(findChild(sheet, "goal-heading").text, "Edit goal")
        compare(findChild(sheet, "goal-target").text, "50000.00")
        compare(findChild(sheet, "goal-saved").text, "10000.00")
        compare(findChild(sheet, "goal-date").text, "By Sep 10, 2025")
        compare(findChild(sheet, "goal-preview-text").text, "Save ₹5,714.29 a month to reach it by Sep 2025")
        click(setup, sheet, "goal-no-date")
        compare(findChild(sheet, "goal-date").text, "Add a target date")
        compare(findChild(sheet, "goal-preview-text").text, "₹40,000.00 to go")
        click(setup, sheet, "goal-save")
        allClosed(setup)
        compare(seed.describe(setup.rig.appContext, "trip"), "Goa trip|5000000|1000000|INR||1")
    }

    function test_screenshotsInBothThemes() {
        verify(TestSupport.artifactDir.length > 0)
        for (const size of [[960, 640], [1600, 1000]]) {
            testCase.width = size[0]
            testCase.height = size[1]
            const setup = createPage(true)
            const shots = [["page", null], ["actions", "goal-trip"], ["form", "goal-action-edit"]]
            for (const shot of shots) {
                if (shot[1])
                    click(setup, shot[0] === "actions" ? setup.page : sheets(setup), shot[1])
                for (const mode of [Theme.Light, Theme.Dark]) {
                    Theme.mode = mode
                    settle(setup.rig)
                    grabImage(setup.rig).save(TestSupport.artifactDir + "/goals-" + shot[0] + "-" + size[0] + "x"
                                              + size[1] + "-" + (mode === Theme.Dark ? "dark" : "light") + ".png")
                }
            }
            const empty = createPage(false)
            click(empty, empty.page, "goal-new")
            for (const mode of [Theme.Light, Theme.Dark]) {
                Theme.mode = mode
                settle(empty.rig)
                grabImage(empty.rig).save(TestSupport.artifactDir + "/goals-new-" + size[0] + "x" + size[1] + "-"
                                          + (mode === Theme.Dark ? "dark" : "light") + ".png")
            }
            const money = createPage(true)
            click(money, money.page, "goal-add-trip")
            for (const mode of [Theme.Light, Theme.Dark]) {
                Theme.mode = mode
                settle(money.rig)
                grabImage(money.rig).save(TestSupport.artifactDir + "/goals-money-" + size[0] + "x" + size[1] + "-"
                                          + (mode === Theme.Dark ? "dark" : "light") + ".png")
            }
        }
        Theme.mode = Theme.Light
        testCase.width = 960
        testCase.height = 640
    }
}
