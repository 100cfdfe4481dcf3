#include "support/manual_animation_driver.h"
#include "ui/charts/bar_chart.h"
#include "ui/charts/donut_chart.h"
#include "ui/charts/donut_geometry.h"
#include "ui/charts/line_chart.h"
#include "ui/charts/monthly_trend_bars.h"
#include "ui/charts/sparkline.h"

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

using namespace tallyn;
using namespace tallyn::charts;

namespace {

// A frame painted onto a transparent image.
QImage frame(QSize size, const std::function<void(QPainter &)> &paint)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, true);
    paint(painter);
    return image;
}

QColor at(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y);
}

bool same(const QColor &a, const QColor &b, int tolerance = 2)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
        && std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

QString describe(const QColor &color)
{
    return color.name(QColor::HexArgb);
}

ChartStyle style()
{
    QFont font;
    font.setPixelSize(10);
    return {font, font, Qt::gray, Qt::black, QColor(0, 0, 255)};
}

// Stacked bars of 9-pixel slots after 46 pixels of titles: bar i is blue
// below 50 and green above, with a red background behind bar 2500.
BarChartData manyStackedBars(int count)
{
    BarChartData data;
    data.maxY = 115;
    data.leftReserved = 46;
    data.bottomReserved = 24;
    for (int i = 0; i < count; ++i) {
        BarRod rod;
        rod.to = 100;
        rod.color = Qt::transparent;
        rod.topRadius = 4;
        rod.segments = {{0, 50, Qt::blue}, {50, 100, Qt::green}};
        if (i == 2500) {
            rod.trackColor = Qt::red;
            rod.trackTo = 115;
        }
        data.groups.append({{rod}, 0, QString::number(i % 31 + 1), i == 2500});
    }
    return data;
}

// What the QML engine does around setting an item's properties: items made
// in C++ count as complete until they begin.
void begin(QQmlParserStatus &item)
{
    item.classBegin();
}

void complete(QQmlParserStatus &item)
{
    item.componentComplete();
}

} // namespace

class TestChartPainting : public QObject {
    Q_OBJECT

private slots:
    void rodsStandOnTheAxisWithTracksBehind()
    {
        BarChartData data;
        data.maxY = 100;
        data.grid = false;
        BarRod rod;
        rod.to = 50;
        rod.width = 20;
        rod.color = Qt::red;
        rod.trackColor = Qt::gray;
        rod.trackTo = 100;
        data.groups.append(BarGroup {{rod}, 0, {}, false});
        const QImage image = frame({100, 200}, [&](QPainter &p) {
            BarChart::paintFrame(p, {100, 200}, data, 1, {}, style());
        });
        // The rod fills 0 to 50 (y 100 to 200); the track reaches the top.
        QVERIFY(same(at(image, 50, 150), Qt::red));
        QVERIFY(same(at(image, 50, 50), Qt::gray));
        QCOMPARE(at(image, 30, 150).alpha(), 0);
    }

    void growingRodsFollowTheProgress()
    {
        BarChartData data;
        data.maxY = 100;
        data.grid = false;
        BarRod rod;
        rod.to = 100;
        rod.width = 20;
        rod.color = Qt::red;
        data.groups.append(BarGroup {{rod}, 0, {}, false});
        // Half-way from nothing: up to 50.
        const QImage image = frame({100, 200}, [&](QPainter &p) {
            BarChart::paintFrame(p, {100, 200}, data, 0.5, {}, style());
        });
        QVERIFY(same(at(image, 50, 150), Qt::red));
        QCOMPARE(at(image, 50, 60).alpha(), 0);
    }

    void segmentsStackInsideTheRod()
    {
        BarChartData data;
        data.maxY = 100;
        data.grid = false;
        BarRod rod;
        rod.to = 100;
        rod.width = 20;
        rod.color = Qt::transparent;
        rod.topRadius = 10;
        rod.segments = {{0, 40, Qt::blue}, {40, 100, Qt::green}};
        data.groups.append(BarGroup {{rod}, 0, {}, false});
        const QImage image = frame({100, 100}, [&](QPainter &p) {
            BarChart::paintFrame(p, {100, 100}, data, 1, {}, style());
        });
        QVERIFY(same(at(image, 50, 80), Qt::blue));
        QVERIFY(same(at(image, 50, 30), Qt::green));
        // The top corners are rounded: the corner pixel stays empty.
        QCOMPARE(at(image, 40, 0).alpha(), 0);
        QVERIFY(same(at(image, 50, 1), Qt::green));
    }

    void dashedGridLinesAtTheAutomaticInterval()
    {
        BarChartData data;
        // 0 to 100 over 200 pixels: at most 5 intervals, a step of 20.
        data.maxY = 100;
        const QImage image = frame({100, 200}, [&](QPainter &p) {
            BarChart::paintFrame(p, {100, 200}, data, 1, {}, style());
        });
        // The line of 60 runs at y 80: dashes 4 on, 4 off from the left.
        QVERIFY(at(image, 1, 80).blue() > 100);
        QCOMPARE(at(image, 5, 80).alpha(), 0);
        QCOMPARE(at(image, 1, 90).alpha(), 0);
    }

