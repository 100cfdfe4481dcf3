import QtQuick
import QtTest
import Tallyn
import TallynTest

TestCase {
    id: testCase
    name: "AuthScaffoldReducedMotion"
    when: windowShown
    width: 960
    height: 640

    Component {
        id: scaffoldComponent
        AuthScaffold {
            width: 960
            height: 640
            title: "Welcome back"
        }
    }

    // The art stands still, complete, at loop phase 0.12 from the start.
    function test_theArtStandsStill() {
        const frame = createTemporaryObject(scaffoldComponent, testCase.Window.window.contentItem)
        compare(frame.enterProgress, 1)
        compare(frame.loopProgress, 0.12)
        TestSupport.advance(5000)
        compare(frame.enterProgress, 1)
        compare(frame.loopProgress, 0.12)
    }
}
