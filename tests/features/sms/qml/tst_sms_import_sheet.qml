import QtQuick
import QtQuick.Controls
import QtTest
import Tallyn
import TallynTest
import SmsTest

TestCase {
    id: testCase
    name: "SmsImportSheet"
    when: windowShown
    width: 1600
    height: 1000

    // The rig's clock stands at Friday 7 March 2025, noon (Asia/Kolkata).
    Component {
        id: shellComponent
        ContextRig {
            readonly property alias shell: navigatorView
            AppNavigator {
                id: navigatorView
                anchors.fill: parent
                Rectangle {
                    anchors.fill: parent
                    color: Theme.pageBackground
                }
            }
        }
    }

    SignalSpy { id: closedSpy; signalName: "closed" }

    readonly property string swiggy: "Rs.450.00 debited from A/c XX1234 to Swiggy on 02-03-25"
    readonly property string threeMessages: "Rs 120 debited to Cafe Mocha on 05-03-25\n\n"
        + "Rs 80 debited to Tea Stall\n\n" + swiggy

    function createShell(w, h) {
        const rig = createTemporaryObject(shellComponent, testCase.Window.window.contentItem,
                                          { width: w || 960, height: h || 640 })
        const store = rig.appContext.store
        SmsRig.addWallet(store, "Cash", "INR")
        SmsRig.addExpense(store, 45000, "Swiggy", "groceries", new Date(2025, 2, 2, 20, 15))
        verify(TestSupport.waitForLayout(rig))
        return rig
    }

    function settle(item) {
        TestSupport.advance(600)
        // Closed routes are deleted later.
        wait(10)
        verify(TestSupport.waitForLayout(item))
    }

    // "Add" stands below the cards: scrolled into view first.
    function clickAdd(rig, sheet) {
        // The list learns the cards' heights as it makes them.
        for (let i = 0; i < 3; ++i) {
            cards(sheet).positionViewAtEnd()
            settle(rig)
        }
        mouseClick(findChild(sheet, "smsAdd"))
    }

    function openSheet(rig, text) {
        const handle = SmsImports.openSheet(rig.shell, text || "")
        verify(handle)
        closedSpy.clear()
        closedSpy.target = handle
        settle(rig)
        return handle
    }

    function cards(sheet) {
        return findChild(sheet, "smsCards")
    }

    // The card of a row, scrolled into view.
    function cardAt(sheet, row) {
        const list = cards(sheet)
        list.positionViewAtIndex(row, ListView.Beginning)
        verify(TestSupport.waitForLayout(list))
        const slot = list.itemAtIndex(row)
        verify(slot)
        return slot.children[0]
    }

    function test_openedWithTextReadsAtOnce() {
        const rig = createShell()
        const handle = openSheet(rig, "  " + swiggy + "\n")
        const sheet = handle.item
        compare(findChild(sheet, "sheetTitle").text, "Add from a message")
        compare(sheet.controller.entryCount, 1)
        const card = cardAt(sheet, 0)
        compare(findChild(card, "sms-amount").text, "₹450.00")
        compare(findChild(card, "sms-tickPill").text, "Skipped")
        compare(findChild(card, "sms-duplicate").text,
                "Looks like one you already added (₹450.00 \u2068Swiggy\u2069). Left out; tick to add it anyway.")
        verify(findChild(card, "sms-learned").visible)
        compare(findChild(card, "sms-merchant-0").text, "Swiggy")
        // One entry: no count line.
        verify(!findChild(sheet, "smsCount").parent.visible)
        compare(findChild(sheet, "smsAdd").text, "Add 0 transactions")
        verify(!findChild(sheet, "smsAdd").enabled)
        // The unticked card is dimmed.
        compare(card.opacity, 0.72)
        mouseClick(findChild(card, "sms-tick"))
        settle(rig)
        compare(card.opacity, 1)
        compare(findChild(card, "sms-tickPill").text, "Will be added")
        compare(findChild(sheet, "smsAdd").text, "Add transaction")
    }

    function test_nothingReadShowsTheNoResultText() {
        const rig = createShell()
        const sheet = openSheet(rig).item
        verify(!findChild(sheet, "smsNoResult").visible)
        findChild(sheet, "smsText").text = "Your OTP is 123456"
        mouseClick(findChild(sheet, "smsRead"))
        settle(rig)
        verify(findChild(sheet, "smsNoResult").visible)
        compare(findChild(sheet, "smsNoResult").text,
                "No amount found. OTP messages and texts without an amount are skipped.")
        verify(!findChild(sheet, "smsAdd").visible)
    }

    function test_pasteReplacesTheTextAndReads() {
        const rig = createShell()
        const sheet = openSheet(rig).item
        findChild(sheet, "smsText").text = "something typed"
        SmsRig.setClipboard("   ")
        mouseClick(findChild(sheet, "smsPaste"))
        compare(findChild(sheet, "smsText").text, "something typed")
        verify(!sheet.controller.hasRead)
        SmsRig.setClipboard(threeMessages)
        mouseClick(findChild(sheet, "smsPaste"))
        settle(rig)
        compare(findChild(sheet, "smsText").text, threeMessages)
        compare(sheet.controller.entryCount, 3)
        compare(findChild(sheet, "smsCount").text, "2 of 3 selected")
        compare(findChild(sheet, "smsAdd").text, "Add 2 transactions")
    }

    function test_tickAndUntickAll() {
        const rig = createShell()
        const sheet = openSheet(rig, threeMessages).item
        const tickAll = findChild(sheet, "smsTickAll")
        compare(tickAll.text, "Untick all")
        mouseClick(tickAll)
        compare(findChild(sheet, "smsCount").text, "0 of 3 selected")
        compare(tickAll.text, "Tick all")
        verify(!findChild(sheet, "smsAdd").enabled)
        mouseClick(tickAll)
        compare(findChild(sheet, "smsCount").text, "3 of 3 selected")
        compare(findChild(sheet, "smsAdd").text, "Add 3 transactions")
    }

    function test_addRecordsTheTickedEntriesAndCloses() {
        const rig = createShell()
        const store = rig.appContext.store
        const sheet = openSheet(rig, threeMessages).item
        clickAdd(rig, sheet)
        compare(closedSpy.count, 1)
        compare(closedSpy.signalArguments[0][0], true)
        const rows = SmsRig.transactions(store)
        compare(rows.length, 3)
        verify(rows.indexOf("Cafe Mocha|12000|INR|food|Cash|From message") >= 0)
        verify(rows.indexOf("Tea Stall|8000|INR|other|Cash|From message") >= 0)
    }

    function test_dismissedAddsNothing() {
        const rig = createShell()
        const store = rig.appContext.store
        openSheet(rig, threeMessages)
        keyClick(Qt.Key_Escape)
        settle(rig)
        compare(closedSpy.count, 1)
        compare(closedSpy.signalArguments[0][0], undefined)
        compare(SmsRig.transactions(store).length, 1)
    }

    function test_categoryChooser() {
        const rig = createShell()
        const sheet = openSheet(rig, "Rs 500 paid to Acme Traders").item
        const card = cardAt(sheet, 0)
        const button = findChild(card, "sms-category")
        compare(findChild(button, "buttonText").text, "Choose a category")
        compare(findChild(card, "sms-categoryLabel").status, "Not selected")
        mouseClick(button)
        settle(rig)
        compare(rig.shell.navigator.sheetCount, 2)
        const chooser = findChild(rig.shell, "categoryList")
        verify(chooser)
        // Dismissing the chooser changes nothing.
        keyClick(Qt.Key_Escape)
        settle(rig)
        compare(rig.shell.navigator.sheetCount, 1)
        compare(findChild(card, "sms-categoryLabel").status, "Not selected")

        mouseClick(button)
        settle(rig)
        const list = findChild(rig.shell, "categoryList")
        const travel = findChild(list, "category-books")
        verify(travel)
        mouseClick(travel)
        settle(rig)
        compare(rig.shell.navigator.sheetCount, 1)
        compare(findChild(button, "buttonText").text, "Books")
        compare(findChild(card, "sms-categoryLabel").status, "Selected")
        // A type switch leaves a chosen category alone.
        mouseClick(findChild(card, "sms-type-1"))
        compare(findChild(button, "buttonText").text, "Books")
    }

    function test_aPickerAnsweringAfterANewReadWritesNothing() {
        const rig = createShell()
        const sheet = openSheet(rig, "Rs 500 paid to Acme Traders").item
        mouseClick(findChild(cardAt(sheet, 0), "sms-category"))
        settle(rig)
        sheet.controller.read()
        mouseClick(findChild(findChild(rig.shell, "categoryList"), "category-books"))
        settle(rig)
        compare(findChild(cardAt(sheet, 0), "sms-categoryLabel").status, "Not selected")
    }

    function test_aPickerAnsweringAfterTheSheetClosedWritesNothing() {
        const rig = createShell()
        const handle = openSheet(rig, "Rs 500 paid to Acme Traders")
        mouseClick(findChild(cardAt(handle.item, 0), "sms-date"))
        settle(rig)
        compare(rig.shell.navigator.dialogCount, 1)
        // The review sheet goes (its controller with it) while the picker is open.
        handle.close()
        settle(rig)
        compare(rig.shell.navigator.sheetCount, 0)
        const dialogs = findChild(rig.shell, "dialogLayer")
        mouseClick(findChild(dialogs, "pickerConfirm"))
        settle(rig)
        // No time picker follows, and nothing was added.
        compare(rig.shell.navigator.dialogCount, 0)
        compare(SmsRig.transactions(rig.appContext.store).length, 1)
    }

    function test_dateThenTime() {
        const rig = createShell()
        const sheet = openSheet(rig, swiggy).item
        let card = cardAt(sheet, 0)
        const dateButton = findChild(card, "sms-date")
        compare(findChild(dateButton, "buttonText").text, "Mar 2, 2025")
        compare(findChild(card, "sms-dateLabel").status, "From message")
        verify(!findChild(card, "sms-dateReset").visible)

        // A dismissed date picker changes nothing.
        mouseClick(dateButton)
        settle(rig)
        const dialogs = findChild(rig.shell, "dialogLayer")
        compare(findChild(dialogs, "dialogTitle").text, "Transaction date")
        mouseClick(findChild(dialogs, "pickerCancel"))
        settle(rig)
        compare(rig.shell.navigator.dialogCount, 0)
        compare(findChild(card, "sms-dateLabel").status, "From message")

        // Date, then a dismissed time picker: the moment's time stays.
        mouseClick(dateButton)
        settle(rig)
        mouseClick(findChild(dialogs, "day-4"))
        mouseClick(findChild(dialogs, "pickerConfirm"))
        settle(rig)
        compare(rig.shell.navigator.dialogCount, 1)
        compare(findChild(dialogs, "dialogTitle").text, "Transaction time")
        compare(findChild(dialogs, "hourText").text, "12")
        mouseClick(findChild(dialogs, "pickerCancel"))
        settle(rig)
        compare(findChild(dateButton, "buttonText").text, "Mar 4, 2025 12:00 PM")
        compare(findChild(card, "sms-dateLabel").status, "Changed by you")
        verify(findChild(card, "sms-dateReset").visible)

        // Date and time both picked.
        mouseClick(dateButton)
        settle(rig)
        mouseClick(findChild(dialogs, "day-5"))
        mouseClick(findChild(dialogs, "pickerConfirm"))
        settle(rig)
        mouseClick(findChild(dialogs, "hourUp"))
        mouseClick(findChild(dialogs, "pickerConfirm"))
        settle(rig)
        compare(findChild(dateButton, "buttonText").text, "Mar 5, 2025 1:00 PM")

        mouseClick(findChild(card, "sms-dateReset"))
        compare(findChild(dateButton, "buttonText").text, "Mar 2, 2025")
        compare(findChild(card, "sms-dateLabel").status, "From message")
    }

    function test_walletPickerAndNewWallet() {
        const rig = createShell()
        const store = rig.appContext.store
        const sheet = openSheet(rig, "USD 12 spent at Cafe Nero\n\nUSD 3 spent at Kiosk").item
        const card = cardAt(sheet, 0)
        const walletButton = findChild(card, "sms-wallet")
        compare(findChild(walletButton, "buttonText").text, "New USD wallet")
        compare(findChild(card, "sms-walletLabel").status, "Selected")
        clickAdd(rig, sheet)
        compare(closedSpy.signalArguments[0][0], true)
        const rows = SmsRig.transactions(store)
        verify(rows.indexOf("Cafe Nero|1200|USD|food|USD|From message") >= 0)
        verify(rows.indexOf("Kiosk|300|USD|other|USD|From message") >= 0)
        compare(SmsRig.activeWalletName(store), "Cash")
    }

    function test_walletMenuChoosesAWallet() {
        const rig = createShell()
        const store = rig.appContext.store
        SmsRig.addWallet(store, "Savings", "INR")
        const sheet = openSheet(rig, "Rs 80 debited to Tea Stall").item
        const card = cardAt(sheet, 0)
        const walletButton = findChild(card, "sms-wallet")
        compare(findChild(walletButton, "buttonText").text, "Savings")
        mouseClick(walletButton)
        settle(rig)
        const menu = findChild(card, "sms-walletMenu")
        verify(menu.opened)
        const entries = findChild(menu.contentItem, "sms-walletOption-__new").parent.children
        let cash = null
        for (let i = 0; i < entries.length; ++i) {
            if (entries[i].text === "Cash")
                cash = entries[i]
        }
        verify(cash)
        mouseClick(cash)
        settle(rig)
        compare(findChild(walletButton, "buttonText").text, "Cash")
        clickAdd(rig, sheet)
        verify(SmsRig.transactions(store).indexOf("Tea Stall|8000|INR|other|Cash|From message") >= 0)
    }

    function test_typeSwitch() {
        const rig = createShell()
        const sheet = openSheet(rig, "Rs 10,000 credited. Salary for March").item
        const card = cardAt(sheet, 0)
        compare(findChild(card, "sms-payeeLabel").text, "Payer")
        compare(findChild(findChild(card, "sms-category"), "buttonText").text, "Salary")
        mouseClick(findChild(card, "sms-type-0"))
        compare(findChild(card, "sms-payeeLabel").text, "Paid to")
        compare(findChild(findChild(card, "sms-category"), "buttonText").text, "Choose a category")
    }

    function test_typingThePayeeKeepsTheField() {
        const rig = createShell()
        const sheet = openSheet(rig, "Rs 500 paid to Acme Traders").item
        const card = cardAt(sheet, 0)
        verify(findChild(card, "sms-merchantMissing").visible)
        const field = findChild(card, "sms-merchant-0")
        mouseClick(field)
        keyClick(Qt.Key_S)
        keyClick(Qt.Key_W)
        keyClick(Qt.Key_I)
        keyClick(Qt.Key_G)
        keyClick(Qt.Key_G)
        keyClick(Qt.Key_Y)
        compare(field.text, "swiggy")
        // The same field, still focused, and the payee's usual category.
        verify(field.input.activeFocus)
        compare(findChild(card, "sms-payeeLabel").status, "Edited by you")
        compare(findChild(findChild(card, "sms-category"), "buttonText").text, "Groceries")
        verify(findChild(card, "sms-learned").visible)
        verify(!findChild(card, "sms-merchantMissing").visible)
    }

    function test_twoHundredCardsAreNotMadeAtOnce() {
        const rig = createShell()
        let text = ""
        for (let i = 0; i < 200; ++i)
            text += "Rs " + (100 + i) + " debited to Shop " + i + "\n\n"
        const sheet = openSheet(rig, text).item
        compare(sheet.controller.entryCount, 200)
        const list = cards(sheet)
        let made = 0
        for (let i = 0; i < 200; ++i) {
            if (list.itemAtIndex(i))
                ++made
        }
        verify(made > 0)
        verify(made < 30, "cards made: " + made)
    }

    // Whether the item lies whole in the list's visible area and the window.
    function wholeInView(rig, list, item) {
        const top = item.mapToItem(list, 0, 0).y
        const bottom = item.mapToItem(rig, 0, item.height).y
        return top >= 0 && top + item.height <= list.height && bottom <= rig.height
    }

    // Hundreds of cards: a scroll bar says how far the list runs, and the
    // keys move through it, End down to "Add", without a wheel notch.
    function test_keysMoveThroughHundredsOfCards() {
        const rig = createShell()
        let text = ""
        for (let i = 0; i < 200; ++i)
            text += "Rs " + (100 + i) + " debited to Shop " + i + "\n\n"
        const sheet = openSheet(rig, text).item
        compare(sheet.controller.entryCount, 200)
        const list = cards(sheet)
        const bar = list.ScrollBar.vertical
        verify(bar)
        verify(bar.visible && bar.contentItem.opacity > 0)

        keyClick(Qt.Key_PageDown)
        settle(rig)
        const page = list.contentY - list.originY
        verify(page > list.height * 0.8 && page <= list.height, "a page: " + page)
        keyClick(Qt.Key_PageDown)
        settle(rig)
        verify(list.contentY - list.originY > page * 1.5)
        keyClick(Qt.Key_PageUp)
        keyClick(Qt.Key_PageUp)
        settle(rig)
        compare(list.contentY, list.originY)

        keyClick(Qt.Key_End)
        settle(rig)
        const add = findChild(sheet, "smsAdd")
        verify(add, "the button below the last card is made")
        verify(wholeInView(rig, list, add), "Add is whole in view")
        verify(bar.position > 0.9)

        // Home goes back up to the messages.
        keyClick(Qt.Key_Home)
        settle(rig)
        compare(list.contentY, list.originY)
        verify(wholeInView(rig, list, findChild(sheet, "smsRead")))

        keyClick(Qt.Key_End)
        settle(rig)
        verify(wholeInView(rig, list, findChild(sheet, "smsAdd")))
        mouseClick(findChild(sheet, "smsAdd"))
        compare(closedSpy.count, 1)
        compare(closedSpy.signalArguments[0][0], true)
    }

    // Tab and Shift+Tab leave the messages' field without typing a tab, and
    // a control the focus reaches above the cards in view is scrolled to.
    function test_tabLeavesTheMessages() {
        const rig = createShell()
        let text = ""
        for (let i = 0; i < 40; ++i)
            text += "Rs " + (100 + i) + " debited to Shop " + i + "\n\n"
        const sheet = openSheet(rig, text).item
        const list = cards(sheet)
        const field = findChild(findChild(sheet, "smsText"), "fieldInput")
        const written = field.text
        field.forceActiveFocus()
        keyClick(Qt.Key_Tab)
        verify(findChild(sheet, "smsPaste").activeFocus)
        keyClick(Qt.Key_Backtab)
        verify(field.activeFocus)
        keyClick(Qt.Key_Tab, Qt.ControlModifier)
        verify(findChild(sheet, "smsPaste").activeFocus)
        compare(field.text, written)

        keyClick(Qt.Key_End)
        settle(rig)
        verify(!wholeInView(rig, list, findChild(sheet, "smsRead")))
        findChild(sheet, "smsRead").forceActiveFocus(Qt.TabFocusReason)
        verify(TestSupport.waitForLayout(list))
        verify(wholeInView(rig, list, findChild(sheet, "smsRead")), "Read message is scrolled into view")
    }

    // Shared text longer than the sheet reads: the notice above the cards
    // says how much was read and that the rest was left out.
    function longText() {
        const messages = []
        for (let i = 1; i <= 3000; ++i)
            messages.push("Rs " + i + " debited to Kiosk " + i)
        return messages.join("\n\n")
    }

    function test_longTextSaysWhatWasLeftOut() {
        const rig = createShell(960, 640)
        const handle = openSheet(rig, longText())
        const notice = findChild(handle.item, "smsLeftOut")
        verify(notice.visible)
        const read = handle.item.controller.entryCount
        verify(read > 1 && read < 3000)
        compare(notice.text, "This text is too long to read whole: Tallyn read its first "
                + Number(read).toLocaleString(Qt.locale("en_US"), "f", 0) + " messages and left out the other "
                + Number(3000 - read).toLocaleString(Qt.locale("en_US"), "f", 0)
                + ". Paste those separately to add them.")
        // The notice stands above the count line and the cards.
        verify(notice.mapToItem(handle.item, 0, 0).y < findChild(handle.item, "smsCount").mapToItem(handle.item, 0, 0).y)
        rig.visible = false
    }

    function shoot(rig, what) {
        for (const mode of [Theme.Light, Theme.Dark]) {
            Theme.mode = mode
            settle(rig)
            grabImage(rig).save(TestSupport.artifactDir + "/sms-" + what + "-" + rig.width + "x" + rig.height + "-"
                                + (mode === Theme.Dark ? "dark" : "light") + ".png")
        }
        Theme.mode = Theme.Light
    }

    function test_screenshots() {
        verify(TestSupport.artifactDir.length > 0)
        for (const size of [[960, 640], [1600, 1000]]) {
            let rig = createShell(size[0], size[1])
            let handle = openSheet(rig)
            shoot(rig, "empty")
            findChild(handle.item, "smsText").text = "Your OTP is 123456"
            mouseClick(findChild(handle.item, "smsRead"))
            shoot(rig, "no-result")
            rig.visible = false

            rig = createShell(size[0], size[1])
            // A wallet in a currency outside the table, made elsewhere, is the active one.
            SmsRig.addWallet(rig.appContext.store, "Odd", "XYZ")
            handle = openSheet(rig, swiggy + "\n\nRefund of Rs 450 credited from Swiggy\n\n"
                               + "USD 12.50 spent at Cafe Nero on card ending 4321\n\nAccount debited by 450.00")
            shoot(rig, "cards")
            cardAt(handle.item, 1)
            shoot(rig, "cards-refund")
            cards(handle.item).positionViewAtEnd()
            shoot(rig, "cards-end")
            mouseClick(findChild(cardAt(handle.item, 0), "sms-category"))
            shoot(rig, "chooser")
            keyClick(Qt.Key_Escape)
            settle(rig)
            mouseClick(findChild(cardAt(handle.item, 0), "sms-date"))
            shoot(rig, "date-picker")
            mouseClick(findChild(findChild(rig.shell, "dialogLayer"), "pickerConfirm"))
            shoot(rig, "time-picker")
            rig.visible = false

            rig = createShell(size[0], size[1])
            openSheet(rig, longText())
            shoot(rig, "left-out")
            keyClick(Qt.Key_End)
            shoot(rig, "many-end")
            rig.visible = false
        }
    }
}
