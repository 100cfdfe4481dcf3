/*
 * Checks the arithmetic behind the charts without drawing: axis steps and ticks, slots and bar
 * rectangles, pointer hits, donut rings, smoothed curves, cut lines, easing and the morph from one
 * set of data to another. The tests call the geometry functions directly and compare the results
 * with numbers worked out by hand. They share no state, so they can run in any order. Pixel y
 * grows downwards throughout, so a larger value has a smaller y.
 */
#include "ui/charts/axis_scale.h"
#include "ui/charts/bar_chart_data.h"
#include "ui/charts/bar_geometry.h"
#include "ui/charts/chart_motion.h"
#include "ui/charts/curve_geometry.h"
#include "ui/charts/donut_chart.h"
#include "ui/charts/donut_geometry.h"
#include "ui/charts/monthly_trend_bars.h"
#include "ui/charts/sparkline.h"

#include <QtTest>

#include <algorithm>

using namespace tallyn;
using namespace tallyn::charts;

// Makes the list types known to Qt's metatype system, through which addColumn and QFETCH pass the
// values of a table.
Q_DECLARE_METATYPE(QList<QPointF>)
Q_DECLARE_METATYPE(QList<QRectF>)
Q_DECLARE_METATYPE(QList<DonutSection>)

namespace {

// The tolerance is absolute, so it also works for an expected 0, where a relative comparison would
// accept nothing but 0 itself. It is meant for results that pass through decimals such as 0.62,
// which have no exact binary form.
bool near(double a, double b)
{
    return std::abs(a - b) < 1e-9;
}

bool nearPoint(QPointF a, QPointF b)
{
    return near(a.x(), b.x()) && near(a.y(), b.y());
}

// A point on a cubic piece at parameter t.
QPointF bezier(QPointF p0, const CubicSegment &s, double t)
{
    // The four weights add up to 1, so the result is a weighted mean of the four points: p0 at t =
    // 0 and s.end at t = 1. A segment does not store its start, which is why p0 comes separately.
    const double u = 1 - t;
    return u * u * u * p0 + 3 * u * u * t * s.control1 + 3 * u * t * t * s.control2 + t * t * t * s.end;
}

// The space is the gap between neighbouring rods in pixels; it makes no difference to a group of
// one rod.
BarGroup group(QList<BarRod> rods, double space = 0)
{
    BarGroup g;
    g.rods = std::move(rods);
    g.rodSpace = space;
    return g;
}

// The fixed colour keeps two rods equal unless a test changes one of them. A width of 0 asks for a
// width that follows the slot.
BarRod rod(double to, double width = 10)
{
    BarRod r;
    r.to = to;
    r.width = width;
    r.color = Qt::red;
    return r;
}

} // namespace

// Qt Test runs the private slots one by one. A slot whose name ends in _data fills the table for
// the slot named without that ending, which then runs once for each row and reads the row with
// QFETCH, so column names and types must match on both sides.
class TestChartGeometry : public QObject {
    Q_OBJECT

private slots:
    // The rows expect span ÷ intervals rounded up to 1, 2, 2.5, 5 or 10 times a power of ten. For
    // the money row that is 1,150,000 ÷ 4 = 287,500, which is above 2.5 × 100,000 and so becomes
    // 500,000.
    void niceSteps_data()
    {
        QTest::addColumn<double>("span");
        QTest::addColumn<int>("intervals");
        QTest::addColumn<double>("step");
        QTest::newRow("100 in 5") << 100.0 << 5 << 20.0;
        QTest::newRow("2.4 rounds up to 2.5") << 12.0 << 5 << 2.5;
        QTest::newRow("250") << 1000.0 << 4 << 250.0;
        QTest::newRow("exact power") << 7.0 << 10 << 1.0;
        // In floating point 0.3 ÷ 3 comes out slightly below 0.1; the step must still be 0.1.
        QTest::newRow("0.3 in 3 is 0.1") << 0.3 << 3 << 0.1;
        QTest::newRow("above 5 carries to 10") << 11.0 << 2 << 10.0;
        QTest::newRow("money: 1,150,000 in 4") << 1150000.0 << 4 << 500000.0;
        QTest::newRow("no span") << 0.0 << 5 << 0.0;
        QTest::newRow("negative span") << -3.0 << 5 << 0.0;
        QTest::newRow("no intervals counts as one") << 3.0 << 0 << 5.0;
    }

