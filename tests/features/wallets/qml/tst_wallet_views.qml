import QtQuick
import QtTest
import Tallyn
import TallynTest

TestCase {
    id: testCase
    name: "WalletViews"
    when: windowShown
    width: 960
    height: 640

    Component {
        id: rigComponent
        ContextRig {
            width: testCase.width
            height: testCase.height
            readonly property alias shell: navigatorView
            readonly property alias switcher: switcherView
            AppNavigator {
                id: navigatorView
                anchors.fill: parent
                WalletSwitcher {
                    id: switcherView
                    x: 16
                    y: 8
                    width: 320
                }
            }
        }
    }

    WalletSeed { id: seed }
    property string personalId

    function createRig(filled, foreign) {
        const rig = createTemporaryObject(rigComponent, testCase.Window.window.contentItem)
        if (filled)
            personalId = seed.fill(rig.appContext, foreign === true)
        verify(TestSupport.waitForLayout(rig.shell))
        return rig
    }

    // A closed route is deleted later, on a turn of the event loop that
    // layout alone may not need: until it has gone, a search can find the
    // controls of a closed dialog or sheet, no longer where they showed.
    // Each layer holds its scrim and the routes open in it.
    function settle(rig) {
        TestSupport.advance(600)
        verify(TestSupport.waitForLayout(rig.shell))
        const navigator = rig.shell.navigator
        tryVerify(() => navigator.sheetLayer.children.length === navigator.sheetCount + 1
                  && navigator.dialogLayer.children.length === navigator.dialogCount + 1, 5000,
                  "the closed routes have gone")
    }

    function topSheet(rig) {
        return findChild(rig.shell.navigator.sheetLayer, "walletSheet")
    }

    function openPicker(rig) {
        mouseClick(findChild(rig.switcher, "walletSwitcherButton"))
        settle(rig)
        compare(rig.shell.navigator.sheetCount, 1)
        return findChild(rig.shell.navigator.sheetLayer, "walletPickerRows")
    }

    function test_noWalletLeavesAnEmptyBox() {
        const rig = createRig(false)
        compare(rig.switcher.height, 44)
        verify(!rig.switcher.present)
        verify(!findChild(rig.switcher, "walletSwitcherButton").visible)
        mouseClick(rig.switcher)
        settle(rig)
        compare(rig.shell.navigator.sheetCount, 0)
    }

    function test_pickerListsAndSwitches() {
        const rig = createRig(true, true)
        compare(findChild(rig.switcher, "walletSwitcherName").text, "Personal")
        compare(findChild(rig.switcher, "walletSwitcherCurrency").text, "INR")
        compare(findChild(findChild(rig.switcher, "walletSwitcherDot"), "walletDotSymbol").text, "\u20B9")
        const rows = openPicker(rig)
        const expected = [["Personal", "INR \u00B7 1 transactions", true], ["Travel", "USD \u00B7 0 transactions", false],
                          ["Zurich", "CHF \u00B7 0 transactions", false]]
        for (let i = 0; i < expected.length; ++i) {
            const row = findChild(rows, "walletPickerRow-" + i)
            compare(findChild(row, "walletName").text, expected[i][0])
            compare(findChild(row, "walletSubtitle").text, expected[i][1])
            compare(findChild(row, "walletActiveCheck").visible, expected[i][2])
        }
        // Colour 13 is the palette's sixth pair; the active row wears its own colour.
        compare(String(findChild(rows, "walletPickerRow-0").border.color), "#1d4ed8")
        compare(findChild(findChild(rows, "walletPickerRow-2"), "walletDotSymbol").text, "\u00A4")

        mouseClick(findChild(rows, "walletPickerRow-1"), 60, 30)
        settle(rig)
        compare(rig.shell.navigator.sheetCount, 0)
        compare(findChild(rig.switcher, "walletSwitcherName").text, "Travel")
        compare(String(findChild(rig.switcher, "walletSwitcherDot").color), "#6d28d9")
    }

    function test_editorOverThePickerRenames() {
        const rig = createRig(true)
        const rows = openPicker(rig)
        mouseClick(findChild(rows, "walletEdit-1"))
        settle(rig)
        compare(rig.shell.navigator.sheetCount, 2)
        const editor = topSheet(rig)
        compare(editor.title, "Edit wallet")
        const name = findChild(editor, "walletName")
        compare(name.text, "Travel")
        verify(!name.input.activeFocus)
        compare(findChild(editor, "walletSave").text, "Save")
        verify(findChild(editor, "walletDelete").visible)
        verify(!findChild(editor, "walletRate").visible)
        name.text = "  "
        mouseClick(findChild(editor, "walletSave"))
        compare(name.errorText, "Give the wallet a name")
        compare(rig.shell.navigator.sheetCount, 2)
        name.text = "Trips"
        mouseClick(findChild(editor, "walletSwatch-2"))
        mouseClick(findChild(editor, "walletSave"))
        settle(rig)
        compare(rig.shell.navigator.sheetCount, 1)
        const row = findChild(rows, "walletPickerRow-1")
        compare(findChild(row, "walletName").text, "Trips")
        // The clicks on the editor reached nothing beneath it.
        compare(findChild(rig.switcher, "walletSwitcherName").text, "Personal")
    }

    function test_newWalletBecomesActive() {
        const rig = createRig(true)
        const rows = openPicker(rig)
        mouseClick(findChild(rig.shell.navigator.sheetLayer, "addWallet"))
        settle(rig)
        const editor = topSheet(rig)
        compare(editor.title, "New wallet")
        compare(findChild(editor, "walletSave").text, "Create wallet")
        verify(!findChild(editor, "walletDelete").visible)
        compare(findChild(editor, "walletCurrency").value, "EUR")
        tryVerify(() => findChild(editor, "walletName").input.activeFocus)
        keyClick(Qt.Key_Return)
        compare(findChild(editor, "walletName").errorText, "Give the wallet a name")
        keyClick("B")
        keyClick(Qt.Key_I)
        keyClick(Qt.Key_Z)
        keyClick(Qt.Key_Return)
        settle(rig)
        compare(rig.shell.navigator.sheetCount, 1)
        compare(findChild(rig.switcher, "walletSwitcherName").text, "Biz")
        compare(findChild(rig.switcher, "walletSwitcherCurrency").text, "EUR")
        compare(findChild(findChild(rows, "walletPickerRow-2"), "walletActiveCheck").visible, true)
    }

    function test_deleteAsksAndClosesTheEditor() {
        const rig = createRig(true)
        const handle = Wallets.openWalletSheet(rig.shell, personalId)
        verify(handle)
        settle(rig)
        mouseClick(findChild(handle.item, "walletDelete"))
        settle(rig)
        compare(rig.shell.navigator.dialogCount, 1)
        const dialogLayer = rig.shell.navigator.dialogLayer
        compare(findChild(dialogLayer, "deleteWalletText").text,
                "This also deletes its 1 transaction and budgets. It cannot be undone.")
        mouseClick(findChild(dialogLayer, "deleteWallet-cancel"))
        settle(rig)
        compare(rig.shell.navigator.sheetCount, 1)
        mouseClick(findChild(handle.item, "walletDelete"))
        settle(rig)
        mouseClick(findChild(rig.shell.navigator.dialogLayer, "deleteWallet-confirm"))
        settle(rig)
        compare(rig.shell.navigator.dialogCount, 0)
        compare(rig.shell.navigator.sheetCount, 0)
        compare(findChild(rig.switcher, "walletSwitcherName").text, "Travel")
    }

    function test_changingTheCurrencyAsksForARate() {
        const rig = createRig(true)
        const handle = Wallets.openWalletSheet(rig.shell, personalId)
        settle(rig)
        handle.item.controller.setCurrency("USD")
        const rate = findChild(handle.item, "walletRate")
        verify(rate.visible)
        compare(rate.label, "Exchange rate: 1 INR = ? USD")
        compare(rate.text, "1")
        rate.text = "abc"
        mouseClick(findChild(handle.item, "walletSave"))
        compare(rate.errorText, "Enter a rate above 0")
        handle.item.controller.setCurrency("INR")
        verify(!rate.visible)
        handle.item.controller.setCurrency("USD")
        compare(rate.text, "abc")
    }

    // The picker and the editor over it each open the wallets topic beside
    // their title; the sheet opens above them and leaves them in place.
    function test_theHelpButtonsOpenTheWalletsTopic_data() {
        return [{ tag: "picker", depth: 1, button: "walletPickerHelp" },
                { tag: "editor", depth: 2, button: "walletSheetHelp" }]
    }

    function test_theHelpButtonsOpenTheWalletsTopic(data) {
        const rig = createRig(true)
        const navigator = rig.shell.navigator
        const rows = openPicker(rig)
        if (data.depth === 2) {
            mouseClick(findChild(rows, "walletEdit-0"))
            settle(rig)
        }
        compare(navigator.sheetCount, data.depth)
        const sheets = navigator.sheetLayer.children
        const button = findChild(sheets[sheets.length - 1], data.button)
        verify(button !== null, data.button)
        compare(button.tooltip, "About wallets")
        mouseClick(button)
        settle(rig)
        compare(navigator.sheetCount, data.depth + 1)
        compare(findChild(navigator.sheetLayer, "helpTopicTitle").text, "Wallets")
        compare(findChild(navigator.sheetLayer, "helpTopicBody").text, Help.topicBody("wallets"))
        keyClick(Qt.Key_Escape)
        settle(rig)
        compare(navigator.sheetCount, data.depth)
    }

    function shoot(rig, label) {
        for (const mode of [Theme.Light, Theme.Dark]) {
            Theme.mode = mode
            TestSupport.advance(1000)
            verify(TestSupport.waitForLayout(rig.shell))
            grabImage(rig).save(TestSupport.artifactDir + "/" + label + "-" + testCase.width + "x" + testCase.height + "-"
                                + (mode === Theme.Dark ? "dark" : "light") + ".png")
        }
        Theme.mode = Theme.Light
    }

    function test_screenshotsInBothThemes() {
        verify(TestSupport.artifactDir.length > 0)
        for (const size of [[960, 640], [1600, 1000]]) {
            testCase.width = size[0]
            testCase.height = size[1]
            let rig = createRig(true, true)
            const rows = openPicker(rig)
            shoot(rig, "wallet-picker")
            mouseClick(findChild(rows, "walletEdit-0"))
            settle(rig)
            const editor = topSheet(rig)
            editor.controller.setCurrency("USD")
            shoot(rig, "wallet-editor")
            mouseClick(findChild(editor, "walletDelete"))
            settle(rig)
            shoot(rig, "wallet-delete")
            rig.destroy()
            wait(0)
            rig = createRig(true)
            Wallets.openWalletSheet(rig.shell, "")
            settle(rig)
            shoot(rig, "wallet-new")
            rig.destroy()
            wait(0)
        }
        testCase.width = 960
        testCase.height = 640
    }
}
