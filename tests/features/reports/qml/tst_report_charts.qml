import QtQuick
import QtQuick.Layouts
import QtTest
import Tallyn
import TallynTest

TestCase {
    id: testCase
    name: "ReportCharts"
    when: windowShown
    width: 960
    height: 640

    Item {
        id: stage
        parent: testCase.Window.contentItem
        width: testCase.Window.window ? testCase.Window.window.width : 960
        height: testCase.Window.window ? testCase.Window.window.height : 640
    }

    readonly property var items: [{ category: "food", amount: 42000 }, { category: "groceries", amount: 26000 },
                                  { category: "transport", amount: 18000 }, { category: "shopping", amount: 12000 },
                                  { category: "bills", amount: 6000 }, { category: "health", amount: 2500 }]
    readonly property var series: [{ category: "food", values: [30000, 42000, 38000, 52000, 41000, 46000] },
                                   { category: "groceries", values: [12000, 18000, 9000, 26000, 21000, 24000] },
                                   { category: "transport", values: [6000, 8000, 14000, 10000, 7000, 12000] }]
    readonly property var months: ["Oct", "Nov", "Dec", "Jan", "Feb", "Mar"]

    Component {
        id: stackedComponent
        StackedSpendChart {
            property int days: 31
            width: 700
            input: ReportSamples.daily(days)
            compactText: minor => ReportSamples.compact(minor)
            amountText: minor => ReportSamples.amount(minor)
            titleOf: index => ReportSamples.dayTitle(index, days)
        }
    }

    Component {
        id: sceneComponent
        SpendingChart3D {
            width: 700
            height: 290
        }
    }

    function scene(kind, properties) {
        const chart = createTemporaryObject(sceneComponent, stage)
        chart.view.kind = kind
        chart.view.items = testCase.items
        chart.view.series = testCase.series
        chart.view.monthLabels = testCase.months
        for (const key in properties)
            chart.view[key] = properties[key]
        return chart
    }

    function init() {
        Theme.mode = Theme.Light
        TestSupport.advance(250)
    }

    function test_stackedChartFitsOrScrollsFromItsNewestBars() {
        const chart = createTemporaryObject(stackedComponent, stage)
        waitForRendering(chart)
        // 31 days need 46 + 279 pixels: the chart fills its 700.
        compare(chart.flickable.contentWidth, 700)
        compare(chart.flickable.contentX, 0)
        compare(chart.bars.count, 31)
        // 5000 days need 45,046 pixels: it scrolls and opens at its end.
        chart.days = 5000
        compare(chart.bars.count, 5000)
        compare(chart.flickable.contentWidth, 46 + 9 * 5000)
        compare(chart.flickable.contentX, 46 + 9 * 5000 - 700)
        // The painted item stays the size of the view and follows it.
        compare(chart.bars.width, 700)
        compare(chart.bars.viewportX, chart.flickable.contentX)
        chart.flickable.contentX = 1000
        compare(chart.bars.x, 1000)
        // Another number of days opens at the end again.
        chart.days = 4000
        compare(chart.flickable.contentX, 46 + 9 * 4000 - 700)
    }

    function test_aTapSelectsABarAndShowsItsParts() {
        const chart = createTemporaryObject(stackedComponent, stage)
        TestSupport.advance(500)
        waitForRendering(chart)
        const legend = findChild(chart, "stackedLegend")
        const readout = findChild(chart, "stackedReadout")
        verify(legend.visible)
        verify(!readout.visible)
        // The newest day, 31 March.
        const bar = chart.bars.rodArea(30, 0)
        mouseClick(chart.bars, bar.x + bar.width / 2, bar.y + bar.height / 2)
        compare(chart.bars.selectedIndex, 30)
        verify(!legend.visible)
        verify(readout.visible)
        compare(findChild(readout, "readoutTitle").text, "Mon, 31 Mar")
        compare(findChild(readout, "readoutTotal").text, ReportSamples.amount(chart.bars.selectedTotal))
        TestSupport.advance(500)
        if (TestSupport.artifactDir.length > 0)
            grabImage(chart).save(TestSupport.artifactDir + "/stacked-selected-light.png")
        // Again on it clears the selection; so does a tap beside every bar.
        mouseClick(chart.bars, bar.x + bar.width / 2, bar.y + bar.height / 2)
        compare(chart.bars.selectedIndex, -1)
        verify(legend.visible)
        mouseClick(chart.bars, bar.x + bar.width / 2, bar.y + bar.height / 2)
        compare(chart.bars.selectedIndex, 30)
        mouseClick(chart.bars, 20, 10)
        compare(chart.bars.selectedIndex, -1)
    }

    function test_nothingSpentShowsOnlyTheMessage() {
        const chart = createTemporaryObject(stackedComponent, stage, { input: ReportSamples.quiet(31) })
        verify(chart.bars.empty)
        const message = findChild(chart, "stackedEmpty")
        verify(message.visible)
        compare(message.text, "No spending to chart in this period.")
        compare(message.height, 120)
        verify(!chart.flickable.visible)
        verify(!findChild(chart, "stackedLegend").visible)
    }

    function test_theSceneGrowsInAndTurns() {
        const chart = scene(Chart3DItem.Pie, {})
        compare(chart.view.progress, 0)
        TestSupport.advance(450)
        const midway = chart.view.progress
        verify(midway > 0.5 && midway < 1, "progress " + midway)
        waitForRendering(chart)
        const before = chart.view.yaw
        compare(before, -0.45)
        mouseDrag(chart, 300, 150, 100, 0)
        verify(Math.abs(chart.view.yaw - (before - 100 * 0.012)) < 0.02, "yaw " + chart.view.yaw)
        // Vertical movement does nothing.
        const turned = chart.view.yaw
        mouseDrag(chart, 300, 100, 0, 80)
        compare(chart.view.yaw, turned)
        compare(chart.view.progress, midway)
        TestSupport.advance(500)
        compare(chart.view.progress, 1)
    }

    function test_aTapOnABoxSelectsIt() {
        const chart = scene(Chart3DItem.Bar, { items: [{ category: "food", amount: 500 }], yaw: 0 })
        TestSupport.advance(1000)
        waitForRendering(chart)
        // A single box stands in the middle, its front across (350, 130).
        mouseClick(chart, 350, 130)
        compare(chart.view.selectedIndex, 0)
        compare(chart.view.selectedMonth, -1)
        mouseClick(chart, 350, 130)
        compare(chart.view.selectedIndex, -1)
        mouseClick(chart, 350, 130)
        mouseClick(chart, 20, 20)
        compare(chart.view.selectedIndex, -1)
        compare(chart.view.yaw, 0)
    }

    function test_aNewKindReplaysTheGrowIn() {
        const chart = scene(Chart3DItem.Bar, {})
        TestSupport.advance(1000)
        compare(chart.view.progress, 1)
        chart.view.selectedIndex = 2
        chart.view.yaw = 0.3
        compare(chart.view.progress, 1)
        chart.view.kind = Chart3DItem.Line
        compare(chart.view.progress, 0)
    }

    function test_gallery() {
        const sizes = [[960, 640], [1600, 1000]]
        for (const size of sizes) {
            testCase.Window.window.width = size[0]
            testCase.Window.window.height = size[1]
            for (const mode of [Theme.Light, Theme.Dark]) {
                Theme.mode = mode
                TestSupport.advance(250)
                const theme = mode === Theme.Dark ? "dark" : "light"
                const gallery = createTemporaryObject(galleryComponent, stage)
                // Mid-grow, then finished.
                TestSupport.advance(300)
                waitForRendering(gallery)
                grabImage(gallery).save(TestSupport.artifactDir + "/report-charts-growing-" + size[0] + "-" + theme + ".png")
                TestSupport.advance(1200)
                waitForRendering(gallery)
                grabImage(gallery).save(TestSupport.artifactDir + "/report-charts-" + size[0] + "-" + theme + ".png")
                // Each scene turned by a drag of 60 pixels, as it is drawn during the drag.
                for (let k = 0; k < 3; ++k) {
                    const chart = findChild(gallery, "gallery3d-" + k)
                    mousePress(chart, 100, 150)
                    mouseMove(chart, 130, 150)
                    mouseMove(chart, 160, 150)
                    verify(Math.abs(chart.view.yaw - (-0.45 - 60 * 0.012)) < 0.02, "yaw " + chart.view.yaw)
                    mouseRelease(chart, 160, 150)
                }
                waitForRendering(gallery)
                grabImage(gallery).save(TestSupport.artifactDir + "/report-charts-turned-" + size[0] + "-" + theme + ".png")
                gallery.destroy()
            }
        }
        testCase.Window.window.width = 960
        testCase.Window.window.height = 640
    }

    Component {
        id: galleryComponent
        Rectangle {
            anchors.fill: parent
            color: Theme.pageBackground

            GridLayout {
                anchors.fill: parent
                anchors.margins: 16
                columns: 3
                columnSpacing: 12
                rowSpacing: 12

                Repeater {
                    model: [Chart3DItem.Pie, Chart3DItem.Bar, Chart3DItem.Line]
                    SurfaceCard {
                        required property int modelData
                        required property int index
                        Layout.fillWidth: true
                        Layout.preferredHeight: 290 + 2 * padding
                        Layout.alignment: Qt.AlignTop
                        padding: 8
                        SpendingChart3D {
                            objectName: "gallery3d-" + index
                            anchors.fill: parent
                            view.kind: modelData
                            view.items: testCase.items
                            view.series: testCase.series
                            view.monthLabels: testCase.months
                            view.selectedIndex: index === 2 ? 1 : index
                            view.selectedMonth: index === 2 ? 3 : -1
                        }
                    }
                }

                SurfaceCard {
                    Layout.columnSpan: 2
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    StackedSpendChart {
                        width: parent.width
                        input: ReportSamples.monthly(12)
                        topCount: 6
                        compactText: minor => ReportSamples.compact(minor)
                        amountText: minor => ReportSamples.amount(minor)
                    }
                }

                SurfaceCard {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    StackedSpendChart {
                        width: parent.width
                        input: ReportSamples.daily(5000)
                        compactText: minor => ReportSamples.compact(minor)
                        amountText: minor => ReportSamples.amount(minor)
                        titleOf: index => ReportSamples.dayTitle(index, 5000)
                        Component.onCompleted: bars.selectedIndex = 4998
                    }
                }
            }
        }
    }
}