    void niceSteps()
    {
        QFETCH(double, span);
        QFETCH(int, intervals);
        QFETCH(double, step);
        QVERIFY2(near(niceStep(span, intervals), step), qPrintable(QString::number(niceStep(span, intervals))));
    }

    // The number of intervals is rounded down: 196 ÷ 40 = 4.9 gives 4, and 1150 ÷ 4 = 287.5
    // becomes 500. Five intervals would give 230 and so a step of 250. With one interval, 1150
    // itself becomes 2000.
    void autoStepAllowsALinePer40Pixels()
    {
        // 196 pixels: 4 intervals at most.
        QCOMPARE(autoStep(1150, 196), 500.0);
        // 39 pixels still get one interval.
        QCOMPARE(autoStep(1150, 39), 2000.0);
    }

    void ticks_data()
    {
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("step");
        QTest::addColumn<QList<double>>("ticks");
        QTest::newRow("to the top") << 0.0 << 1000.0 << 250.0 << QList<double> {0, 250, 500, 750, 1000};
        QTest::newRow("below the top") << 0.0 << 1150.0 << 500.0 << QList<double> {0, 500, 1000};
        // 0.1 + 0.2 is slightly more than 0.3 in floating point, so a strict comparison with the
        // maximum would lose the last tick.
        QTest::newRow("rounding error at the top")
            << 0.1 << 0.3 << 0.1 << QList<double> {0.1, 0.2, 0.30000000000000004};
        QTest::newRow("no step") << 0.0 << 10.0 << 0.0 << QList<double> {};
        QTest::newRow("empty axis") << 5.0 << 1.0 << 1.0 << QList<double> {};
    }

    void ticks()
    {
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(double, step);
        QFETCH(QList<double>, ticks);
        const QList<double> actual = axisTicks(min, max, step);
        // A failed QCOMPARE leaves the function, so the loop below cannot index past the end of a
        // shorter result.
        QCOMPARE(actual.size(), ticks.size());
        for (qsizetype i = 0; i < ticks.size(); ++i)
            QVERIFY(std::abs(actual[i] - ticks[i]) < 1e-12);
    }

    // Only a tick that lies on the maximum loses its title. With a maximum of 1150 the last tick,
    // 1000, is below the top and keeps it.
    void titledTicksLeaveTheTopOut()
    {
        QCOMPARE(titledTicks({0, 250, 500, 750, 1000}, 1000), (QList<double> {0, 250, 500, 750}));
        QCOMPARE(titledTicks({0, 500, 1000}, 1150), (QList<double> {0, 500, 1000}));
    }

    void scales()
    {
        // Domain 0 to 100 on the range 200 to 0, as for a chart 200 pixels high: 25 lies a quarter
        // of the way up, at 200 − 50 = 150. Values outside the domain are not clamped, so 150 maps
        // to −100, above the chart.
        const LinearScale values {0, 100, 200, 0};
        QCOMPARE(values.map(25), 150.0);
        QCOMPARE(values.map(100), 0.0);
        QCOMPARE(values.map(150), -100.0);
        // No domain: everything at the range's start.
        QCOMPARE((LinearScale {0, 0, 200, 0}).map(5), 200.0);
    }