    void onlyTheViewportIsDrawn()
    {
        const BarChartData data = manyStackedBars(5000);
        const double width = 46 + 9 * 5000;
        // Bar 2500 stands at 46 + 2500.5 × 9 = 22550.5; a view from 22300.
        const double viewportX = 22300;
        const QImage image = frame({700, 220}, [&](QPainter &p) {
            BarChart::paintFrame(p, {700, 220}, data, 1, {}, style(), viewportX, width);
        });
        const int x = int(22550.5 - viewportX);
        QVERIFY2(same(at(image, x, 150), Qt::blue), qPrintable(describe(at(image, x, 150))));
        QVERIFY(same(at(image, x, 60), Qt::green));
        // Its background reaches the top; its neighbours have none.
        QVERIFY(same(at(image, x, 5), Qt::red));
        QCOMPARE(at(image, x + 9, 5).alpha(), 0);
        // The gap between two bars stays empty.
        QCOMPARE(at(image, x + 4, 150).alpha(), 0);
        // The first and the last bar in view are drawn too.
        QVERIFY(same(at(image, int(46 + 2473.5 * 9 - viewportX), 150), Qt::blue));
        QVERIFY(same(at(image, int(46 + 2549.5 * 9 - viewportX), 150), Qt::blue));
    }

    void donutSectionsWithGaps()
    {
        DonutChartData data {{{1, Qt::red, 34}, {3, Qt::blue, 46}}, 62, 3, -90};
        const QSize size(240, 240);
        const QImage image = frame(size, [&](QPainter &p) { DonutChart::paintFrame(p, size, data, 1, data); });
        const QPointF centre(120, 120);
        const QPointF inFirst = polarPoint(centre, -45, 80);
        const QPointF inSecond = polarPoint(centre, 135, 100);
        QVERIFY(same(at(image, int(inFirst.x()), int(inFirst.y())), Qt::red));
        QVERIFY(same(at(image, int(inSecond.x()), int(inSecond.y())), Qt::blue));
        // The hole, the ring's outside and the gap at the top are empty.
        QCOMPARE(at(image, 120, 120).alpha(), 0);
        QCOMPARE(at(image, 120 + 100, 120 - 20).alpha(), 0);
        QCOMPARE(at(image, 120, 120 - 80).alpha(), 0);
    }

    void linesWithDotsAndAreas()
    {
        LineChartData data;
        data.maxY = 100;
        data.grid = false;
        data.bottomReserved = 0;
        ChartLine line;
        line.values = {50, 50, 50};
        line.color = Qt::red;
        line.width = 4;
        line.fillColor = Qt::gray;
        line.dotRadii = {0, 7, 0};
        line.dotColor = Qt::blue;
        line.ringColor = Qt::white;
        line.ringWidth = 2;
        data.lines = {line};
        const QImage image = frame({200, 100}, [&](QPainter &p) {
            LineChart::paintFrame(p, {200, 100}, data, 1, data, style());
        });
        // The line at y 50, the area under it, the dot on the middle point.
        QVERIFY(same(at(image, 50, 50), Qt::red));
        QVERIFY(same(at(image, 50, 80), Qt::gray));
        QCOMPARE(at(image, 50, 20).alpha(), 0);
        QVERIFY(same(at(image, 100, 50), Qt::blue));
        QVERIFY(same(at(image, 100, 57), Qt::white, 40));
    }

    void sparklineDrawsFromTheLeft()
    {
        const QSize size(92, 32);
        const QList<double> values {5, 5};
        // Half-way: the line reaches the middle, with its end dot.
        const QImage half = frame(size, [&](QPainter &p) { SparklineItem::paintSpark(p, size, values, Qt::red, 0.5); });
        QVERIFY(at(half, 20, 16).alpha() > 200);
        QCOMPARE(at(half, 80, 16).alpha(), 0);
        QVERIFY(same(at(half, 46, 16), Qt::red));
        // The fill fades from the line down.
        QVERIFY(at(half, 20, 20).alpha() > 0);
        QVERIFY(at(half, 20, 20).alpha() < 80);
        // At the start neither halo nor dot.
        const QImage start
            = frame(size, [&](QPainter &p) { SparklineItem::paintSpark(p, size, values, Qt::red, 0.02); });
        QCOMPARE(at(start, 6, 13).alpha(), 0);
        // One value draws nothing.
        const QImage single = frame(size, [&](QPainter &p) { SparklineItem::paintSpark(p, size, {5}, Qt::red, 1); });
        QCOMPARE(single, frame(size, [](QPainter &) {}));
    }

