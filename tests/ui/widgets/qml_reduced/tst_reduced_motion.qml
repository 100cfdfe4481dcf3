import QtQuick
import QtTest
import Tallyn
import TallynTest

// With the desktop asking to reduce motion, the motion components settle at
// once while the value animations still run.
TestCase {
    id: testCase
    name: "ReducedMotion"
    when: windowShown

    // TestCase itself is invisible: what the tests press lives in the window.
    Item { id: stage; parent: testCase.Window.contentItem; width: 400; height: 300 }

    Component { id: appearComponent; Appear { width: 100; height: 40; delay: 200 } }
    Component { id: fadeComponent; FadeOnChange { width: 100; height: 100 } }
    Component { id: pressComponent; Pressable { width: 100; height: 40; pressedScale: 0.9 } }
    Component { id: barComponent; BudgetBar { width: 200 } }

    function test_motionSettlesAtOnce() {
        verify(Theme.reduceMotion)
        const appear = createTemporaryObject(appearComponent, stage)
        compare(findChild(appear, "appearHolder").opacity, 1)
        compare(findChild(appear, "appearHolder").scale, 1)

        const fade = createTemporaryObject(fadeComponent, stage, { key: 1 })
        fade.key = 2
        TestSupport.advance(16)
        compare(findChild(fade, "fadeHolder").opacity, 1)

        const press = createTemporaryObject(pressComponent, stage)
        verify(TestSupport.waitForLayout(press))
        mousePress(press, 50, 20)
        TestSupport.advance(200)
        verify(press.pressed)
        compare(findChild(press, "pressHolder").scale, 1)
        mouseRelease(press, 50, 20)
    }

    function test_valueAnimationsStillRun() {
        const bar = createTemporaryObject(barComponent, stage, { fraction: 0 })
        bar.fraction = 1
        TestSupport.advance(300)
        const fill = findChild(bar, "fill")
        verify(fill.width > 0 && fill.width < 200, "width " + fill.width)
    }
}
