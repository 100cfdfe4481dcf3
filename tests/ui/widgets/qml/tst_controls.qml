import QtQuick
import QtQuick.Controls
import QtTest
import Tallyn
import TallynTest

TestCase {
    id: testCase
    name: "Controls"
    when: windowShown
    width: 900
    height: 700

    Component {
        id: navigatorComponent
        AppNavigator {
            width: 900
            height: 700
        }
    }

    Component {
        id: sheetComponent
        BottomSheet {
            title: "Sheet"
            property alias tall: filler.height
            Rectangle { id: filler; width: parent.width; height: 200; color: "transparent" }
            AppButton { objectName: "choose"; text: "Choose"; onClicked: Navigator.close("chosen") }
        }
    }
    // A field at the top, a filler of the given height and a button at the end.
    Component {
        id: fieldSheetComponent
        BottomSheet {
            title: "Sheet"
            property real fill: 200
            AppTextField { objectName: "sheetField"; x: 24; width: parent.width - 48; label: "Payee" }
            Item { width: parent.width; height: fill }
            AppButton { objectName: "last"; x: 24; text: "Save" }
        }
    }
    // A sheet whose rows are a list, with a button below the last row.
    Component {
        id: listSheetComponent
        BottomSheet {
            title: "Rows"
            list: ListView {
                model: 300
                delegate: Rectangle {
                    required property int index
                    width: ListView.view.width
                    height: 40 + (index % 3) * 20
                    color: "transparent"
                }
                footer: AppButton { objectName: "last"; x: 24; text: "Add" }
            }
        }
    }
    Component {
        id: datePickerComponent
        DatePickerDialog {}
    }
    Component {
        id: rangePickerComponent
        DateRangePickerDialog {}
    }
    Component {
        id: timePickerComponent
        TimePickerDialog {}
    }

    Component { id: fieldComponent; AppTextField { width: 320; label: "Verification code" } }
    Component { id: areaComponent; TextAreaField { width: 320; label: "Note (optional)"; maxLength: 240 } }
    Component { id: passwordComponent; PasswordField { width: 320; label: "Password" } }
    Component { id: buttonComponent; AppButton { text: "Sign in" } }
    Component { id: switchRowComponent; SwitchRow { width: 400; objectName: "reminder-switch"; title: "Daily reminder" } }
    Component {
        id: segmentsComponent
        SegmentedButtons {
            objectName: "export-format"
            width: 300
            segments: [{ value: "pdf", label: "PDF" }, { value: "csv", label: "CSV" }]
            value: "pdf"
        }
    }
    Component {
        id: menuHostComponent
        Item {
            width: 900
            height: 700
            property alias menu: menu
            property alias chip: chip
            property var chosen: []
            property int cleared: 0
            FilterChip {
                id: chip
                objectName: "category-filter"
                x: 20
                y: 20
                text: "All categories"
                dropDown: true
                onClicked: menu.opened ? menu.close() : menu.openBelow(chip)
            }
            AppMenu {
                id: menu
                MenuEntry { objectName: "all"; text: "All categories"; icon: "grid_view_rounded"; onTriggered: cleared++ }
                AppDivider { width: parent.width }
                Repeater {
                    model: ["food", "rent"]
                    MenuEntry {
                        objectName: "category-filter-" + modelData
                        checkable: true
                        checked: chosen.indexOf(modelData) >= 0
                        text: modelData
                        onTriggered: chosen = checked ? chosen.filter(c => c !== modelData) : chosen.concat([modelData])
                    }
                }
            }
        }
    }

    SignalSpy { id: closedSpy; signalName: "closed" }
    SignalSpy { id: spy }

    function createNavigator() {
        const view = createTemporaryObject(navigatorComponent, testCase.Window.window.contentItem)
        verify(TestSupport.waitForLayout(view))
        return view
    }

    function place(component, properties) {
        const item = createTemporaryObject(component, testCase.Window.window.contentItem, properties || {})
        verify(item)
        verify(TestSupport.waitForLayout(item))
        return item
    }

    function settle() {
        TestSupport.advance(600)
    }

    Component { id: clipboardComponent; TextInput {} }

    // Puts the text on the clipboard, as copying it elsewhere would.
    function copyToClipboard(text) {
        const source = createTemporaryObject(clipboardComponent, testCase, { text: text })
        source.selectAll()
        source.copy()
    }

    function paste() {
        keyClick(Qt.Key_V, Qt.ControlModifier)
    }

    function test_fieldKeepsDigitsWithinItsLimit() {
        const field = place(fieldComponent, { digitsOnly: true, maxLength: 6 })
        field.input.forceActiveFocus()
        copyToClipboard("123-456")
        paste()
        compare(field.text, "123456")
        keyClick(Qt.Key_7)
        compare(field.text, "123456")
        compare(findChild(field, "fieldCounter").text, "6/6")
        field.text = ""
        keyClick(Qt.Key_A)
        keyClick(Qt.Key_4)
        compare(field.text, "4")
    }

    // What the program puts in stays whole, also over the limit; typing may
    // shorten it but never lengthen it.
    function test_fieldKeepsTextTheProgramSets() {
        const field = place(fieldComponent, { maxLength: 5 })
        field.text = "stored note"
        compare(field.text, "stored note")
        compare(findChild(field, "fieldCounter").text, "11/5")
        field.input.forceActiveFocus()
        field.input.cursorPosition = field.text.length
        keyClick(Qt.Key_X)
        compare(field.text, "stored note")
        keyClick(Qt.Key_Backspace)
        compare(field.text, "stored not")
        field.text = ""
        copyToClipboard("abcdefgh")
        paste()
        compare(field.text, "abcde")
    }

    function test_fieldLimitWithoutCounter() {
        const field = place(fieldComponent, { maxLength: 3, showCounter: false })
        verify(!findChild(field, "fieldCounter").visible)
        field.input.forceActiveFocus()
        keyClick(Qt.Key_A)
        keyClick(Qt.Key_B)
        keyClick(Qt.Key_C)
        keyClick(Qt.Key_D)
        compare(field.text, "abc")
    }

    function test_fieldShowsItsErrorInsteadOfItsHelper() {
        const field = place(fieldComponent, { helperText: "Six digits" })
        const message = findChild(field, "fieldMessage")
        compare(message.text, "Six digits")
        const plainHeight = field.height
        field.errorText = "Enter the 6-digit code"
        compare(message.text, "Enter the 6-digit code")
        compare(message.color, Theme.scheme.error)
        verify(field.hasError)
        field.errorText = ""
        field.helperText = ""
        verify(field.height < plainHeight)
    }

    function test_multiLineFieldHasALimit() {
        const area = place(areaComponent)
        area.input.forceActiveFocus()
        copyToClipboard("x".repeat(300))
        paste()
        compare(area.text.length, 240)
        compare(findChild(area, "fieldCounter").text, "240/240")
        keyClick(Qt.Key_Y)
        compare(area.text.length, 240)

        // A stored note over the limit is kept whole until the user
        // shortens it.
        area.text = "n".repeat(300)
        compare(area.text.length, 300)
        compare(findChild(area, "fieldCounter").text, "300/240")
        area.input.cursorPosition = 300
        keyClick(Qt.Key_Y)
        compare(area.text.length, 300)
        keyClick(Qt.Key_Backspace)
        compare(area.text.length, 299)

        const shortHeight = place(areaComponent).height
        area.text = "line\n".repeat(20)
        verify(area.height > shortHeight)
        area.text += "more"
        verify(area.height <= shortHeight * 3)
    }

    function test_passwordFieldFlipsVisibility() {
        const field = place(passwordComponent)
        compare(field.echoMode, TextInput.Password)
        field.text = "secret"
        compare(field.input.displayText, "\u2022".repeat(6))
        const eye = findChild(field, "passwordVisibility")
        compare(eye.tooltip, "Show password")
        mouseClick(eye)
        compare(field.echoMode, TextInput.Normal)
        compare(eye.tooltip, "Hide password")
    }

    function test_busyButtonIgnoresPressesAndShowsTheRing() {
        const button = place(buttonComponent)
        spy.clear()
        spy.signalName = "clicked"
        spy.target = button
        const width = button.width
        button.busy = true
        verify(findChild(button, "buttonSpinner").visible)
        mouseClick(button)
        compare(spy.count, 0)
        compare(button.width, width)
        button.busy = false
        mouseClick(button)
        compare(spy.count, 1)
        button.enabled = false
        mouseClick(button)
        compare(spy.count, 1)
    }

    function test_switchRowAsksAndShowsWhatItIsGiven() {
        const row = place(switchRowComponent)
        spy.clear()
        spy.signalName = "toggled"
        spy.target = row
        mouseClick(row)
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0], true)
        verify(!row.checked)
        row.checked = true
        mouseClick(row)
        compare(spy.signalArguments[1][0], false)
    }

    function test_segmentsAreNamedAfterTheControl() {
        const segments = place(segmentsComponent)
        spy.clear()
        spy.signalName = "activated"
        spy.target = segments
        const csv = findChild(segments, "export-format-csv")
        verify(csv)
        mouseClick(csv)
        compare(spy.signalArguments[0][0], "csv")
        compare(segments.value, "pdf")
    }

    function test_menuStaysOpenWhileTogglingChecks() {
        const host = place(menuHostComponent)
        mouseClick(host.chip)
        TestSupport.advance(300)
        verify(host.menu.opened)
        const food = findChild(host.menu.contentItem, "category-filter-food")
        verify(food)
        mouseClick(food)
        verify(host.menu.opened)
        mouseClick(findChild(host.menu.contentItem, "category-filter-rent"))
        compare(host.chosen, ["food", "rent"])
        mouseClick(food)
        compare(host.chosen, ["rent"])
        verify(host.menu.opened)
        // The chip that opened it closes it.
        mouseClick(host.chip)
        TestSupport.advance(300)
        verify(!host.menu.opened)
        mouseClick(host.chip)
        TestSupport.advance(300)
        mouseClick(findChild(host.menu.contentItem, "all"))
        TestSupport.advance(300)
        compare(host.cleared, 1)
        verify(!host.menu.opened)
    }

    Component {
        id: sheetButtonComponent
        IconButton {
            x: 400
            y: 600
            icon: "add_rounded"
            tooltip: "Add"
            onClicked: Controls.openSheet(parent, sheetComponent)
        }
    }

    // The button stays hovered under the sheet it opened until the pointer
    // moves; its tooltip must not stay over the sheet meanwhile.
    function test_aPressClosesTheTooltipUntilThePointerLeaves() {
        const view = createNavigator()
        const button = createTemporaryObject(sheetButtonComponent, view)
        mouseMove(button)
        const tip = findChild(button, "toolTip")
        verify(tip !== null)
        tryCompare(tip, "visible", true)
        compare(tip.text, "Add")

        mouseClick(button)
        settle()
        verify(!tip.visible)
        wait(tip.delay + 200)
        verify(!tip.visible)

        keyClick(Qt.Key_Escape)
        settle()
        wait(tip.delay + 200)
        verify(!tip.visible)
        mouseMove(view, 20, 20)
        mouseMove(button)
        tryCompare(tip, "visible", true)
    }

    function test_sheetDismissedByScrimOrEscapeHasNoResult() {
        const view = createNavigator()
        let handle = Controls.openSheet(view, sheetComponent)
        verify(handle)
        settle()
        closedSpy.clear()
        closedSpy.target = handle
        mouseClick(view, 450, 40)
        compare(closedSpy.count, 1)
        compare(closedSpy.signalArguments[0][0], undefined)

        handle = Controls.openSheet(view, sheetComponent)
        settle()
        closedSpy.clear()
        closedSpy.target = handle
        keyClick(Qt.Key_Escape)
        compare(closedSpy.signalArguments[0][0], undefined)
    }

    function test_sheetClosesWithItsResultAndPressesStayOnIt() {
        const view = createNavigator()
        const handle = Controls.openSheet(view, sheetComponent)
        settle()
        closedSpy.clear()
        closedSpy.target = handle
        const panel = findChild(handle.item, "sheetPanel")
        compare(panel.y + panel.height, 700)
        mouseClick(panel, 20, panel.height / 2)
        compare(closedSpy.count, 0)
        mouseClick(findChild(handle.item, "choose"))
        compare(closedSpy.signalArguments[0][0], "chosen")
    }

    function test_sheetDraggedDownFarEnoughDismisses() {
        const view = createNavigator()
        const handle = Controls.openSheet(view, sheetComponent)
        settle()
        closedSpy.clear()
        closedSpy.target = handle
        const grip = findChild(handle.item, "sheetHandle")
        const panel = findChild(handle.item, "sheetPanel")
        // A short drag springs back.
        mouseDrag(grip, grip.width / 2, 10, 0, 40, Qt.LeftButton, Qt.NoModifier, 400)
        settle()
        compare(closedSpy.count, 0)
        compare(panel.y + panel.height, 700)
        // Past half the sheet's height it goes.
        mousePress(grip, grip.width / 2, 10)
        for (let step = 1; step <= 10; ++step) {
            mouseMove(grip, grip.width / 2, 10 + step * panel.height * 0.07, 50)
        }
        mouseRelease(grip, grip.width / 2, 10 + panel.height * 0.7)
        compare(closedSpy.count, 1)
        compare(closedSpy.signalArguments[0][0], undefined)
    }

    function test_tallSheetScrollsInside() {
        const view = createNavigator()
        const handle = Controls.openSheet(view, sheetComponent)
        handle.item.tall = 2000
        settle()
        verify(TestSupport.waitForLayout(view))
        const panel = findChild(handle.item, "sheetPanel")
        const content = findChild(handle.item, "sheetContent")
        compare(panel.height, 700 * 0.9)
        verify(content.interactive)
        content.contentY = content.contentHeight - content.height
        verify(TestSupport.waitForLayout(view))
        verify(findChild(handle.item, "choose").mapToItem(panel, 0, 0).y < panel.height)
    }

    function scrollBarShows(bar) {
        return bar.visible && bar.contentItem.opacity > 0 && bar.height > 0
    }

    // Whether the item lies whole inside the view's visible area and the window.
    function wholeIn(item, view) {
        const top = item.mapToItem(view, 0, 0).y
        const bottom = item.mapToItem(testCase.Window.window.contentItem, 0, item.height).y
        return top >= 0 && top + item.height <= view.height && bottom <= testCase.Window.window.height
    }

    function test_aSheetTallerThanItsRoomShowsAScrollBar_data() {
        return [{ tag: "fits", fill: 200, shown: false }, { tag: "taller", fill: 2000, shown: true }]
    }

    function test_aSheetTallerThanItsRoomShowsAScrollBar(data) {
        const view = createNavigator()
        const handle = Controls.openSheet(view, fieldSheetComponent, { fill: data.fill })
        settle()
        verify(TestSupport.waitForLayout(view))
        const content = findChild(handle.item, "sheetContent")
        const bar = findChild(handle.item, "sheetScrollBar")
        compare(content.contentHeight > content.height, data.shown)
        compare(scrollBarShows(bar), data.shown)
        if (data.shown) {
            // Along the sheet's right edge, beside the content's margin.
            verify(bar.mapToItem(content, 0, 0).x >= content.width - 24)
            compare(bar.height, content.height)
        }
    }

    // Home, End, Page Up and Page Down scroll the sheet, while a focused
    // field keeps Home and End for its cursor.
    function test_keysScrollATallSheet() {
        const view = createNavigator()
        const handle = Controls.openSheet(view, fieldSheetComponent, { fill: 2000 })
        settle()
        verify(TestSupport.waitForLayout(view))
        const content = findChild(handle.item, "sheetContent")
        const end = content.contentHeight - content.height
        verify(!wholeIn(findChild(handle.item, "last"), content))
        keyClick(Qt.Key_End)
        verify(TestSupport.waitForLayout(view))
        compare(content.contentY, end)
        verify(wholeIn(findChild(handle.item, "last"), content))
        keyClick(Qt.Key_Home)
        compare(content.contentY, 0)
        keyClick(Qt.Key_PageDown)
        compare(content.contentY, content.height * 0.9)
        keyClick(Qt.Key_PageDown)
        compare(content.contentY, content.height * 1.8)
        keyClick(Qt.Key_PageUp)
        compare(content.contentY, content.height * 0.9)

        const field = findChild(findChild(handle.item, "sheetField"), "fieldInput")
        content.contentY = 0
        field.forceActiveFocus()
        field.text = "Corner Cafe"
        field.cursorPosition = 0
        keyClick(Qt.Key_End)
        compare(field.cursorPosition, 11)
        compare(content.contentY, 0)
        // Escape still closes the sheet.
        closedSpy.clear()
        closedSpy.target = handle
        keyClick(Qt.Key_Escape)
        compare(closedSpy.count, 1)
    }

    // A sheet of list rows: the bar shows along the list, and End reaches
    // what stands below the last row.
    function test_keysReachTheEndOfAListSheet() {
        const view = createNavigator()
        const handle = Controls.openSheet(view, listSheetComponent)
        settle()
        verify(TestSupport.waitForLayout(view))
        const list = handle.item.list
        verify(list.ScrollBar.vertical)
        verify(scrollBarShows(list.ScrollBar.vertical))
        verify(!scrollBarShows(findChild(handle.item, "sheetScrollBar")))
        keyClick(Qt.Key_End)
        verify(TestSupport.waitForLayout(view))
        verify(list.footerItem)
        verify(wholeIn(list.footerItem, list))
        keyClick(Qt.Key_Home)
        verify(TestSupport.waitForLayout(view))
        compare(list.contentY, list.originY)
        keyClick(Qt.Key_PageDown)
        verify(TestSupport.waitForLayout(view))
        verify(list.contentY > list.originY + list.height * 0.8)
    }

    // A focused filled button stands inside two rings: one in its content
    // colour against the button, one in its own colour against the page.
    // The other styles wear one ring in their content colour: outside a
    // tonal or outlined button, just inside a text button's edge.
    function test_aFocusedButtonWearsARing() {
        const button = place(buttonComponent)
        verify(!findChild(button, "focusMark") || !findChild(button, "focusMark").visible)
        button.forceActiveFocus()
        verify(TestSupport.waitForLayout(button))
        const mark = findChild(button, "focusMark")
        verify(mark)
        verify(mark.visible)
        compare(mark.color, button.colors.focusInner)
        compare(mark.border.color, button.colors.focusOuter)
        verify(mark.width > button.width && mark.height > button.height)
        button.focus = false
        verify(TestSupport.waitForLayout(button))
        verify(!findChild(button, "focusMark") || !findChild(button, "focusMark").visible)

        for (const style of ["tonal", "outlined", "text"]) {
            const other = place(buttonComponent, { style: style })
            other.forceActiveFocus()
            verify(TestSupport.waitForLayout(other))
            const ring = findChild(other, "focusMark")
            verify(ring && ring.visible, style)
            compare(ring.border.color, other.colors.content)
            compare(ring.color.a, 0)
            if (style === "text")
                compare(ring.width, other.width)
            else
                verify(ring.width > other.width && ring.height > other.height, style)
        }
        const disabled = place(buttonComponent, { style: "outlined", enabled: false })
        disabled.forceActiveFocus()
        verify(TestSupport.waitForLayout(disabled))
        verify(!findChild(disabled, "focusMark"))
    }

    function test_datePickerOpensOnADayBeforeItsFirst() {
        const view = createNavigator()
        const handle = Controls.openDialog(view, datePickerComponent, {
            initialDay: Controls.day(2012, 5, 20), firstDay: Controls.day(2015, 1, 1),
            lastDay: Controls.day(2025, 3, 7), today: Controls.day(2025, 3, 7)
        })
        verify(handle)
        verify(TestSupport.waitForLayout(view))
        compare(findChild(handle.item, "monthTitle").text, "January 2015")
        const confirm = findChild(handle.item, "pickerConfirm")
        verify(!confirm.enabled)
        mouseClick(findChild(handle.item, "day-12"))
        verify(confirm.enabled)
        closedSpy.clear()
        closedSpy.target = handle
        mouseClick(confirm)
        const picked = closedSpy.signalArguments[0][0]
        compare(picked.iso, "2015-01-12")
    }

    function test_rangePickerKeepsToItsBounds() {
        const view = createNavigator()
        const handle = Controls.openDialog(view, rangePickerComponent, {
            initialRange: Controls.dayRange(Controls.day(2025, 3, 1), Controls.day(2025, 3, 7)),
            firstDay: Controls.day(2015, 1, 1), lastDay: Controls.day(2025, 3, 7), today: Controls.day(2025, 3, 7)
        })
        verify(TestSupport.waitForLayout(view))
        verify(!findChild(handle.item, "nextMonth").enabled)
        closedSpy.clear()
        closedSpy.target = handle
        mouseClick(findChild(handle.item, "day-8"))
        compare(findChild(handle.item, "pickerHeadline").text, "1 – 7 Mar 2025")
        mouseClick(findChild(handle.item, "day-2"))
        mouseClick(findChild(handle.item, "day-4"))
        mouseClick(findChild(handle.item, "pickerConfirm"))
        const range = closedSpy.signalArguments[0][0]
        compare(range.start.iso, "2025-03-02")
        compare(range.end.iso, "2025-03-04")
    }

    function test_timePickerStepsAndCancels() {
        const view = createNavigator()
        let handle = Controls.openDialog(view, timePickerComponent, { hour: 21, minute: 0 })
        verify(TestSupport.waitForLayout(view))
        compare(findChild(handle.item, "hourText").text, "9")
        mouseClick(findChild(handle.item, "minuteDown"))
        mouseClick(findChild(findChild(handle.item, "timePeriod"), "timePeriod-false"))
        closedSpy.clear()
        closedSpy.target = handle
        mouseClick(findChild(handle.item, "pickerConfirm"))
        compare(closedSpy.signalArguments[0][0].hour, 9)
        compare(closedSpy.signalArguments[0][0].minute, 59)

        handle = Controls.openDialog(view, timePickerComponent, { hour: 7, minute: 30, use24Hour: true })
        verify(TestSupport.waitForLayout(view))
        verify(!findChild(handle.item, "timePeriod").visible)
        closedSpy.clear()
        closedSpy.target = handle
        mouseClick(findChild(handle.item, "pickerCancel"))
        compare(closedSpy.signalArguments[0][0], undefined)
    }
}