    void oneTweenPerKey()
    {
        test::ManualAnimationDriver clock;
        MonthlyTrendBars bars;
        begin(bars);
        bars.setSize({300, 190});
        bars.setDuration(1000);
        bars.setIncomes({100, 200});
        bars.setSpendings({50, 80});
        complete(bars);
        // The first data grows in.
        QCOMPARE(bars.progress(), 0.0);
        QVERIFY(bars.isAnimating());
        clock.advanceMs(500);
        const double midway = bars.progress();
        QVERIFY(midway > 0.5 && midway < 1);
        // The same figures (a new theme, new texts) leave the tween alone.
        bars.setIncomeColor(Qt::green);
        bars.setMonthLabels({QStringLiteral("Jan"), QStringLiteral("Feb")});
        bars.setSpendings({50, 80});
        QCOMPARE(bars.progress(), midway);
        clock.advanceMs(600);
        QCOMPARE(bars.progress(), 1.0);
        QVERIFY(!bars.isAnimating());
        // Another figure replays from 0.
        bars.setSpendings({50, 81});
        QCOMPARE(bars.progress(), 0.0);
        clock.advanceMs(1100);
        QCOMPARE(bars.progress(), 1.0);
        // Without a duration (reduced motion) the end shows at once.
        bars.setDuration(0);
        bars.setIncomes({1, 2});
        QCOMPARE(bars.progress(), 1.0);
        QVERIFY(!bars.isAnimating());
    }

    void morphingChartsShowTheirFirstDataAtOnce()
    {
        test::ManualAnimationDriver clock;
        DonutChart donut;
        begin(donut);
        donut.setSize({240, 240});
        donut.setDuration(150);
        donut.setHoleRadius(62);
        donut.setSections({QVariantMap {
            {QStringLiteral("value"), 1}, {QStringLiteral("color"), QColor(Qt::red)}, {QStringLiteral("radius"), 34}}});
        complete(donut);
        QCOMPARE(donut.progress(), 1.0);
        donut.setGap(3);
        QCOMPARE(donut.progress(), 0.0);
        clock.advanceMs(160);
        QCOMPARE(donut.progress(), 1.0);
        QCOMPARE(donut.sectionAt({120, 120 - 80}), 0);
        QCOMPARE(donut.sectionAt({120, 120}), -1);
    }

    void morphingBarsAfterNoneShowAtOnce()
    {
        test::ManualAnimationDriver clock;
        BarChart chart;
        begin(chart);
        chart.setSize({300, 200});
        chart.setDuration(450);
        complete(chart);
        const QVariantList bars {
            QVariantMap {{QStringLiteral("rods"), QVariantList {QVariantMap {{QStringLiteral("to"), 5}}}}}};
        // Bars set after the chart was built without any, as a binding does.
        chart.setGroups(bars);
        QCOMPARE(chart.progress(), 1.0);
        chart.setMaxY(10);
        QCOMPARE(chart.progress(), 0.0);
        QVERIFY(chart.isAnimating());
        clock.advanceMs(460);
        chart.setGroups({});
        chart.setGroups(bars);
        QCOMPARE(chart.progress(), 1.0);
    }

    void barTapsAndTooltipsInTheItem()
    {
        BarChart chart;
        begin(chart);
        chart.setSize({300, 200});
        chart.setMaxY(100);
        chart.setHitMarginX(6);
        chart.setHitMarginY(14);
        chart.setGroups({
            QVariantMap {{QStringLiteral("rods"),
                QVariantList {QVariantMap {{QStringLiteral("to"), 50}, {QStringLiteral("width"), 10},
                    {QStringLiteral("tooltip"), QStringLiteral("Mon\n₹1.2K")}}}}},
            QVariantMap {{QStringLiteral("rods"),
                QVariantList {QVariantMap {{QStringLiteral("to"), 80}, {QStringLiteral("width"), 10}}}}},
        });
        complete(chart);
        QCOMPARE(chart.groupAt({75, 150}), 0);
        QCOMPARE(chart.rodAt({75, 150}), 0);
        QCOMPARE(chart.groupAt({225, 50}), 1);
        QCOMPARE(chart.groupAt({150, 150}), -1);
        // Outside the item nothing is hit, whatever the touch areas reach.
        QCOMPARE(chart.groupAt({-1, -1}), -1);
        QCOMPARE(chart.rodArea(0, 0), QRectF(70, 100, 10, 100));
        QCOMPARE(chart.tooltipOf(0, 0), QStringLiteral("Mon\n₹1.2K"));
        QCOMPARE(chart.tooltipOf(5, 0), QString());
        // Scrolled by 20: the same bar lies 20 further left in the item.
        chart.setContentWidth(300);
        chart.setViewportX(20);
        QCOMPARE(chart.groupAt({55, 150}), 0);
        QCOMPARE(chart.rodArea(0, 0), QRectF(50, 100, 10, 100));
    }

    void tickValuesFollowTheHeight()
    {
        BarChart chart;
        begin(chart);
        chart.setSize({300, 224});
        chart.setBottomReserved(24);
        chart.setMaxY(1150);
        complete(chart);
        // 200 pixels of plot: at most 5 intervals, of 250; the top is 1150.
        QCOMPARE(chart.tickValues(), (QList<double> {0, 250, 500, 750, 1000}));
        QSignalSpy changed(&chart, &BarChart::tickValuesChanged);
        // 80 pixels: at most 2 intervals, of 1000.
        chart.setHeight(104);
        QCOMPARE(chart.tickValues(), (QList<double> {0, 1000}));
        QCOMPARE(changed.size(), 1);
    }
};

QTEST_MAIN(TestChartPainting)
#include "test_chart_painting.moc"
