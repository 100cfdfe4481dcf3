import QtQuick
import QtTest
import Tallyn
import TallynTest

// The controls the screens share: the drop-down field, segments that shrink
// long labels, chips with a colour dot, the expandable row, and the line
// heights of the text.
TestCase {
    id: testCase
    name: "Kit"
    when: windowShown
    width: 900
    height: 700

    readonly property var currencies: [
        { value: "INR", label: "\u20B9  INR" },
        { value: "USD", label: "$  USD" },
        { value: "EUR", label: "\u20AC  EUR" }
    ]

    Component {
        id: currencyField
        DropDownField {
            objectName: "currency"
            width: 320
            label: "Currency"
            model: testCase.currencies
        }
    }
    Component {
        id: categoryField
        DropDownField {
            objectName: "category"
            width: 320
            label: "Category"
            hint: "Choose a category"
            model: CategoriesModel {}
            valueRole: "categoryId"
            textRole: "name"
        }
    }
    Component {
        id: walletField
        DropDownField {
            width: 320
            label: "Wallet"
            model: [{ value: "w1", label: "Cash", color: "#1D4ED8" }, { value: "w2", label: "Travel", color: "#0F766E" }]
            value: "w2"
        }
    }
    Component {
        id: segmentsComponent
        SegmentedButtons {
            objectName: "range"
            segments: [{ value: "week", label: "This week" }, { value: "quarter", label: "Last three months of spending" }]
            value: "week"
        }
    }
    Component {
        id: chipComponent
        FilterChip { text: "Groceries"; dotColor: "#84CC16" }
    }
    Component {
        id: expandableComponent
        ExpandableRow {
            width: 480
            icon: "help_outline_rounded"
            title: "How do budgets work?"
            AppText {
                objectName: "answer"
                width: parent.width
                wrapMode: Text.Wrap
                text: "Set a monthly limit for a category or for everything."
            }
        }
    }
    Component {
        id: paragraphComponent
        AppText {
            width: 120
            wrapMode: Text.Wrap
            textStyle: Theme.text.bodyMedium
            text: "one two three four five six seven eight nine ten"
        }
    }
    Component {
        id: toastComponent
        ToastCard { width: 520; message: "Transaction deleted"; kind: "info"; icon: "delete_outline_rounded"; actionLabel: "Undo"; hasAction: true }
    }
    Component {
        id: barComponent
        MessageBar { width: 700; height: 200 }
    }

    SignalSpy { id: spy }

    function place(component, properties) {
        const item = createTemporaryObject(component, testCase.Window.window.contentItem, properties || {})
        verify(item)
        verify(TestSupport.waitForLayout(item))
        return item
    }

    // The y of an item's first text baseline in the coordinates of `root`.
    function baselineIn(root, text) {
        return text.mapToItem(root, 0, text.baselineOffset).y
    }

    function test_dropDownListsItsOptionsAndLeavesTheChoiceToTheScreen() {
        const field = place(currencyField)
        verify(!field.chosen)
        spy.clear()
        spy.target = field
        spy.signalName = "activated"
        mouseClick(field)
        TestSupport.advance(300)
        verify(field.open)
        mouseClick(findChild(field.menu.contentItem, "currency-USD"))
        TestSupport.advance(300)
        compare(spy.count, 1)
        compare(spy.signalArguments[0][0], "USD")
        verify(!field.open)
        // The field shows what the screen chose, not what was clicked.
        verify(!field.chosen)
        field.value = "USD"
        compare(findChild(field, "dropDownText").text, "$  USD")
        field.value = "GBP"
        verify(!field.chosen)
    }

    function test_dropDownOpensFromTheKeyboard() {
        const field = place(currencyField, { value: "INR" })
        field.forceActiveFocus()
        keyClick(Qt.Key_Space)
        TestSupport.advance(300)
        verify(field.open)
        verify(findChild(field.menu.contentItem, "currency-INR").current)
        keyClick(Qt.Key_Escape)
        TestSupport.advance(300)
        verify(!field.open)
    }

    function test_dropDownOverAListModel() {
        const field = place(categoryField)
        compare(findChild(field, "dropDownText").text, "Choose a category")
        field.value = "food"
        compare(findChild(field, "dropDownText").text, "Food & dining")
        compare(field.current.icon, "restaurant")
        mouseClick(field)
        TestSupport.advance(300)
        verify(findChild(field.menu.contentItem, "category-food").current)
        mouseClick(findChild(field.menu.contentItem, "category-other"))
        compare(field.value, "food")
    }

    function test_dropDownShowsTheChosenColourDot() {
        const field = place(walletField)
        const dot = findChild(field, "dropDownDot")
        verify(dot.visible)
        compare(dot.color, Qt.color("#0F766E"))
        compare(findChild(field, "dropDownText").text, "Travel")
    }

    function test_longSegmentLabelShrinksToFit() {
        const segments = place(segmentsComponent, { width: 340 })
        const shrunk = findChild(findChild(segments, "range-quarter"), "segmentLabel")
        verify(shrunk.font.pixelSize < 13)
        verify(shrunk.font.pixelSize >= 9)
        verify(!shrunk.truncated)
        verify(shrunk.contentWidth <= shrunk.width + 0.5)
        // A label that fits keeps its size.
        const fitting = findChild(findChild(segments, "range-week"), "segmentLabel")
        compare(fitting.font.pixelSize, 13)
        compare(fitting.width, fitting.implicitWidth)
        compare(findChild(segments, "segmentDivider").x, 170)
    }

    function test_chipShowsItsColourDot() {
        const chip = place(chipComponent)
        const dot = findChild(chip, "chipDot")
        verify(dot.visible)
        compare(dot.color, Qt.color("#84CC16"))
        // A selected filter chip shows its check in the dot's place.
        chip.selected = true
        verify(!dot.visible)
    }

    function test_expandableRowOpensAndClosesOnItsOwn() {
        const row = place(expandableComponent)
        const closedHeight = row.height
        const answer = findChild(row, "answer")
        verify(!row.expanded)
        mouseClick(findChild(row, "expandableHeader"))
        verify(row.expanded)
        TestSupport.advance(300)
        compare(row.height, closedHeight + findChild(row, "expandableBody").implicitHeight)
        verify(answer.visible)
        row.forceActiveFocus()
        keyClick(Qt.Key_Space)
        verify(!row.expanded)
        TestSupport.advance(300)
        compare(row.height, closedHeight)
    }

    // Each line takes the style's line height in pixels: body medium is 14
    // pixels on 20.
    function test_linesTakeTheStylesLineHeight() {
        const paragraph = place(paragraphComponent)
        verify(paragraph.lineCount >= 3)
        compare(paragraph.height, paragraph.lineCount * 20)
        compare(paragraph.lineHeight, 20)
    }

    // An action sits on its message's line.
    function test_actionLabelsLineUpWithTheirMessage() {
        const toast = place(toastComponent)
        const message = findChild(toast, "toastMessage")
        const label = findChild(toast, "toastActionLabel")
        fuzzyCompare(baselineIn(toast, label), baselineIn(toast, message), 0.5)

        const bar = place(barComponent)
        bar.show("Could not open that photo.", { actionLabel: "Retry", persistent: true })
        TestSupport.advance(400)
        const barText = findChild(bar, "messageText")
        const barLabel = findChild(findChild(bar, "messageAction"), "buttonLabel")
        fuzzyCompare(baselineIn(bar, barLabel), baselineIn(bar, barText), 0.5)
    }
}
