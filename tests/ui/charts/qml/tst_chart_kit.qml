import QtQuick
import QtQuick.Layouts
import QtTest
import Tallyn
import TallynTest

TestCase {
    id: testCase
    name: "ChartKit"
    when: windowShown
    width: 960
    height: 640

    // TestCase itself is invisible: what the tests look at lives in the window.
    Item {
        id: stage
        parent: testCase.Window.contentItem
        width: testCase.Window.window ? testCase.Window.window.width : 960
        height: testCase.Window.window ? testCase.Window.window.height : 640
    }

    readonly property var palette: ["#F59E0B", "#84CC16", "#3B82F6", "#EC4899", "#A16207", "#EF4444"]

    function dimmed(name, on) {
        const color = Qt.color(name)
        return on ? Qt.rgba(color.r, color.g, color.b, 0.4) : color
    }

    Component {
        id: trendComponent
        MonthlyTrendChart {
            width: 420
            incomes: [420000, 380000, 0, 510000, 450000, 470000]
            spendings: [310000, 405000, 120000, -5000, 260000, 330000]
            monthLabels: ["Oct", "Nov", "Dec", "Jan", "Feb", "Mar"]
            incomeTexts: ["₹4.2K", "₹3.8K", "₹0", "₹5.1K", "₹4.5K", "₹4.7K"]
            spentTexts: ["₹3.1K", "₹4K", "₹1.2K", "−₹50", "₹2.6K", "₹3.3K"]
        }
    }

    Component {
        id: sparkComponent
        Sparkline {
            width: 92
            height: 32
            color: "white"
            delay: 350
        }
    }

    Component {
        id: legendComponent
        ChartLegend {
            entries: [{ label: "Income", color: Theme.finance.income }, { label: "Spent", color: Theme.finance.expense },
                      { label: "Net spend", color: Theme.finance.expense }]
        }
    }

    // Every kind of the kit as the screens ask for it.
    Component {
        id: galleryComponent
        Rectangle {
            id: gallery
            anchors.fill: parent
            color: Theme.pageBackground

            readonly property int selected: 1

            GridLayout {
                anchors.fill: parent
                anchors.margins: 20
                columns: 3
                columnSpacing: 16
                rowSpacing: 16

                SurfaceCard {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    implicitWidth: 280
                    implicitHeight: 280
                    DonutChart {
                        id: donut
                        anchors.centerIn: parent
                        width: 240
                        height: 240
                        holeRadius: 62
                        gap: 3
                        startAngle: -90
                        sections: [420, 260, 180, 120, 60].map((value, i) => ({
                            value: value,
                            color: testCase.dimmed(testCase.palette[i], i !== gallery.selected),
                            radius: i === gallery.selected ? 46 : 34
                        }))
                    }
                    Column {
                        anchors.centerIn: donut
                        AppText {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "Groceries"
                            textStyle: Theme.text.labelSmall
                            color: Theme.scheme.onSurfaceVariant
                        }
                        AppText {
                            anchors.horizontalCenter: parent.horizontalCenter
                            text: "₹2.6K"
                            textStyle: Theme.text.titleMedium
                            font.weight: Font.ExtraBold
                        }
                    }
                }

                SurfaceCard {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    implicitWidth: 280
                    implicitHeight: 280
                    BarChart {
                        anchors.fill: parent
                        maxY: 420 * 1.15
                        bottomReserved: 26
                        labelGap: 8
                        gridColor: Theme.finance.border
                        labelColor: Theme.scheme.onSurfaceVariant
                        labelFont.family: Theme.text.labelSmall.family
                        labelFont.pixelSize: 10
                        groups: [420, 260, 180, 120, 60, 30].map((value, i) => ({
                            label: ["Food", "Groceri", "Transpo", "Shoppin", "Bills", "Healthc"][i],
                            rods: [{
                                to: value,
                                width: i === gallery.selected ? 28 : 22,
                                topRadius: 7,
                                color: testCase.dimmed(testCase.palette[i], i !== gallery.selected),
                                track: Theme.finance.mutedFill,
                                trackTo: 420 * 1.15
                            }]
                        }))
                    }
                }

                SurfaceCard {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    implicitWidth: 280
                    implicitHeight: 280
                    // Dots on the first and last months reach out of the box.
                    LineChart {
                        anchors.fill: parent
                        anchors.margins: -bleed
                        bleed: 10
                        maxY: 520 * 1.15
                        bottomReserved: 28
                        labelGap: 8
                        gridColor: Theme.finance.border
                        labelColor: Theme.scheme.onSurfaceVariant
                        labelFont.family: Theme.text.labelSmall.family
                        labelFont.pixelSize: 10
                        labels: ["Oct", "Nov", "Dec", "Jan", "Feb", "Mar"]
                        lines: [[300, 420, 380, 520, 410, 460], [120, 180, 90, 260, 210, 240], [60, 80, 140, 100, 70, 120]]
                            .map((values, s) => ({
                                values: values,
                                color: testCase.dimmed(testCase.palette[s], s !== gallery.selected),
                                width: s === gallery.selected ? 4 : 2.5,
                                fill: s === gallery.selected ? Qt.rgba(0.52, 0.8, 0.09, 0.14) : undefined,
                                dots: values.map((v, m) => s === gallery.selected && m === 3 ? 7 : 3.5),
                                dotColor: testCase.palette[s],
                                ring: Theme.scheme.surface,
                                ringWidth: 2
                            }))
                    }
                }

                SurfaceCard {
                    Layout.columnSpan: 2
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    implicitWidth: 560
                    implicitHeight: 240
                    ColumnLayout {
                        anchors.fill: parent
                        spacing: 10
                        ChartLegend {
                            Layout.fillWidth: true
                            entries: [{ label: "Income", color: Theme.finance.income },
                                      { label: "Spent", color: Theme.finance.expense }]
                        }
                        Loader {
                            Layout.fillWidth: true
                            Layout.fillHeight: true
                            sourceComponent: trendComponent
                        }
                    }
                }

                SurfaceCard {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    implicitWidth: 280
                    implicitHeight: 240
                    Rectangle {
                        anchors.centerIn: parent
                        width: 180
                        height: 90
                        radius: 18
                        gradient: Gradient {
                            orientation: Gradient.Horizontal
                            GradientStop { position: 0; color: Theme.finance.heroStart }
                            GradientStop { position: 1; color: Theme.finance.heroEnd }
                        }
                        Sparkline {
                            anchors.centerIn: parent
                            width: 92
                            height: 32
                            color: "white"
                            delay: 350
                            values: [1200, -400, 800, 2600, 1900, 3400]
                        }
                    }
                }
            }
        }
    }

    function init() {
        Theme.mode = Theme.Light
        TestSupport.advance(250)
    }

    function test_trendChartGrowsOncePerFigures() {
        const chart = createTemporaryObject(trendComponent, stage)
        compare(chart.bars.progress, 0)
        TestSupport.advance(500)
        verify(chart.bars.progress > 0.5 && chart.bars.progress < 1, "progress " + chart.bars.progress)
        TestSupport.advance(520)
        compare(chart.bars.progress, 1)
        // The same figures (new texts) do not replay it; a changed figure does.
        chart.spentTexts = ["a", "b", "c", "d", "e", "f"]
        chart.spendings = [310000, 405000, 120000, -5000, 260000, 330000]
        compare(chart.bars.progress, 1)
        chart.spendings = [310000, 405000, 120000, -5000, 260000, 330001]
        compare(chart.bars.progress, 0)
    }

    function test_trendChartTooltipNamesTheBar() {
        const chart = createTemporaryObject(trendComponent, stage)
        TestSupport.advance(1100)
        waitForRendering(chart)
        // March: the last group; its spending bar is the second rod.
        const spent = chart.bars.rodArea(5, 1)
        verify(spent.height > 10)
        mouseMove(chart, spent.x + spent.width / 2, spent.y + spent.height / 2)
        compare(chart.pointedGroup, 5)
        compare(chart.pointedRod, 1)
        const tooltip = findChild(chart, "chartToolTip")
        verify(tooltip !== null)
        tryCompare(tooltip, "visible", true)
        compare(tooltip.text, "Spent\n₹3.3K")
        // January's refunds exceed its spending: an empty bar, the negative amount.
        compare(chart.bars.tooltipOf(3, 1), "Spent\n−₹50")
        compare(chart.bars.rodArea(3, 1).height, 0)
        mouseMove(chart, 2, 2)
        tryCompare(tooltip, "visible", false)
    }

    function test_sparklineTakesNoRoomWithOneValue() {
        const spark = createTemporaryObject(sparkComponent, stage)
        verify(!spark.visible)
        spark.values = [5]
        verify(!spark.visible)
        spark.values = [5, 5]
        verify(spark.visible)
        compare(spark.drawProgress, 0)
        // 350 ms of waiting, then 1100 of drawing.
        TestSupport.advance(340)
        compare(spark.drawProgress, 0)
        TestSupport.advance(660)
        verify(spark.drawProgress > 0.8 && spark.drawProgress < 1, "progress " + spark.drawProgress)
        TestSupport.advance(500)
        compare(spark.drawProgress, 1)
        // The same values do not replay it; new ones do.
        spark.values = [5, 5]
        compare(spark.drawProgress, 1)
        spark.values = [5, 6]
        compare(spark.drawProgress, 0)
    }

    function test_legendWrapsOntoFurtherLines() {
        const wide = createTemporaryObject(legendComponent, stage, { width: 400 })
        const narrow = createTemporaryObject(legendComponent, stage, { width: 120 })
        verify(wide.height > 0)
        verify(narrow.height > wide.height * 2, narrow.height + " vs " + wide.height)
        const swatch = findChild(wide, "legendSwatch")
        compare(swatch.width, 10)
    }

    function test_chartsRepaintOnAThemeChange() {
        const chart = createTemporaryObject(trendComponent, stage)
        TestSupport.advance(1100)
        waitForRendering(chart)
        const income = chart.bars.rodArea(0, 0)
        const x = income.x + income.width / 2
        const y = income.y + income.height / 2
        const light = Theme.finance.income
        verify(Qt.colorEqual(grabImage(chart).pixel(x, y), light))
        Theme.mode = Theme.Dark
        TestSupport.advance(250)
        waitForRendering(chart)
        verify(!Qt.colorEqual(Theme.finance.income, light))
        verify(Qt.colorEqual(grabImage(chart).pixel(x, y), Theme.finance.income))
    }

    function test_gallery() {
        const sizes = [[960, 640], [1600, 1000]]
        for (const size of sizes) {
            testCase.Window.window.width = size[0]
            testCase.Window.window.height = size[1]
            for (const mode of [Theme.Light, Theme.Dark]) {
                Theme.mode = mode
                TestSupport.advance(250)
                const gallery = createTemporaryObject(galleryComponent, stage)
                TestSupport.advance(1600)
                waitForRendering(gallery)
                grabImage(gallery).save(TestSupport.artifactDir + "/chart-kit-" + size[0] + "-"
                                        + (mode === Theme.Dark ? "dark" : "light") + ".png")
                gallery.destroy()
            }
        }
        testCase.Window.window.width = 960
        testCase.Window.window.height = 640
    }
}
