import QtQuick
import QtTest
import Tallyn

TestCase {
    id: testCase
    name: "ChartsReducedMotion"
    when: windowShown

    Item {
        id: stage
        parent: testCase.Window.contentItem
        width: 640
        height: 480
    }

    Component {
        id: trendComponent
        MonthlyTrendChart {
            width: 400
            incomes: [100, 200]
            spendings: [50, 80]
        }
    }

    Component {
        id: sparkComponent
        Sparkline {
            width: 92
            height: 32
            delay: 350
            values: [1, 3, 2]
        }
    }

    function test_barsAndSparklineShowAtFullSizeAtOnce() {
        verify(Theme.reduceMotion)
        const chart = createTemporaryObject(trendComponent, stage)
        compare(chart.bars.progress, 1)
        verify(!chart.bars.animating)
        chart.spendings = [50, 90]
        compare(chart.bars.progress, 1)
        const spark = createTemporaryObject(sparkComponent, stage)
        compare(spark.drawProgress, 1)
    }
}
