import QtQuick
import QtTest
import Tallyn
import TallynTest

// With the desktop asking to reduce motion, a rail tile takes its selected
// and hovered looks at once.
TestCase {
    id: testCase
    name: "ShellRailReducedMotion"
    when: windowShown

    Item { id: stage; parent: testCase.Window.contentItem; width: 200; height: 300 }

    Component {
        id: buttonComponent
        ShellRailButton {
            x: 20
            y: 20
            width: 84
            label: "Budgets"
            icon: "pie_chart_outline_rounded"
            selectedIcon: "pie_chart_rounded"
        }
    }

    function test_selectionShowsAtOnce() {
        verify(Theme.reduceMotion)
        const button = createTemporaryObject(buttonComponent, stage)
        verify(TestSupport.waitForLayout(button))
        const bar = findChild(button, "railGoldBar")
        const label = findChild(button, "railLabel")
        compare(bar.width, 0)

        button.selected = true
        TestSupport.advance(16)
        compare(bar.width, 14)
        compare(label.color, Qt.color("white"))

        button.selected = false
        TestSupport.advance(16)
        compare(bar.width, 0)
        // The unselected label is the on-surface colour at 78 %.
        fuzzyCompare(label.color.a, 0.78, 0.01)
        fuzzyCompare(label.color.r, button.contentColor.r, 0.01)
    }

    function test_hoverRisesAtOnce() {
        const button = createTemporaryObject(buttonComponent, stage)
        verify(TestSupport.waitForLayout(button))
        mouseMove(button, 40, 35)
        TestSupport.advance(16)
        verify(button.raised)
        compare(findChild(button, "railTile").y, -2)
        mouseMove(stage, 180, 280)
    }
}
