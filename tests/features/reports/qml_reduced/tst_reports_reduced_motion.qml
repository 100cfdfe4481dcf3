import QtQuick
import QtTest
import Tallyn

TestCase {
    id: testCase
    name: "ReportChartsReducedMotion"
    when: windowShown

    Item {
        id: stage
        parent: testCase.Window.contentItem
        width: 700
        height: 480
    }

    Component {
        id: pieComponent
        SpendingChart3D {
            width: 700
            height: 290
            Component.onCompleted: view.items = [{ category: "food", amount: 700 }, { category: "bills", amount: 300 }]
        }
    }

    function test_theFinishedSceneShowsAtOnce() {
        verify(Theme.reduceMotion)
        const chart = createTemporaryObject(pieComponent, stage)
        compare(chart.view.progress, 1)
        verify(!chart.view.animating)
    }
}
