import QtQuick
import QtTest
import Tallyn
import TallynTest

TestCase {
    id: testCase
    name: "TransactionForm"
    when: windowShown
    width: 1600
    height: 1000

    Component {
        id: shellComponent
        ContextRig {
            readonly property alias shell: navigatorView
            readonly property alias toasts: toastView
            AppNavigator {
                id: navigatorView
                anchors.fill: parent
                Rectangle {
                    objectName: "screen"
                    anchors.fill: parent
                    color: Theme.pageBackground
                }
            }
            ToastView {
                id: toastView
                parent: navigatorView.toastLayer
                anchors.fill: parent
            }
        }
    }

    SignalSpy { id: closedSpy; signalName: "closed" }

    function createShell(width, height) {
        Theme.mode = Theme.Light
        const rig = createTemporaryObject(shellComponent, testCase.Window.window.contentItem,
                                          { width: width, height: height })
        verify(rig)
        rig.toasts.controller = Toasts.hostOf(rig)
        FormSamples.seed(rig.appContext, ReceiptSamples.receipt())
        settle(rig)
        return rig
    }

    function settle(item) {
        TestSupport.advance(1000)
        verify(TestSupport.waitForLayout(item))
    }

    function openForm(rig, options) {
        const handle = TransactionForms.showTransactionSheet(findChild(rig, "screen"), options)
        verify(handle)
        closedSpy.clear()
        closedSpy.target = handle
        settle(rig)
        wait(0)
        return handle.item
    }

    // The route shown on top of a layer ("sheetLayer", "dialogLayer"): the
    // last visible container after the scrim. Closed routes linger hidden
    // until they are deleted.
    function topOf(rig, layerName) {
        const layer = findChild(rig, layerName)
        for (let i = layer.children.length - 1; i > 0; --i) {
            const container = layer.children[i]
            if (container.visible && container.children.length > 0)
                return container.children[0]
        }
        return null
    }
    function topSheet(rig) { return topOf(rig, "sheetLayer") }
    function topDialog(rig) { return topOf(rig, "dialogLayer") }

    function field(sheet, name) {
        return findChild(findChild(sheet, name), "fieldInput")
    }

    // Scrolls the sheet so that the item is in view.
    function reveal(sheet, item) {
        const flick = sheet.flickable
        const y = item.mapToItem(flick.contentItem, 0, 0).y
        flick.contentY = Math.max(0, Math.min(y - 24, flick.contentHeight - flick.height))
        verify(TestSupport.waitForLayout(sheet))
    }

    function click(sheet, name) {
        const item = findChild(sheet, name)
        verify(item, name)
        verify(item.visible, name + " is shown")
        reveal(sheet, item)
        mouseClick(item)
        settle(sheet)
    }

    function type(text) {
        for (const c of text)
            keyClick(c)
    }

    function test_aNewExpenseWithRealClicks() {
        const rig = createShell(1600, 1000)
        const sheet = openForm(rig, {})
        compare(findChild(sheet, "sheetTitle").text, "New transaction")
        const amount = field(sheet, "transaction-amount")
        verify(amount.activeFocus)
        compare(findChild(findChild(sheet, "transaction-amount"), "fieldLabel").text, "Amount (INR)")

        type("250")
        click(sheet, "calc-+")
        verify(amount.activeFocus)
        compare(findChild(findChild(sheet, "transaction-amount"), "fieldMessage").text, "Tip: type a sum like 250+120")
        verify(!findChild(sheet, "calc-equals").visible)
        type("120")
        compare(amount.text, "250+120")
        compare(findChild(findChild(sheet, "transaction-amount"), "fieldMessage").text, "= \u20B9370.00")
        click(sheet, "calc-equals")
        compare(amount.text, "370.00")
        verify(!findChild(sheet, "calc-equals").visible)

        // The chips of the payees used most.
        verify(findChild(sheet, "frequent-FreshMart").visible)
        verify(findChild(sheet, "frequent-Corner Cafe").visible)

        click(sheet, "transaction-payee")
        type("FreshMart")
        verify(findChild(sheet, "category-learned").visible)
        compare(findChild(sheet, "transaction-category").value, "groceries")

        click(sheet, "date-yesterday")
        verify(findChild(sheet, "date-yesterday").selected)
        verify(!findChild(sheet, "date-today").selected)
        compare(findChild(findChild(sheet, "transaction-date"), "buttonLabel").text, "Mar 6, 2025")

        click(sheet, "transaction-save")
        compare(closedSpy.count, 1)
        compare(closedSpy.signalArguments[0][0], true)
        const saved = FormSamples.live(rig.appContext, FormSamples.newest(rig.appContext))
        compare(saved.payee, "FreshMart")
        compare(saved.amount, 37000)
        compare(saved.category, "groceries")
        compare(saved.occurred.getDate(), 6)
    }

    function test_enterSavesAndErrorsShowOnlyThen() {
        const rig = createShell(1600, 1000)
        const sheet = openForm(rig, {})
        const amountField = findChild(sheet, "transaction-amount")
        type("12.345")
        compare(amountField.errorText, "")
        keyClick(Qt.Key_Return)
        compare(amountField.errorText, "Enter a positive amount with up to 2 decimals")
        compare(findChild(sheet, "transaction-payee").errorText, "Enter a name for this transaction")
        compare(closedSpy.count, 0)

        // Tab runs in reading order: the amount, "Split bill", the payee.
        keyClick(Qt.Key_Backspace)
        keyClick(Qt.Key_Tab)
        verify(findChild(sheet, "split-bill").activeFocus)
        keyClick(Qt.Key_Tab)
        verify(field(sheet, "transaction-payee").activeFocus)
        type("Corner Cafe")
        keyClick(Qt.Key_Return)
        compare(closedSpy.count, 1)
        compare(FormSamples.live(rig.appContext, FormSamples.newest(rig.appContext)).amount, 1234)
    }

    // The note takes text in any script but never a tab: Tab, Ctrl+Tab and
    // their Shift forms leave it as they leave a one-line field, and the
    // focus lands on a control in view. Shift+Tab from the amount goes round
    // to "Add transaction", which the sheet scrolls to.
    function test_tabLeavesTheNote_data() {
        return [{ tag: "960x640", width: 960, height: 592 }, { tag: "1600x1000", width: 1600, height: 952 }]
    }

    function test_tabLeavesTheNote(data) {
        const rig = createShell(data.width, data.height)
        const sheet = openForm(rig, {})
        const save = findChild(sheet, "transaction-save")
        const note = field(sheet, "transaction-note")
        keyClick(Qt.Key_Backtab)
        verify(save.activeFocus, "Shift+Tab from the amount reaches the main button")
        verify(wholeInView(rig, sheet, save), "the main button is scrolled into view")

        const steps = [
            { key: Qt.Key_Tab, modifiers: Qt.NoModifier, reaches: save },
            { key: Qt.Key_Tab, modifiers: Qt.ControlModifier, reaches: save },
            { key: Qt.Key_Backtab, modifiers: Qt.ShiftModifier, reaches: findChild(sheet, "receipt-attach") },
            { key: Qt.Key_Backtab, modifiers: Qt.ShiftModifier | Qt.ControlModifier,
              reaches: findChild(sheet, "receipt-attach") }
        ]
        const written = "Dinner \u0928\u092E\u0938\u094D\u0924\u0947 \u0645\u0637\u0639\u0645 \uD83C\uDF55\uD83D\uDC4D\uD83C\uDFFD"
        for (const step of steps) {
            note.forceActiveFocus()
            note.text = ""
            TestSupport.typeText(sheet, written)
            compare(note.text, written)
            keyClick(step.key, step.modifiers)
            verify(step.reaches.activeFocus, step.reaches.objectName + " has the focus")
            verify(!note.activeFocus)
            compare(note.text, written)
            verify(wholeInView(rig, sheet, step.reaches), step.reaches.objectName + " is in view")
        }
        compare(sheet.controller.noteText, written)
    }

    // Neither the line under the amount, which comes and goes while typing,
    // nor the errors that Save shows move a field under the pointer. With the
    // sheet scrolled to its end, as at the smallest window, "Add transaction"
    // stays in view all the while.
    function test_fieldsStayPutAndSaveStaysInView_data() {
        return [{ tag: "960x640", width: 960, height: 640 }, { tag: "1600x1000", width: 1600, height: 1000 }]
    }

    function test_fieldsStayPutAndSaveStaysInView(data) {
        const rig = createShell(data.width, data.height)
        const sheet = openForm(rig, {})
        const names = ["transaction-type", "transaction-amount", "transaction-payee", "transaction-note",
                       "transaction-save"]
        const places = () => names.map(name => findChild(sheet, name).mapToItem(rig, 0, 0).y)
        sheet.flickable.contentY = Math.max(0, sheet.flickable.contentHeight - sheet.flickable.height)
        settle(rig)
        verify(field(sheet, "transaction-amount").activeFocus)
        const before = places()
        const save = findChild(sheet, "transaction-save")
        const inView = () => {
            const box = save.mapToItem(sheet.flickable, 0, 0)
            const bottom = save.mapToItem(rig, 0, save.height).y
            return box.y >= 0 && box.y + save.height <= sheet.flickable.height && bottom <= rig.height
        }
        verify(inView(), "the main button is in view")

        type("250+")
        settle(rig)
        compare(findChild(findChild(sheet, "transaction-amount"), "fieldMessage").text, "Tip: type a sum like 250+120")
        compare(places(), before)
        keyClick(Qt.Key_Return)
        settle(rig)
        compare(findChild(sheet, "transaction-payee").errorText, "Enter a name for this transaction")
        verify(findChild(sheet, "transaction-amount").errorText !== "")
        compare(closedSpy.count, 0)
        compare(places(), before)
        verify(inView(), "the main button is in view with the errors")
    }

    // Whether the item lies whole in the sheet's visible content and in the
    // window.
    function wholeInView(rig, sheet, item) {
        const top = item.mapToItem(sheet.flickable, 0, 0).y
        const bottom = item.mapToItem(rig, 0, item.height).y
        return top >= 0 && top + item.height <= sheet.flickable.height && bottom <= rig.height
    }

    // A form taller than its sheet says so with a scroll bar, and a key
    // scrolls it to its end, where its last control is whole in the window.
    // The rig is the navigator: the window less the 48-pixel title bar.
    // The new form keeps the focus in its amount field, which uses End
    // itself: Page Down scrolls it.
    function test_aFormTallerThanItsSheetSaysSo_data() {
        const newForm = { options: {}, last: "transaction-save", key: Qt.Key_PageDown }
        const edit = { options: { existing: "cafe-2" }, last: "transaction-delete", key: Qt.Key_End }
        return [
            Object.assign({ tag: "new 960x640", width: 960, height: 592, taller: true }, newForm),
            Object.assign({ tag: "new 1240x820", width: 1240, height: 772, taller: true }, newForm),
            Object.assign({ tag: "new 1600x1000", width: 1600, height: 952, taller: false }, newForm),
            Object.assign({ tag: "edit 960x640", width: 960, height: 592, taller: true }, edit),
            Object.assign({ tag: "edit 1240x820", width: 1240, height: 772, taller: true }, edit),
            Object.assign({ tag: "edit 1600x1000", width: 1600, height: 952, taller: false }, edit)
        ]
    }

    function test_aFormTallerThanItsSheetSaysSo(data) {
        const rig = createShell(data.width, data.height)
        const sheet = openForm(rig, data.options)
        const flick = sheet.flickable
        const bar = findChild(sheet, "sheetScrollBar")
        const last = findChild(sheet, data.last)
        compare(flick.contentHeight > flick.height, data.taller)
        compare(bar.visible && bar.contentItem.opacity > 0, data.taller)
        compare(wholeInView(rig, sheet, last), !data.taller)
        keyClick(data.key)
        settle(rig)
        compare(flick.contentY, Math.max(0, flick.contentHeight - flick.height))
        verify(wholeInView(rig, sheet, last), "the last control is whole in the window")
    }

    function test_aSelectionSurvivesAnOperatorButton() {
        const rig = createShell(1600, 1000)
        const sheet = openForm(rig, {})
        const amount = field(sheet, "transaction-amount")
        type("1000")
        amount.select(2, 4)
        click(sheet, "calc-\u00D7")
        compare(amount.text, "10\u00D7")
        compare(amount.cursorPosition, 3)
        verify(amount.activeFocus)
        amount.cursorPosition = 1
        click(sheet, "calc-\u00F7")
        compare(amount.text, "1\u00F70\u00D7")
        click(sheet, "calc--")
        compare(amount.text, "1\u00F7-0\u00D7")
    }

    function test_aFrequentChipFillsAnEmptyAmountOnly() {
        const rig = createShell(1600, 1000)
        const sheet = openForm(rig, {})
        click(sheet, "frequent-Corner Cafe")
        compare(field(sheet, "transaction-payee").text, "Corner Cafe")
        compare(field(sheet, "transaction-amount").text, "380.00")
        compare(findChild(sheet, "transaction-category").value, "food")
        verify(!findChild(sheet, "category-learned").visible)

        field(sheet, "transaction-amount").text = "99"
        click(sheet, "frequent-FreshMart")
        compare(field(sheet, "transaction-amount").text, "99")
        compare(findChild(sheet, "transaction-category").value, "groceries")
    }

    function test_splitBillBoundsAndNote() {
        const rig = createShell(1600, 1000)
        const sheet = openForm(rig, {})
        type("100")
        field(sheet, "transaction-note").text = "Dinner"
        click(sheet, "split-bill")
        compare(field(topDialog(rig), "split-total").text, "100.00")
        compare(findChild(findChild(topDialog(rig), "split-total"), "fieldLabel").text, "Whole bill (INR)")
        const less = findChild(topDialog(rig), "split-less")
        const more = findChild(topDialog(rig), "split-more")
        const people = findChild(topDialog(rig), "split-people")
        verify(!less.enabled)
        compare(people.text, "2")
        for (let i = 0; i < 60; ++i)
            mouseClick(more)
        compare(people.text, "50")
        verify(!more.enabled)
        for (let i = 0; i < 47; ++i)
            mouseClick(less)
        compare(people.text, "3")
        compare(findChild(topDialog(rig), "split-share").text, "Your share: \u20B933.34")
        mouseClick(findChild(topDialog(rig), "split-apply"))
        settle(rig)
        compare(field(sheet, "transaction-amount").text, "33.34")
        compare(field(sheet, "transaction-note").text, "Split 3 ways \u00B7 bill \u20B9100.00\nDinner")

        // An unreadable bill offers no share.
        click(sheet, "split-bill")
        field(topDialog(rig), "split-total").text = "abc"
        compare(findChild(topDialog(rig), "split-share").text, "Enter the whole bill")
        verify(!findChild(topDialog(rig), "split-apply").enabled)
        mouseClick(findChild(topDialog(rig), "split-cancel"))
        settle(rig)
        compare(field(sheet, "transaction-amount").text, "33.34")

        // Only expenses are split.
        click(sheet, "transaction-type-refund")
        verify(!findChild(sheet, "split-bill").visible)
        click(sheet, "transaction-type-expense")
        verify(findChild(sheet, "split-bill").visible)
    }

    function test_aCategoryChosenInTheMenuIsPinned() {
        const rig = createShell(1600, 1000)
        const sheet = openForm(rig, {})
        const category = findChild(sheet, "transaction-category")
        reveal(sheet, category)
        mouseClick(category)
        verify(category.open)
        const entry = findChild(category.menu.contentItem, "transaction-category-travel")
        verify(entry)
        // Laid out as it opens, the chosen category in view.
        const food = findChild(category.menu.contentItem, "transaction-category-food")
        verify(food.current)
        const list = category.menu.contentItem
        verify(entry.y > food.y)
        verify(food.y >= list.contentY && food.y + food.height <= list.contentY + list.height)
        list.contentY = Math.min(entry.y, list.contentHeight - list.height)
        settle(rig)
        mouseClick(entry)
        settle(rig)
        compare(category.value, "travel")
        // The payee memory no longer changes it.
        click(sheet, "transaction-payee")
        type("FreshMart")
        compare(category.value, "travel")
        verify(!findChild(sheet, "category-learned").visible)
    }

    function test_aStoredNoteOverTheLimitStaysWhole() {
        const rig = createShell(1600, 1000)
        const before = FormSamples.live(rig.appContext, "long-note").note
        verify(before.length > 240)
        const sheet = openForm(rig, { existing: "long-note" })
        const note = field(sheet, "transaction-note")
        compare(note.text, before)
        const counter = findChild(findChild(sheet, "transaction-note"), "fieldCounter")
        verify(counter.visible)
        compare(counter.text, before.length + "/240")

        // A split lengthens it further; it still stays whole.
        click(sheet, "split-bill")
        mouseClick(findChild(topDialog(rig), "split-apply"))
        settle(rig)
        compare(note.text, "Split 2 ways \u00B7 bill \u20B92,500.00\n" + before)
        click(sheet, "transaction-save")
        compare(closedSpy.count, 1)
        compare(FormSamples.live(rig.appContext, "long-note").note, "Split 2 ways \u00B7 bill \u20B92,500.00\n" + before)
        compare(FormSamples.live(rig.appContext, "long-note").amount, 125000)
    }

    function test_investmentHintFollowsTheType() {
        const rig = createShell(1600, 1000)
        const sheet = openForm(rig, { initialType: "expense", initialCategoryId: "investments" })
        const hint = findChild(sheet, "saving-hint")
        verify(hint.visible)
        verify(findChild(hint, "savingHintText").text.startsWith("Counted as invested, not spent"))
        click(sheet, "transaction-payee")
        type("FreshMart")
        compare(findChild(sheet, "transaction-category").value, "investments")
        mouseClick(findChild(sheet, "transaction-type-income"))
        compare(findChild(findChild(sheet, "transaction-payee"), "fieldLabel").text, "Payer or source")
        verify(findChild(hint, "savingHintText").text.startsWith("Money coming back from savings"))
        verify(!findChild(sheet, "split-bill").visible)
    }

    function test_anEditShowsItsReceipt() {
        const rig = createShell(1600, 1000)
        const sheet = openForm(rig, { existing: "cafe-2" })
        compare(findChild(sheet, "sheetTitle").text, "Edit transaction")
        verify(!field(sheet, "transaction-amount").activeFocus)
        verify(findChild(sheet, "receipt-thumb").visible)
        verify(findChild(sheet, "receiptThumbnail").decoded)
        verify(!findChild(sheet, "receipt-attach").visible)
        verify(!findChild(sheet, "frequent-payees").visible)
        click(sheet, "receipt-remove")
        verify(findChild(sheet, "receipt-attach").visible)
        // Nothing leaves the disk before Save.
        verify(rig.appContext.receipts.has("cafe-2"))
        click(sheet, "transaction-save")
        verify(!rig.appContext.receipts.has("cafe-2"))
    }

    function test_deleteAndUndo() {
        const rig = createShell(1600, 1000)
        const count = FormSamples.count(rig.appContext)
        const sheet = openForm(rig, { existing: "cafe-1" })
        click(sheet, "transaction-delete")
        compare(findChild(topDialog(rig), "deleteQuestion").text, "\"\u2068Corner Cafe\u2069\" will be removed. You can undo this briefly.")
        mouseClick(findChild(topDialog(rig), "delete-cancel"))
        settle(rig)
        compare(FormSamples.count(rig.appContext), count)
        compare(closedSpy.count, 0)

        click(sheet, "transaction-delete")
        mouseClick(findChild(topDialog(rig), "delete-confirm"))
        settle(rig)
        compare(closedSpy.count, 1)
        compare(closedSpy.signalArguments[0][0], true)
        compare(FormSamples.count(rig.appContext), count - 1)
        compare(findChild(rig.toasts, "toastMessage").text, "Deleted \"\u2068Corner Cafe\u2069\"")
        mouseClick(findChild(rig.toasts, "toastAction"))
        compare(FormSamples.count(rig.appContext), count)
        compare(FormSamples.live(rig.appContext, "cafe-1").payee, "Corner Cafe")
    }

    // Deleting by identifier over the store of the run context around the
    // item: the toast offers "Undo"; a transaction deleted already, and an
    // item outside any run context, delete nothing.
    function test_deleteWithUndoByIdentifier() {
        const rig = createShell(1600, 1000)
        const count = FormSamples.count(rig.appContext)
        verify(!TransactionForms.deleteTransactionWithUndo(testCase, "cafe-1"))
        compare(FormSamples.count(rig.appContext), count)

        verify(TransactionForms.deleteTransactionWithUndo(findChild(rig, "screen"), "cafe-1"))
        settle(rig)
        compare(FormSamples.count(rig.appContext), count - 1)
        compare(findChild(rig.toasts, "toastMessage").text, "Deleted \"\u2068Corner Cafe\u2069\"")
        verify(!TransactionForms.deleteTransactionWithUndo(findChild(rig, "screen"), "cafe-1"))
        compare(FormSamples.count(rig.appContext), count - 1)
        mouseClick(findChild(rig.toasts, "toastAction"))
        compare(FormSamples.count(rig.appContext), count)
        compare(FormSamples.live(rig.appContext, "cafe-1").payee, "Corner Cafe")
    }

    function test_escapeAndAddAgain() {
        const rig = createShell(1600, 1000)
        openForm(rig, {})
        keyClick(Qt.Key_Escape)
        compare(closedSpy.count, 1)
        compare(rig.shell.navigator.sheetCount, 0)

        const sheet = openForm(rig, { existing: "mart-3" })
        click(sheet, "add-again")
        compare(closedSpy.count, 1)
        compare(closedSpy.signalArguments[0][0], false)
        compare(rig.shell.navigator.sheetCount, 1)
        const again = topSheet(rig)
        compare(again.controller.title, "New transaction")
        compare(field(again, "transaction-amount").text, "1430.00")
        compare(field(again, "transaction-payee").text, "FreshMart")
    }

    function shoot(rig, name) {
        for (const mode of [Theme.Light, Theme.Dark]) {
            Theme.mode = mode
            settle(rig)
            const file = name + "-" + rig.width + "x" + rig.height + "-" + (mode === Theme.Dark ? "dark" : "light")
            grabImage(rig).save(TestSupport.artifactDir + "/" + file + ".png")
        }
        Theme.mode = Theme.Light
    }

    function test_screenshots() {
        verify(TestSupport.artifactDir.length > 0)
        for (const size of [[960, 640], [1600, 1000]]) {
            const rig = createShell(size[0], size[1])
            let sheet = openForm(rig, {})
            shoot(rig, "form-new")
            click(sheet, "transaction-payee")
            type("FreshMart")
            field(sheet, "transaction-amount").text = "250+120"
            shoot(rig, "form-learned")
            findChild(sheet, "transaction-save").forceActiveFocus()
            keyClick(Qt.Key_End)
            shoot(rig, "form-save-focused")
            keyClick(Qt.Key_Escape)
            settle(rig)

            sheet = openForm(rig, { existing: "cafe-2" })
            reveal(sheet, findChild(sheet, "receipt-thumb"))
            shoot(rig, "form-edit-receipt")
            keyClick(Qt.Key_End)
            shoot(rig, "form-edit-end")
            click(sheet, "transaction-delete")
            shoot(rig, "form-delete-confirm")
            mouseClick(findChild(topDialog(rig), "delete-cancel"))
            keyClick(Qt.Key_Escape)
            settle(rig)

            sheet = openForm(rig, { initialType: "expense", initialCategoryId: "investments" })
            reveal(sheet, findChild(sheet, "saving-hint"))
            shoot(rig, "form-saving-hint")
            field(sheet, "transaction-amount").text = "1000"
            click(sheet, "split-bill")
            mouseClick(findChild(topDialog(rig), "split-more"))
            shoot(rig, "form-split")
            rig.visible = false
        }
    }
}
