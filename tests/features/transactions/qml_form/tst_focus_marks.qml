import QtQuick
import QtTest
import Tallyn
import TallynTest

// The transaction sheet walked with Tab: the focus leaves the note for the
// main button, every control it reaches is scrolled into view and shows a
// mark that stands out 3:1 from what lies next to it and that nothing cuts,
// in both themes, at the smallest window and a wide one.
TestCase {
    id: testCase
    name: "TransactionFocusMarks"
    when: windowShown
    width: 1600
    height: 1000

    Component {
        id: shellComponent
        ContextRig {
            readonly property alias shell: navigatorView
            AppNavigator {
                id: navigatorView
                anchors.fill: parent
                Rectangle {
                    objectName: "screen"
                    anchors.fill: parent
                    color: Theme.pageBackground
                }
            }
        }
    }

    function cleanup() {
        Theme.mode = Theme.Light
    }

    function createShell(width, height, mode) {
        Theme.mode = mode
        const rig = createTemporaryObject(shellComponent, testCase.Window.window.contentItem,
                                          { width: width, height: height })
        verify(rig)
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
        settle(rig)
        wait(0)
        return handle.item
    }

    function sizesAndThemes() {
        const rows = []
        for (const size of [[960, 592], [1600, 952]]) {
            for (const mode of [Theme.Light, Theme.Dark]) {
                rows.push({ tag: size[0] + "x" + size[1] + (mode === Theme.Dark ? " dark" : " light"),
                            width: size[0], height: size[1], mode: mode })
            }
        }
        return rows
    }

    function walk(sheet, expected, what) {
        const marks = FocusMarks.walk(sheet)
        const figures = marks.map(mark => mark.name + " " + mark.ratio.toFixed(2) + ":1"
            + (mark.clippedBy !== "" ? " cut by " + mark.clippedBy : ""))
        console.info(what + ": " + figures.join(", "))
        compare(marks.map(mark => mark.name), expected, what)
        const faint = figures.filter((_, i) => marks[i].ratio < 3 || marks[i].clippedBy !== "")
        verify(faint.length === 0, what + ": " + faint.join(", "))
    }

    function test_newTransaction_data() {
        return sizesAndThemes()
    }

    // From the amount, where a new form starts, through the note to "Add
    // transaction" and round to the amount.
    function test_newTransaction(data) {
        const rig = createShell(data.width, data.height, data.mode)
        const sheet = openForm(rig, {})
        walk(sheet, ["transaction-amount", "split-bill", "transaction-payee", "frequent-FreshMart",
                     "frequent-Corner Cafe", "transaction-category", "transaction-date", "date-today",
                     "date-yesterday", "receipt-attach", "transaction-note", "transaction-save"],
             "new " + data.tag)
    }

    function test_editedTransaction_data() {
        return sizesAndThemes()
    }

    // An edit has no focus at first: Tab starts at the amount and runs past
    // the receipt's controls to the buttons an edit adds.
    function test_editedTransaction(data) {
        const rig = createShell(data.width, data.height, data.mode)
        const sheet = openForm(rig, { existing: "cafe-2" })
        keyClick(Qt.Key_Tab)
        walk(sheet, ["transaction-amount", "split-bill", "transaction-payee", "transaction-category",
                     "transaction-date", "date-today", "date-yesterday", "receipt-thumb", "receipt-replace",
                     "receipt-remove", "transaction-note", "transaction-save", "add-again", "transaction-delete"],
             "edit " + data.tag)
    }

    // The marks as the user sees them: "Split bill", the date, a chip, the
    // receipt's button, and the sheet scrolled to "Add transaction" by
    // Shift+Tab from the amount and by Tab from a note in Hindi, Arabic and
    // emoji.
    function test_screenshots() {
        verify(TestSupport.artifactDir.length > 0)
        for (const size of [[960, 640], [1600, 1000]]) {
            for (const mode of [Theme.Light, Theme.Dark]) {
                const rig = createShell(size[0], size[1], mode)
                const sheet = openForm(rig, {})
                const shoot = (name) => {
                    verify(TestSupport.waitForLayout(rig))
                    grabImage(rig).save(TestSupport.artifactDir + "/focus-form-" + name + "-" + size[0] + "x"
                        + size[1] + "-" + (mode === Theme.Dark ? "dark" : "light") + ".png")
                }
                keyClick(Qt.Key_Backtab)
                shoot("transaction-save")
                // A note in three scripts, left with Tab.
                findChild(findChild(sheet, "transaction-note"), "fieldInput").forceActiveFocus()
                TestSupport.typeText(sheet, "Dinner \u0928\u092E\u0938\u094D\u0924\u0947 \u0645\u0637\u0639\u0645 "
                                            + "\uD83C\uDF55\uD83D\uDC4D\uD83C\uDFFD")
                keyClick(Qt.Key_Tab)
                shoot("note-scripts")
                for (const name of ["split-bill", "date-yesterday", "transaction-date", "receipt-attach"]) {
                    findChild(sheet, name).forceActiveFocus(Qt.TabFocusReason)
                    shoot(name)
                }
                rig.visible = false
            }
        }
    }
}
