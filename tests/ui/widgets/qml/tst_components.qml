import QtQuick
import QtTest
import Tallyn
import TallynTest

TestCase {
    id: testCase
    name: "Components"
    when: windowShown
    width: 640
    height: 480

    // TestCase itself is invisible: what the tests press lives in the window.
    Item {
        id: stage
        parent: testCase.Window.contentItem
        width: 640
        height: 480
    }

    Component { id: textComponent; AppText {} }
    Component { id: barComponent; BudgetBar { width: 200 } }
    Component { id: moneyComponent; AnimatedMoney { currency: "INR" } }
    Component { id: appearComponent; Appear { width: 100; height: 40; Rectangle { anchors.fill: parent } } }
    Component { id: fadeComponent; FadeOnChange { width: 100; height: 500 } }
    Component {
        id: pressComponent
        Pressable {
            width: 120
            height: 48
            pressedScale: 0.9
            property int taps: 0
            Rectangle {
                width: 120
                height: 48
                TapHandler { onTapped: parent.parent.parent.taps += 1 }
            }
        }
    }

    function init() {
        Theme.mode = Theme.Light
        TestSupport.advance(250)
    }

    function test_textIsPlainByDefault() {
        const text = createTemporaryObject(textComponent, stage, { text: "<b>bold</b> &amp;" })
        compare(text.textFormat, Text.PlainText)
        compare(text.font.family, "PlusJakartaSans")
        compare(text.color, Theme.scheme.onSurface)
        const plain = createTemporaryObject(textComponent, stage, { text: "<b>bold</b>" })
        verify(plain.implicitWidth > createTemporaryObject(textComponent, stage, { text: "bold" }).implicitWidth)
    }

    function test_budgetBarColours_data() {
        return [
            { tag: "0.7499", fraction: 0.7499, role: "primary" },
            { tag: "0.75", fraction: 0.75, role: "warning" },
            { tag: "1.0", fraction: 1.0, role: "expense" },
            { tag: "1.3", fraction: 1.3, role: "expense" },
            { tag: "-0.2", fraction: -0.2, role: "primary" },
        ]
    }

    function test_budgetBarColours(data) {
        const bar = createTemporaryObject(barComponent, stage, { fraction: data.fraction })
        const fill = findChild(bar, "fill")
        const expected = data.role === "primary" ? Theme.scheme.primary : Theme.finance[data.role]
        compare(fill.color, expected)
        compare(findChild(bar, "track").color, Theme.finance.mutedFill)
        compare(bar.height, 8)
        // Drawn at once on first display.
        compare(fill.width, 200 * Math.min(1, Math.max(0, data.fraction)))
    }

    function test_budgetBarLengthRunsColourSwitchesAtOnce() {
        const bar = createTemporaryObject(barComponent, stage, { fraction: 0.5 })
        const fill = findChild(bar, "fill")
        bar.fraction = 1.2
        compare(fill.color, Theme.finance.expense)
        TestSupport.advance(325)
        verify(fill.width > 100 && fill.width < 200, "width " + fill.width)
        TestSupport.advance(325)
        compare(fill.width, 200)
    }

    function test_animatedMoneyCountsInWholeMinorUnits() {
        const money = createTemporaryObject(moneyComponent, stage, { amount: 12345 })
        compare(money.text, "₹123.45")
        money.amount = 0
        TestSupport.advance(100)
        const part = money.text
        verify(part !== "₹123.45" && part !== "₹0.00", part)
        verify(/^₹\d+\.\d\d$/.test(part), part)
        TestSupport.advance(600)
        compare(money.text, "₹0.00")
    }

    function test_appearWaitsForItsDelay() {
        const appear = createTemporaryObject(appearComponent, stage, { delay: 200 })
        const holder = findChild(appear, "appearHolder")
        TestSupport.advance(150)
        compare(holder.opacity, 0)
        compare(holder.scale, 0.98)
        TestSupport.advance(570)
        compare(holder.opacity, 1)
        compare(holder.scale, 1)
    }

    function test_fadeOnChangeRunsOnANewKeyOnly() {
        const fade = createTemporaryObject(fadeComponent, stage, { key: 0 })
        const holder = findChild(fade, "fadeHolder")
        compare(holder.opacity, 1)
        fade.key = 0
        TestSupport.advance(16)
        compare(holder.opacity, 1)
        fade.key = 1
        TestSupport.advance(16)
        verify(holder.opacity < 1)
        TestSupport.advance(100)
        // A further key restarts the fade from the start.
        fade.key = 2
        TestSupport.advance(16)
        verify(holder.opacity < 0.5, "opacity " + holder.opacity)
        TestSupport.advance(240)
        compare(holder.opacity, 1)
    }

    function test_pressableShrinksUntilTheyLetGo() {
        const press = createTemporaryObject(pressComponent, stage)
        const holder = findChild(press, "pressHolder")
        verify(TestSupport.waitForLayout(press))
        mousePress(press, 60, 24)
        TestSupport.advance(200)
        compare(holder.scale, 0.9)
        mouseMove(press, 400, 300)
        TestSupport.advance(200)
        compare(holder.scale, 0.9)
        mouseRelease(press, 400, 300)
        TestSupport.advance(200)
        compare(holder.scale, 1)
        // Taps still reach what it holds.
        mouseClick(press, 60, 24)
        compare(press.taps, 1)
    }

    function test_themeChangeCrossesOverIn200Ms() {
        const light = Theme.finance.income
        Theme.mode = Theme.Dark
        TestSupport.advance(100)
        const half = Theme.finance.income
        verify(half.g > light.g && half.g < 0xD3 / 255, "green " + half.g)
        TestSupport.advance(100)
        compare(Theme.finance.income, Qt.color("#34D399"))
        compare(Theme.pageBackground, Qt.color("#0A1220"))
    }
}