    // The area starts at 10 and is 400 wide. Four slots are 100 wide each, so the first centre is
    // 10 + 50 and the last 10 + 350. With no slots there is no width to divide, and the left edge
    // is the answer.
    void slotCentres_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("center");
        QTest::newRow("first of 4") << 0 << 4 << 60.0;
        QTest::newRow("last of 4") << 3 << 4 << 360.0;
        QTest::newRow("only") << 0 << 1 << 210.0;
        QTest::newRow("none") << 0 << 0 << 10.0;
    }

    void slotCentres()
    {
        QFETCH(int, index);
        QFETCH(int, count);
        QFETCH(double, center);
        QCOMPARE(slotCenter(index, count, 10, 400), center);
    }

    // In the first row slot 106 starts at 46 + 106 × 9 = 1000, exactly the left edge, and (1700 −
    // 46) ÷ 9 = 183.8 makes 183 the last. With a margin of 20 the right edge is 1720, where slot
    // 186 only begins, so 185 is the last. The other rows show the result kept within 0 and 4999.
    void slotsInViewOfAScrolledChart_data()
    {
        QTest::addColumn<double>("viewLeft");
        QTest::addColumn<double>("margin");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        // 5000 slots of 9 pixels after 46 pixels of titles, a 700-pixel view.
        QTest::newRow("middle") << 1000.0 << 0.0 << 106 << 183;
        QTest::newRow("middle with reach") << 1000.0 << 20.0 << 103 << 185;
        QTest::newRow("start") << 0.0 << 0.0 << 0 << 72;
        QTest::newRow("end") << 44346.0 << 0.0 << 4922 << 4999;
    }

    void slotsInViewOfAScrolledChart()
    {
        QFETCH(double, viewLeft);
        QFETCH(double, margin);
        QFETCH(int, first);
        QFETCH(int, last);
        const auto range = slotsInView(5000, 46, 45000, viewLeft, viewLeft + 700, margin);
        QCOMPARE(range.first, first);
        QCOMPARE(range.second, last);
        // No slots give a first index above the last, so a loop from first to last does not run.
        QVERIFY(slotsInView(0, 46, 45000, 0, 700, 0).first > slotsInView(0, 46, 45000, 0, 700, 0).second);
    }

    void rodsAndStacks()
    {
        // The arguments are centre, width and the two ends. The ends may come in either order; the
        // rectangle keeps a positive height, as a rod that grows downwards needs.
        QCOMPARE(rodRect(50, 10, 200, 100), QRectF(45, 100, 10, 100));
        QCOMPARE(rodRect(50, 10, 100, 200), QRectF(45, 100, 10, 100));
        const LinearScale scale {0, 100, 200, 0};
        // A negative amount takes no room; the next segment starts where the last ended.
        QCOMPARE(stackRects(50, 10, scale, {25, -5, 50}),
            (QList<QRectF> {QRectF(45, 150, 10, 50), QRectF(45, 150, 10, 0), QRectF(45, 50, 10, 100)}));
        // The margins are left, top, right and bottom: 45 − 4 = 41 and 100 − 20 = 80, with the
        // width growing by 8 and the height by 40.
        QCOMPARE(widened(QRectF(45, 100, 10, 100), QMarginsF(4, 20, 4, 20)), QRectF(41, 80, 18, 140));
    }

    void slotFollowingWidths_data()
    {
        QTest::addColumn<double>("slot");
        QTest::addColumn<double>("width");
        QTest::newRow("follows the slot") << 20.0 << 12.4;
        QTest::newRow("never below 4") << 3.0 << 4.0;
        QTest::newRow("never above 34") << 100.0 << 34.0;
    }

    // The bare share of 0.62 would give 1.86 for a slot of 3 and 62 for a slot of 100, so those
    // two rows test the limits of 4 and 34.
    void slotFollowingWidths()
    {
        QFETCH(double, slot);
        QFETCH(double, width);
        QVERIFY(near(slotFraction(slot, 0.62, 4, 34), width));
    }

    // Where both areas contain the point, the nearer centre decides: at x = 10 the distances are 4
    // and 5, at x = 11 they are 5 and 4. At 10.5 both are 4.5 and the lower index wins.
    void overlappingAreas_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<int>("area");
        // Two widened areas overlapping between 9 and 12; centres at 6 and 15.
        QTest::newRow("only the first") << QPointF(3, 50) << 0;
        QTest::newRow("overlap, nearer the first") << QPointF(10, 50) << 0;
        QTest::newRow("overlap, nearer the second") << QPointF(11, 50) << 1;
        QTest::newRow("overlap, equally near: the first") << QPointF(10.5, 50) << 0;
        QTest::newRow("on the first's edge") << QPointF(12, 50) << 1;
        QTest::newRow("above both") << QPointF(10, -1) << -1;
        QTest::newRow("beside both") << QPointF(22, 50) << -1;
    }

    void overlappingAreas()
    {
        QFETCH(QPointF, point);
        QFETCH(int, area);
        QCOMPARE(areaAt({QRectF(0, 0, 12, 100), QRectF(9, 0, 12, 100)}, point), area);
    }

    // A value of 50 puts the rod's top at y = 100, so its area begins at 86; the rod spans 145 to
    // 155, so it reaches to 161. The rod of height 0 lies on y = 200 and can be hit only thanks to
    // its margins. The pair is 10 + 4 + 10 = 24 wide, which puts its second rod at 252 to 262.
    void barHitsReachBeyondTheRods_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<int>("group");
        QTest::addColumn<int>("rod");
        // 300 × 200 with three groups at 50, 150 and 250; max 100; rods 10
        // wide reaching 6 further sideways and 14 further up and down.
        QTest::newRow("on the rod") << QPointF(150, 150) << 1 << 0;
        QTest::newRow("6 beside it") << QPointF(161, 150) << 1 << 0;
        QTest::newRow("7 beside it") << QPointF(162, 150) << -1 << -1;
        QTest::newRow("14 above its top") << QPointF(150, 86) << 1 << 0;
        QTest::newRow("15 above its top") << QPointF(150, 85) << -1 << -1;
        QTest::newRow("a rod of height 0") << QPointF(50, 199) << 0 << 0;
        QTest::newRow("the second rod of a pair") << QPointF(258, 150) << 2 << 1;
    }

    void barHitsReachBeyondTheRods()
    {
        QFETCH(QPointF, point);
        QFETCH(int, group);
        QFETCH(int, rod);
        BarChartData data;
        data.maxY = 100;
        data.hitMargins = QMarginsF(6, 14, 6, 14);
        // The leading :: is needed because the fetched variables group and rod hide the helper
        // functions of the same names.
        data.groups = {::group({::rod(0)}), ::group({::rod(50)}), ::group({::rod(50), ::rod(50)}, 4)};
        const BarHit hit = barHitAt(data, 300, 200, point);
        QCOMPARE(hit.group, group);
        QCOMPARE(hit.rod, rod);
    }

    // The group starts at 100 − 11 = 89, so the rod centres are 89 + 4.5 and 89 + 9 + 4 + 4.5.
    void rodsOfAGroupStandSideBySide()
    {
        BarChartData data;
        data.groups = {group({::rod(1, 9), ::rod(1, 9)}, 4)};
        // Centred on the slot: 9 + 4 + 9 = 22 wide around 100.
        QCOMPARE(barRodCenters(data, 0, QRectF(0, 0, 200, 100)), (QList<double> {93.5, 106.5}));
        // Rods without a width follow the slot: 200 ÷ 1 × 0.62 clamped to 34.
        data.groups = {group({::rod(1, 0)})};
        QCOMPARE(barRodWidth(data, data.groups[0].rods[0], QRectF(0, 0, 200, 100)), 34.0);
    }

    void morphingBars()
    {
        BarChartData from;
        from.maxY = 200;
        from.groups = {group({::rod(100)})};
        BarChartData to;
        to.maxY = 100;
        BarRod stacked = ::rod(80);
        // The segments adjoin, and the last one ends at the rod's own value of 80. The morph has
        // to scale both ends of a segment along with the rod to keep it so.
        stacked.segments = {{0, 30, Qt::blue}, {30, 80, Qt::green}};
        to.groups = {group({::rod(50)}), group({stacked})};
        const BarChartData half = lerpBars(from, to, 0.5);
        QCOMPARE(half.maxY, 150.0);
        QCOMPARE(half.groups[0].rods[0].to, 75.0);
        // New bars and their segments grow from 0.
        QCOMPARE(half.groups[1].rods[0].to, 40.0);
        QCOMPARE(half.groups[1].rods[0].segments[1].from, 15.0);
        QCOMPARE(half.groups[1].rods[0].segments[1].to, 40.0);
        // Growing from nothing keeps the axis.
        QCOMPARE(lerpBars(BarChartData {}, to, 0.25).maxY, 100.0);
        // At the end the result must equal the target in every compared field, with no rest of the
        // old data left.
        QCOMPARE(lerpBars(from, to, 1), to);
    }

    void keysFollowTheDrawnData()
    {
        BarChartData a;
        a.groups = {group({::rod(10)})};
        // The copy is a separate object with equal contents, so equal keys show that the key comes
        // from the contents.
        BarChartData b = a;
        QCOMPARE(barDataKey(a, true), barDataKey(b, true));
        b.groups[0].rods[0].color = Qt::blue;
        QVERIFY(barDataKey(a, true) != barDataKey(b, true));
        // Without colours a new theme keeps the key.
        QCOMPARE(barDataKey(a, false), barDataKey(b, false));
        // A changed value must change the key even when colours are left out of it.
        b.groups[0].rods[0].to = 11;
        QVERIFY(barDataKey(a, false) != barDataKey(b, false));
    }

    // The arguments are values, thicknesses, hole radius and start angle in degrees. 1 of 4 sweeps
    // 90 from −90, and the other 270 follow from 0; the outer radii are 62 + 34 = 96 and 62 + 46 =
    // 108.
    void donutSectionsAreRingsOfTheirOwnThickness()
    {
        const QList<DonutSection> sections = donutSections({1, 3}, {34, 46}, 62, -90);
        QCOMPARE(sections, (QList<DonutSection> {{-90, 90, 62, 96}, {0, 270, 62, 108}}));
        // Nothing above 0: nothing sweeps.
        const QList<DonutSection> empty = donutSections({0, -2}, {34, 34}, 62, -90);
        QCOMPARE(empty[0].sweep, 0.0);
        QCOMPARE(empty[1].sweep, 0.0);
        // A negative value counts as 0.
        QCOMPARE(donutSections({-1, 2}, {10, 10}, 0, 0)[1].sweep, 360.0);
    }

    // Angles run clockwise from the right, so −90 is the top and 90 the bottom. Each section is
    // tested against its own outer radius: 100 misses the first ring, which ends at 96, but hits
    // the second. The angle 180 lies 270 beyond the start at −90, well inside the second section.
    void donutHits_data()
    {
        QTest::addColumn<double>("angle");
        QTest::addColumn<double>("radius");
        QTest::addColumn<int>("section");
        // Section 0 from the top a quarter turn clockwise, ring 62 to 96;
        // section 1 the rest, ring 62 to 108.
        QTest::newRow("first, up and right") << -45.0 << 80.0 << 0;
        QTest::newRow("first, beyond its ring") << -45.0 << 100.0 << -1;
        QTest::newRow("second, beyond the first's ring") << 90.0 << 100.0 << 1;
        QTest::newRow("in the hole") << 90.0 << 50.0 << -1;
        QTest::newRow("outside every ring") << 90.0 << 109.0 << -1;
        QTest::newRow("the boundary: the first") << 0.0 << 80.0 << 0;
        QTest::newRow("left, past a full turn") << 180.0 << 80.0 << 1;
    }

    void donutHits()
    {
        QFETCH(double, angle);
        QFETCH(double, radius);
        QFETCH(int, section);
        const QPointF centre(120, 120);
        const QList<DonutSection> sections = donutSections({1, 3}, {34, 46}, 62, -90);
        QCOMPARE(donutSectionAt(sections, centre, polarPoint(centre, angle, radius)), section);
    }

    // A slice present on both sides moves in value and thickness: 1 to 3 gives 2, and 34 to 46
    // gives 40. A new slice grows only in value, from 0, and has its full thickness from the
    // start, so it opens like a fan.
    void morphingDonut()
    {
        DonutChartData from {{{1, Qt::red, 34}}, 62, 3, -90};
        DonutChartData to {{{3, Qt::red, 46}, {2, Qt::blue, 34}}, 62, 3, -90};
        const DonutChartData half = lerpDonut(from, to, 0.5);
        QCOMPARE(half.slices[0].value, 2.0);
        QCOMPARE(half.slices[0].thickness, 40.0);
        QCOMPARE(half.slices[1].value, 1.0);
        QCOMPARE(half.slices[1].thickness, 34.0);
    }

    // A control point lies s times the distance between the neighbours on either side away from
    // its point, with s half the smoothness. At (1, 10) the neighbours are (0, 0) and (2, 0), so
    // the offset is 0.35 across and 0 up, giving 0.65 and 1.35 at height 10. At the ends of the
    // line the point itself stands in for the absent neighbour.
    void monotoneControlPoints()
    {
        const QList<QPointF> points {{0, 0}, {1, 10}, {2, 0}, {3, 5}};
        const QList<CubicSegment> curve = monotoneCurve(points, 0.35);
        QCOMPARE(curve.size(), 3);
        // s = 0.175; the first piece has no point before it.
        QVERIFY(nearPoint(curve[0].control1, {0.175, 1.75}));
        QVERIFY(nearPoint(curve[0].control2, {0.65, 10}));
        QVERIFY(nearPoint(curve[1].control1, {1.35, 10}));
        QVERIFY(nearPoint(curve[1].control2, {1.65, 0.875}));
        // Unclamped the control would dip to −0.875 below the piece's range.
        QVERIFY(nearPoint(curve[2].control1, {2.35, 0}));
        QVERIFY(nearPoint(curve[2].control2, {2.825, 4.125}));
        QCOMPARE(curve[2].end, QPointF(3, 5));
        QVERIFY(monotoneCurve({{0, 0}}, 0.35).isEmpty());
    }

    // Each row would overshoot without clamping. In the peak row the control after (1, 100) would
    // lie at 100 + 0.175 × 95 = 116.6; in the step row the control before (1, 0) would lie at
    // −0.175 × 50 = −8.75, under a flat piece.
    void curvesNeverOvershoot_data()
    {
        QTest::addColumn<QList<QPointF>>("points");
        QTest::addColumn<double>("smoothness");
        QTest::newRow("a peak") << QList<QPointF> {{0, 0}, {1, 100}, {2, 95}, {3, 0}} << 0.35;
        QTest::newRow("a step") << QList<QPointF> {{0, 0}, {1, 0}, {2, 50}, {3, 50}, {4, 0}} << 0.35;
        QTest::newRow("very smooth") << QList<QPointF> {{0, 10}, {1, 0}, {2, 10}, {3, 0}} << 1.0;
    }

    void curvesNeverOvershoot()
    {
        QFETCH(QList<QPointF>, points);
        QFETCH(double, smoothness);
        const QList<CubicSegment> curve = monotoneCurve(points, smoothness);
        for (qsizetype i = 0; i < curve.size(); ++i) {
            const double low = std::min(points[i].y(), points[i + 1].y());
            const double high = std::max(points[i].y(), points[i + 1].y());
            // Samples 51 points of the piece, both ends included. The slack of 1e-9 only absorbs
            // rounding, since a flat piece has equal limits.
            for (int k = 0; k <= 50; ++k) {
                const double y = bezier(points[i], curve[i], k / 50.0).y();
                QVERIFY2(y >= low - 1e-9 && y <= high + 1e-9,
                    qPrintable(QStringLiteral("piece %1 at %2: %3").arg(i).arg(k).arg(y)));
            }
        }
    }

    // The pieces are 5 and 6 long. A length of 7 ends 2 into the second piece, at (3, 6). A cut
    // exactly at the corner adds no second point there, while a length of 0 still gives a line of
    // two equal points.
    void cuttingPolylines_data()
    {
        QTest::addColumn<double>("length");
        QTest::addColumn<QList<QPointF>>("line");
        QTest::addColumn<QPointF>("end");
        QTest::newRow("inside the second piece") << 7.0 << QList<QPointF> {{0, 0}, {3, 4}, {3, 6}} << QPointF(3, 6);
        QTest::newRow("at a corner") << 5.0 << QList<QPointF> {{0, 0}, {3, 4}} << QPointF(3, 4);
        QTest::newRow("nothing") << 0.0 << QList<QPointF> {{0, 0}, {0, 0}} << QPointF(0, 0);
        QTest::newRow("beyond the end") << 100.0 << QList<QPointF> {{0, 0}, {3, 4}, {3, 10}} << QPointF(3, 10);
    }

    void cuttingPolylines()
    {
        QFETCH(double, length);
        QFETCH(QList<QPointF>, line);
        QFETCH(QPointF, end);
        const QList<QPointF> polyline {{0, 0}, {3, 4}, {3, 10}};
        QCOMPARE(polylineLength(polyline), 11.0);
        const PolylineCut cut = cutByLength(polyline, length);
        QCOMPARE(cut.line, line);
        QCOMPARE(cut.end, end);
        // A single point has no piece to cut, so the line is empty whatever the length.
        QVERIFY(cutByLength({{1, 1}}, 3).line.isEmpty());
    }

    // The ease is 1 − (1 − t)³, so 0.5 gives 1 − 0.125 = 0.875, and a t above 1 counts as 1. After
    // the delay the remaining time is stretched to a full run: 550 of the remaining 1100 ms is
    // half way, which gives 0.875 again.
    void easing()
    {
        QCOMPARE(easeOutCubic(0.5), 0.875);
        QCOMPARE(easeOutCubic(2), 1.0);
        // The sparkline of the home card: 350 ms of waiting in 1450.
        const double delay = 350.0 / 1450;
        QCOMPARE(delayedEaseOut(0.2, delay), 0.0);
        QCOMPARE(delayedEaseOut(delay, delay), 0.0);
        QVERIFY(near(delayedEaseOut((350.0 + 550) / 1450, delay), 0.875));
        QCOMPARE(delayedEaseOut(1, delay), 1.0);
        // Without a duration the sparkline is complete at once, whatever the delay, and nothing is
        // divided by 0.
        QCOMPARE(sparkProgress(0.1, 350, 0), 1.0);
        QVERIFY(near(sparkProgress((350.0 + 550) / 1450, 350, 1450), 0.875));
    }

    // In 92 × 32 the points keep 4 pixels from each edge: x runs from 4 to 88, and y from 28 for
    // the smallest value to 4 for the largest. Equal values have no span to scale by and go to the
    // middle, y = 16.
    void sparklinePoints_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<QList<QPointF>>("points");
        QTest::newRow("rising") << QList<double> {1, 3} << QList<QPointF> {{4, 28}, {88, 4}};
        QTest::newRow("flat runs through the middle") << QList<double> {5, 5} << QList<QPointF> {{4, 16}, {88, 16}};
        QTest::newRow("three") << QList<double> {-2, 2, 0} << QList<QPointF> {{4, 28}, {46, 4}, {88, 16}};
        QTest::newRow("one value: nothing") << QList<double> {5} << QList<QPointF> {};
    }

    void sparklinePoints()
    {
        QFETCH(QList<double>, values);
        QFETCH(QList<QPointF>, points);
        QCOMPARE(sparkPoints(values, QSizeF(92, 32)), points);
    }

    // Both controls stand at x = (4 + 88) ÷ 2 = 46, each at the height of its own end, so the
    // curve leaves and arrives level and stays between the two heights.
    void sparklineControlsAtTheMidpoint()
    {
        const QList<CubicSegment> segments = sparkSegments({{4, 28}, {88, 4}});
        QCOMPARE(segments.size(), 1);
        QCOMPARE(segments[0].control1, QPointF(46, 28));
        QCOMPARE(segments[0].control2, QPointF(46, 4));
        QCOMPARE(segments[0].end, QPointF(88, 4));
    }

    // The axis ends a fifth above the largest amount of either kind, so 100 gives 120. If nothing
    // is above 0 it ends at 1, which leaves the scale a span to divide by.
    void trendScale_data()
    {
        QTest::addColumn<QList<double>>("incomes");
        QTest::addColumn<QList<double>>("spendings");
        QTest::addColumn<double>("maxY");
        QTest::newRow("largest income") << QList<double> {100, 50} << QList<double> {20, 80} << 120.0;
        QTest::newRow("largest spending") << QList<double> {10} << QList<double> {200} << 240.0;
        QTest::newRow("nothing above 0") << QList<double> {0, 0} << QList<double> {-5, 0} << 1.0;
    }

    void trendScale()
    {
        QFETCH(QList<double>, incomes);
        QFETCH(QList<double>, spendings);
        QFETCH(double, maxY);
        QList<TrendMonth> months;
        for (qsizetype i = 0; i < incomes.size(); ++i)
            months.append({incomes[i], spendings[i], {}, {}, {}});
        QVERIFY(near(trendMaxY(months), maxY));
    }

    void trendBars()
    {
        // The order of the rods is fixed, income first and spending second. Two rods 9 wide with a
        // gap of 4 make a group 22 wide.
        const QList<BarGroup> groups
            = trendGroups({{100, -500, QStringLiteral("Mar"), QStringLiteral("₹1.00"), QStringLiteral("−₹5.00")}},
                Qt::green, Qt::red);
        QCOMPARE(groups.size(), 1);
        const BarGroup &march = groups[0];
        QCOMPARE(march.label, QStringLiteral("Mar"));
        QCOMPARE(march.rodSpace, 4.0);
        QCOMPARE(march.rods.size(), 2);
        QCOMPARE(march.rods[0].to, 100.0);
        QCOMPARE(march.rods[0].width, 9.0);
        QCOMPARE(march.rods[0].color, QColor(Qt::green));
        QCOMPARE(march.rods[0].tooltip, QStringLiteral("Income\n₹1.00"));
        // Refunds above spending: an empty bar, the negative amount in its tooltip.
        QCOMPARE(march.rods[1].to, 0.0);
        QCOMPARE(march.rods[1].color, QColor(Qt::red));
        QCOMPARE(march.rods[1].tooltip, QStringLiteral("Spent\n−₹5.00"));
    }
};

// The class with Q_OBJECT stands in a source file, so its moc output has to be included below,
// after the class definition.
QTEST_MAIN(TestChartGeometry)
#include "test_chart_geometry.moc"
