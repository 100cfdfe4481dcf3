import QtQuick
import QtTest
import Tallyn
import TallynTest

TestCase {
    id: test
    name: "Navigator"
    when: windowShown
    // Room for the screenshots; the navigator under test is 600 × 400.
    width: 1600
    height: 1000

    // The navigator as the root holds it: inside the run context.
    Component {
        id: navigatorComponent
        ContextRig {
            width: 600
            height: 400
            readonly property alias shell: navigatorView
            AppNavigator {
                id: navigatorView
                anchors.fill: parent
                readonly property alias gate: gate
                Rectangle {
                    id: gate
                    objectName: "gate"
                    anchors.fill: parent
                    function pushFramed(properties) {
                        return Controls.push(gate, framedPage, properties)
                    }
                    function navigatorFromInside() {
                        return Navigator.navigator()
                    }
                    RouteProbe { id: firstRouteProbe; objectName: "firstRouteProbe" }
                }
            }
        }
    }

    Component {
        id: pageComponent
        Rectangle {
            property string title
            color: "white"
            function finish(value) { Navigator.close(value) }
            Item {
                id: deep
                objectName: "deep"
                function finishFromInside(value) { Navigator.close(value) }
            }
        }
    }

    Component {
        id: framedPage
        AppPage {
            title: "Wallets"
            actions: IconButton { objectName: "addWallet"; icon: "add_rounded"; tooltip: "Add wallet" }
            Column {
                width: parent.width
                AppText { text: "Personal" }
            }
        }
    }

    Component {
        id: sheetComponent
        Rectangle {
            // Placed by size, not anchors: the sheet layer lets go of it
            // before it is destroyed.
            width: parent ? parent.width : 0
            y: parent ? parent.height - height : 0
            height: 120
        }
    }

    Component {
        id: bottomSheetComponent
        BottomSheet {
            title: "Choose"
            AppText { text: "Something to choose" }
        }
    }

    // A tall sheet with controls of both kinds (an item that takes the
    // press, and pointer handlers that only watch it) near its top and its
    // foot; `pressed` names what reached it.
    Component {
        id: controlsSheet
        BottomSheet {
            id: beneath
            title: "Beneath"
            property var pressed: []
            AppButton {
                objectName: "upperButton"
                text: "Upper"
                onClicked: beneath.pressed = beneath.pressed.concat(["upperButton"])
            }
            Item { width: 1; height: 160 }
            Rectangle {
                objectName: "lowerRow"
                width: parent.width
                height: 48
                property alias hovered: rowHover.hovered
                HoverHandler { id: rowHover }
                TapHandler { onTapped: beneath.pressed = beneath.pressed.concat(["lowerRow"]) }
            }
            MouseArea {
                objectName: "lowerArea"
                width: parent.width
                height: 48
                onClicked: beneath.pressed = beneath.pressed.concat(["lowerArea"])
            }
        }
    }

    // A short sheet, opened above the tall one.
    Component {
        id: shortSheet
        BottomSheet {
            title: "Above"
            AppText { text: "Only this takes clicks." }
            Item { width: 1; height: 100 }
        }
    }

    // A dialog with a button, for a route opened above it.
    Component {
        id: controlsDialog
        DialogFrame {
            id: lower
            title: "Beneath"
            property var pressed: []
            AppButton {
                objectName: "dialogButton"
                text: "Press"
                onClicked: lower.pressed = lower.pressed.concat(["dialogButton"])
            }
        }
    }

    Component {
        id: dialogComponent
        DialogFrame {
            title: "Delete transaction?"
            AppText { text: "It goes for good." }
        }
    }

    // A sheet with a header row and 30,000 rows below it; `made` counts the
    // rows ever created.
    Component {
        id: longListSheet
        BottomSheet {
            id: sheet
            title: "Payees"
            property int made: 0
            AppText { objectName: "listHeader"; text: "Frequent payees" }
            list: ListView {
                objectName: "payees"
                model: 30000
                delegate: ListRow {
                    width: ListView.view.width
                    title: "Payee " + index
                    Component.onCompleted: sheet.made++
                }
            }
        }
    }

    Component {
        id: datePicker
        DatePickerDialog {
            firstDay: Controls.day(2025, 1, 1)
            lastDay: Controls.day(2025, 12, 31)
        }
    }

    SignalSpy {
        id: closedSpy
        signalName: "closed"
    }

    function createNavigator() {
        // TestCase itself is never visible: the navigator goes into the window.
        const rig = createTemporaryObject(navigatorComponent, test.Window.window.contentItem)
        verify(rig)
        return rig.shell
    }

    function settle(view) {
        TestSupport.advance(400)
        verify(TestSupport.waitForLayout(view))
    }

    function test_pushShowsOnlyTheTopPageAndClosesWithItsResult() {
        const view = createNavigator()
        const nav = view.navigator
        const first = findChild(view, "firstRoute")

        const handle = nav.push(pageComponent, { title: "Settings" })
        verify(handle)
        compare(handle.item.title, "Settings")
        compare(handle.item.width, 600)
        compare(handle.item.height, 400)
        compare(nav.depth, 1)
        verify(!first.visible)

        const second = nav.push(pageComponent, { title: "About" })
        verify(!handle.item.parent.visible)
        verify(second.item.parent.visible)

        closedSpy.clear()
        closedSpy.target = second
        findChild(second.item, "deep").finishFromInside("done")
        compare(closedSpy.count, 1)
        compare(closedSpy.signalArguments[0][0], "done")
        compare(nav.depth, 1)
        verify(handle.item.parent.visible)

        closedSpy.clear()
        closedSpy.target = handle
        verify(nav.pop(42))
        compare(closedSpy.signalArguments[0][0], 42)
        verify(first.visible)
        verify(!nav.pop())
    }

    function test_aRouteClosesOnce() {
        const view = createNavigator()
        const handle = view.navigator.push(pageComponent)
        closedSpy.clear()
        closedSpy.target = handle
        handle.item.finish(1)
        handle.close(2)
        compare(closedSpy.count, 1)
        compare(closedSpy.signalArguments[0][0], 1)
    }

    function test_theFirstRouteFindsItsNavigator() {
        const view = createNavigator()
        compare(view.gate.navigatorFromInside(), view.navigator)
        const handle = view.gate.pushFramed({})
        verify(handle)
        compare(view.navigator.depth, 1)
    }

    // A page pushed with Controls.push from the first route gets the frame's
    // top bar with its title, actions and a back button that returns.
    function test_pushAFramedPageAndGoBack() {
        const view = createNavigator()
        const handle = view.gate.pushFramed({})
        settle(view)
        const page = handle.item
        compare(findChild(page, "pageTitle").text, "Wallets")
        verify(findChild(page, "addWallet").visible)
        const back = findChild(page, "pageBack")
        verify(back.visible)
        closedSpy.clear()
        closedSpy.target = handle
        mouseClick(back)
        compare(closedSpy.count, 1)
        compare(view.navigator.depth, 0)
        verify(findChild(view, "firstRoute").visible)
    }

    function test_popToFirstClosesEveryPageSheetAndDialog() {
        const view = createNavigator()
        const nav = view.navigator
        nav.push(pageComponent)
        nav.push(pageComponent)
        const sheet = nav.openSheet(bottomSheetComponent)
        const dialog = nav.openDialog(dialogComponent, { dismissible: false })
        const order = []
        sheet.closed.connect(() => order.push("sheet"))
        dialog.closed.connect(() => order.push("dialog"))
        nav.popToFirst()
        compare(nav.depth, 0)
        compare(nav.sheetCount, 0)
        compare(nav.dialogCount, 0)
        compare(order, ["dialog", "sheet"])
        verify(findChild(view, "firstRoute").visible)
        verify(findChild(view, "pageLayer").enabled)
    }

    function test_sheetAndDialogBlockWhatIsBelowAndTheirScrimDismisses() {
        const view = createNavigator()
        const nav = view.navigator
        const pages = findChild(view, "pageLayer")
        const sheets = findChild(view, "sheetLayer")

        const sheet = nav.openSheet(sheetComponent)
        compare(nav.sheetCount, 1)
        verify(!pages.enabled)
        compare(sheet.item.y, 400 - 120)

        const dialog = nav.openDialog(pageComponent)
        verify(!sheets.enabled)

        closedSpy.clear()
        closedSpy.target = dialog
        dialog.item.finish(true)
        compare(closedSpy.signalArguments[0][0], true)
        verify(sheets.enabled)

        // A tap on the scrim above the sheet dismisses it without a result.
        closedSpy.clear()
        closedSpy.target = sheet
        mouseClick(view, 300, 50)
        compare(closedSpy.count, 1)
        compare(closedSpy.signalArguments[0][0], undefined)
        compare(nav.sheetCount, 0)
        verify(pages.enabled)
    }

    // The top sheet takes every click in its area; a click beside it, even
    // on a control of the sheet beneath, is a click on the scrim.
    function test_onlyTheTopSheetTakesClicks() {
        const view = createNavigator()
        const nav = view.navigator
        const lower = nav.openSheet(controlsSheet).item
        settle(view)
        const upperButton = findChild(lower, "upperButton")
        const lowerRow = findChild(lower, "lowerRow")
        const lowerArea = findChild(lower, "lowerArea")
        const at = (control) => control.mapToItem(view, control.width / 2, control.height / 2)
        const top = nav.openSheet(shortSheet)
        settle(view)
        const panel = findChild(top.item, "sheetPanel")
        const panelTop = panel.mapToItem(view, 0, 0).y
        verify(at(lowerRow).y > panelTop && at(lowerArea).y > panelTop, "the short sheet covers the lower controls")
        verify(at(upperButton).y < panelTop, "the upper button shows above the short sheet")

        for (const control of [lowerRow, lowerArea]) {
            const point = at(control)
            mouseMove(view, point.x, point.y)
            mouseClick(view, point.x, point.y)
        }
        verify(!lowerRow.hovered)
        compare(lower.pressed, [])
        compare(nav.sheetCount, 2)

        const point = at(upperButton)
        mouseClick(view, point.x, point.y)
        compare(lower.pressed, [])
        compare(nav.sheetCount, 1)

        // On top again, the lower sheet takes its clicks.
        mouseClick(view, point.x, point.y)
        const row = at(lowerRow)
        mouseClick(view, row.x, row.y)
        compare(lower.pressed, ["upperButton", "lowerRow"])
    }

    // Two stacked sheets as a user sees them: the lower one shows above the
    // scrim, its controls in their disabled look, as the pages beneath are.
    function test_stackedSheetsScreenshots() {
        verify(TestSupport.artifactDir.length > 0)
        for (const size of [[960, 640], [1600, 1000]]) {
            const view = createNavigator()
            view.parent.width = size[0]
            view.parent.height = size[1]
            view.navigator.openSheet(controlsSheet)
            view.navigator.openSheet(shortSheet)
            for (const mode of [Theme.Light, Theme.Dark]) {
                Theme.mode = mode
                settle(view)
                const name = size[0] + "x" + size[1] + "-" + (mode === Theme.Dark ? "dark" : "light")
                grabImage(view).save(TestSupport.artifactDir + "/stacked-sheets-" + name + ".png")
            }
            view.parent.visible = false
        }
        Theme.mode = Theme.Light
    }

    function test_onlyTheTopDialogTakesClicks() {
        const view = createNavigator()
        const nav = view.navigator
        const lower = nav.openDialog(controlsDialog).item
        settle(view)
        const button = findChild(lower, "dialogButton")
        const point = button.mapToItem(view, button.width / 2, button.height / 2)
        // A route with no surface where the dialog beneath shows its button:
        // a click there is a click on the scrim.
        nav.openDialog(sheetComponent)
        settle(view)
        mouseClick(view, point.x, point.y)
        compare(lower.pressed, [])
        compare(nav.dialogCount, 1)
        mouseClick(view, point.x, point.y)
        compare(lower.pressed, ["dialogButton"])
    }

    // Escape closes the top dialog first, then the sheet below it, each as
    // its scrim would; with nothing open it is left to others.
    function test_escapeClosesTheTopSheetOrDialog() {
        const view = createNavigator()
        const nav = view.navigator
        const sheet = nav.openSheet(bottomSheetComponent)
        const dialog = nav.openDialog(dialogComponent)
        settle(view)
        keyClick(Qt.Key_Escape)
        compare(nav.dialogCount, 0)
        compare(nav.sheetCount, 1)
        // The focus went back to the sheet, so Escape reaches the navigator.
        keyClick(Qt.Key_Escape)
        compare(nav.sheetCount, 0)
        keyClick(Qt.Key_Escape)
        compare(nav.depth, 0)
    }

    function test_aBusySheetOrDialogIgnoresEscapeAndTheScrim_data() {
        return [
            { tag: "sheet", component: bottomSheetComponent, kind: "sheet" },
            { tag: "dialog", component: dialogComponent, kind: "dialog" }
        ]
    }

    function test_aBusySheetOrDialogIgnoresEscapeAndTheScrim(data) {
        const view = createNavigator()
        const nav = view.navigator
        const handle = data.kind === "sheet" ? nav.openSheet(data.component) : nav.openDialog(data.component)
        const count = () => data.kind === "sheet" ? nav.sheetCount : nav.dialogCount
        settle(view)
        handle.item.dismissible = false
        keyClick(Qt.Key_Escape)
        mouseClick(view, 300, 10)
        data.kind === "sheet" ? nav.dismissTopSheet() : nav.dismissTopDialog()
        compare(count(), 1)
        // Busy no more: the scrim dismisses it again.
        handle.item.dismissible = true
        mouseClick(view, 300, 10)
        compare(count(), 0)
    }

    function test_aBusySheetCannotBeDraggedAway() {
        const view = createNavigator()
        const handle = view.navigator.openSheet(bottomSheetComponent, { dismissible: false })
        settle(view)
        const grip = findChild(handle.item, "sheetHandle")
        mouseDrag(grip, grip.width / 2, 10, 0, 300)
        settle(view)
        compare(view.navigator.sheetCount, 1)
    }

    // Only the rows in view are made, and the list scrolls to its end.
    function test_aSheetHoldsAThirtyThousandRowList() {
        const view = createNavigator()
        const handle = view.navigator.openSheet(longListSheet)
        settle(view)
        const sheet = handle.item
        const panel = findChild(sheet, "sheetPanel")
        const list = findChild(sheet, "payees")
        compare(panel.height, 400 * 0.9)
        verify(findChild(sheet, "listHeader").visible)
        verify(list.height > 0)
        verify(list.height < panel.height)
        verify(sheet.made > 0)
        verify(sheet.made < 50, "rows made: " + sheet.made)
        list.positionViewAtEnd()
        settle(view)
        verify(sheet.made < 100, "rows made: " + sheet.made)
        compare(list.itemAtIndex(29999).title, "Payee 29999")
    }

    // A controller checks after an await whether its screen is still open.
    function test_theRouteCheckAfterAnAwait() {
        const view = createNavigator()
        const nav = view.navigator
        const probe = findChild(view, "firstRouteProbe")

        const handle = nav.push(pageComponent)
        probe.watch(findChild(handle.item, "deep"))
        probe.release()
        tryCompare(probe, "outcome", "open")

        probe.watch(findChild(handle.item, "deep"))
        nav.push(pageComponent)
        probe.release()
        tryCompare(probe, "outcome", "open", 5000, "a page above does not close it")

        probe.watch(findChild(handle.item, "deep"))
        nav.popToFirst()
        probe.release()
        tryCompare(probe, "outcome", "closed")

        // The first route: open while it stays, closed once swapped out.
        probe.watch(view.gate)
        nav.push(pageComponent)
        probe.release()
        tryCompare(probe, "outcome", "open")
        probe.watch(view.gate)
        view.gate.parent = null
        probe.release()
        tryCompare(probe, "outcome", "closed")
    }

    function test_aDatePickerStartsAtTheContextsToday() {
        const view = createNavigator()
        view.parent.now = new Date(2025, 5, 20, 9, 30)
        const handle = Controls.openDialog(view, datePicker)
        compare(handle.item.today.year, 2025)
        compare(handle.item.today.month, 6)
        compare(handle.item.today.day, 20)
        compare(handle.item.model.monthTitle, "June 2025")
    }

    function test_lockLayerBlocksEverythingBelow() {
        const view = createNavigator()
        const pages = findChild(view, "pageLayer")
        verify(!view.locked)
        const cover = Qt.createQmlObject("import QtQuick; Rectangle { anchors.fill: parent }", view.lockLayer)
        verify(view.locked)
        verify(!pages.enabled)
        cover.destroy()
        tryVerify(() => !view.locked)
        verify(pages.enabled)
    }
}
