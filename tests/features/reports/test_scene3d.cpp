/*
 * Tests a small 3D renderer for bars, ribbons and pie slabs, and the view item that draws with it.
 * A scene is built from amounts or monthly values, a frame gives the scale and origin for a box,
 * render turns, projects, shades and sorts the scene, and paint, hit tests and taps work on the
 * result. The tests of single steps compare with numbers worked out by hand; others compare whole
 * pictures, or the fitted frame with the box it must stay inside. Tests of the view step its
 * animation with a manual clock.
 */
#include "features/reports/chart3d_item.h"
#include "features/reports/scene3d.h"
#include "support/manual_animation_driver.h"
#include "ui/theme/app_theme.h"
#include "ui/theme/fonts.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include <cmath>
#include <functional>
#include <numbers>

using namespace tallyn;
using namespace tallyn::scene3d;

// Lets the type stand in a test data column, whose cells are stored by meta type. The macro has to
// be used outside any namespace and before the first column of that type.
Q_DECLARE_METATYPE(tallyn::scene3d::Selection)
Q_DECLARE_METATYPE(tallyn::ExplorerKind)

using ViewChange = std::function<void(tallyn::Chart3DItem &)>;
Q_DECLARE_METATYPE(ViewChange)

namespace {

constexpr double pi = std::numbers::pi;

bool near(double a, double b, double tolerance = 1e-9)
{
    // The tolerance is absolute, so values expected to be 0 can be compared too, which a relative
    // comparison handles badly. A NaN on either side makes the result false, so a broken
    // calculation can't pass.
    return std::abs(a - b) < tolerance;
}

bool nearPoint(const Point3 &a, const Point3 &b)
{
    return near(a.x, b.x) && near(a.y, b.y) && near(a.z, b.z);
}

ExplorerItem item(const char *category, qint64 amount)
{
    return {Categories::byId(QString::fromLatin1(category)), amount};
}

ExplorerSeries series(const char *category, std::array<qint64, 6> values)
{
    return {Categories::byId(QString::fromLatin1(category)), values};
}

// A square face on screen (after the identity of a flat scene).
Drawn square(double x, double y, double side, int index)
{
    return {QPolygonF(QRectF(x, y, side, side)), Qt::red, index};
}

const QStringList months {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Apr"),
    QStringLiteral("May"), QStringLiteral("Jun")};

QVariantMap itemEntry(const char *category, qint64 amount)
{
    // The view takes its data as maps with these keys, as QML would hand it over, while the scene
    // functions take the typed items.
    return {{QStringLiteral("category"), QString::fromLatin1(category)}, {QStringLiteral("amount"), amount}};
}

QVariantMap seriesEntry(const char *category, const QVariantList &values)
{
    return {{QStringLiteral("category"), QString::fromLatin1(category)}, {QStringLiteral("values"), values}};
}

// A view of three bars, or three ribbons with their markers, sized and
// coloured as the explorer's, not yet complete.
void setUpView(Chart3DItem &view, Chart3DItem::Kind kind)
{
    // The interface is called directly, as the QML engine does around setting an object's
    // properties. The cast reaches the two calls through the base, where they are public.
    // Everything set between them is in place before the item counts as complete.
    static_cast<QQmlParserStatus &>(view).classBegin();
    view.setSize({700, 290});
    view.setDuration(900);
    view.setFloorColor(QColor(15, 23, 42, 18));
    view.setSceneLabelColor(QColor(15, 23, 42));
    view.setEdgeColor(QColor(255, 255, 255, 89));
    view.setKind(kind);
    view.setItems({itemEntry("food", 500), itemEntry("transport", 300), itemEntry("bills", 120)});
    view.setSeries({seriesEntry("food", {5, 9, 4, 7, 8, 6}), seriesEntry("transport", {2, 3, 6, 1, 4, 5}),
        seriesEntry("bills", {1, 1, 2, 3, 2, 1})});
    view.setMonthLabels(months);
    // From here the grow-in of 900 ms can run. Callers advance the clock themselves to reach a
    // point in it.
    static_cast<QQmlParserStatus &>(view).componentComplete();
}

QImage frameOf(Chart3DItem &view)
{
    // Paints without a window, straight into an image as large as the item. The fill is needed
    // because a new QImage holds undefined pixels, and two equal frames would otherwise differ
    // wherever the view leaves the background bare.
    QImage frame(view.size().toSize(), QImage::Format_ARGB32_Premultiplied);
    frame.fill(Qt::white);
    QPainter painter(&frame);
    view.paint(&painter);
    return frame;
}

void compareRendered(const Rendered &actual, const Rendered &expected)
{
    // The sizes are compared before each loop because a failing QCOMPARE returns from this
    // function, so the loops never index past the shorter list. It returns only from here: the
    // calling test runs on, though it is already marked as failed.
    QCOMPARE(actual.faces.size(), expected.faces.size());
    for (qsizetype i = 0; i < actual.faces.size(); ++i) {
        QCOMPARE(actual.faces[i].path, expected.faces[i].path);
        QCOMPARE(actual.faces[i].color, expected.faces[i].color);
        QCOMPARE(actual.faces[i].index, expected.faces[i].index);
    }
    QCOMPARE(actual.markers, expected.markers);
    QCOMPARE(actual.markerPoints, expected.markerPoints);
    QCOMPARE(actual.labelPoints, expected.labelPoints);
    // Labels are compared by their text alone; where they land on screen is covered by the label
    // points above.
    QCOMPARE(actual.labels.size(), expected.labels.size());
    for (qsizetype i = 0; i < actual.labels.size(); ++i)
        QCOMPARE(actual.labels[i].text, expected.labels[i].text);
}

// The explorer's chart box in the reports page's Categories section with 3D
// on, at the window sizes 960 × 640, 1240 × 820 and 1600 × 1000.
const QList<std::pair<const char *, QSizeF>> chartBoxes {
    {"960x640", QSizeF(780, 290)},
    {"1240x820", QSizeF(504, 290)},
    {"1600x1000", QSizeF(684, 290)},
};

// Seven categories, the tallest bar first (on the left, in front at the
// first yaw), and their six months.
const QList<ExplorerItem> explorerItems {item("electronics", 91000), item("entertainment", 64000),
    item("groceries", 52000), item("food", 30000), item("transport", 21000), item("shopping", 9000),
    item("health", 4000)};
const QList<ExplorerSeries> explorerSeries {series("electronics", {5, 9, 4, 7, 8, 6}),
    series("entertainment", {2, 3, 6, 1, 4, 5}), series("groceries", {1, 1, 2, 3, 2, 1}),
    series("food", {7, 2, 8, 3, 9, 4}), series("transport", {9, 8, 7, 6, 5, 4})};

// The labels' font as the view is given it.
QFont viewLabelFont()
{
    // The family has to be registered before a font is made from it. With an unknown family Qt
    // picks a substitute, the label texts get other widths, and the fitted frames change with
    // them.
    registerFonts();
    return QFont(QString::fromLatin1(textFamily));
}

// What the frame draws that leaves the box, if anything: a face's corner,
// a marker's dot with its ring or a label's text.
QString outsideTheBox(const Rendered &rendered, QSizeF box, const QFont &font)
{
    const QRectF inside(QPointF(0, 0), box);
    // Unlike QRectF::contains, also for a rect without width or height.
    const auto holds = [&](const QRectF &rect) {
        return rect.left() >= inside.left() && rect.right() <= inside.right() && rect.top() >= inside.top()
            && rect.bottom() <= inside.bottom();
    };
    // The search stops at the first thing found outside and describes it with its coordinates, so
    // a failing row tells which part of the scene to look at. An empty result means that
    // everything stays in.
    for (const Drawn &face : rendered.faces) {
        const QRectF bounds = face.path.boundingRect();
        if (!holds(bounds)) {
            return QStringLiteral("a face of item %1, from %2, %3 to %4, %5")
                .arg(face.index)
                .arg(bounds.left())
                .arg(bounds.top())
                .arg(bounds.right())
                .arg(bounds.bottom());
        }
    }
    for (const QPointF &point : rendered.markerPoints) {
        // A dot is at most 8 in radius, when selected, and its ring is 2 wide and centred on that
        // edge, so it reaches 9 from the point. Every marker is given that room, selected or not.
        if (!holds(QRectF(point - QPointF(9, 9), QSizeF(18, 18))))
            return QStringLiteral("a marker");
    }
    for (qsizetype i = 0; i < rendered.labels.size(); ++i) {
        // The extent is relative to the label's point and has to be moved there first. It depends
        // on the font, so this must be the font the frame was fitted with.
        if (!holds(labelExtent(rendered.labels[i], font).translated(rendered.labelPoints[i])))
            return QStringLiteral("the label ") + rendered.labels[i].text;
    }
    return {};
}

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data is no test of its own:
// it fills the table of rows for the slot of the same name, which then runs once per row and reads
// its cells with QFETCH.
class TestScene3D : public QObject {
    Q_OBJECT

private slots:
    void rotationTurnsThenTilts()
    {
        // Straight up with no turn leans back by the tilt.
        QVERIFY(nearPoint(rotate({0, 1, 0}, 0), {0, std::cos(tilt), -std::sin(tilt)}));
        // A quarter turn brings +x to the front (−z), which the tilt then lowers.
        QVERIFY(nearPoint(rotate({1, 0, 0}, pi / 2), {0, -std::sin(tilt), -std::cos(tilt)}));
        // x and z turn about y.
        const Point3 turned = rotate({1, 0, 0}, 0.3);
        // The turn takes the point to x = cos 0.3, z = −sin 0.3. The tilt is about the x axis, so
        // x keeps its value, while y becomes z × sin tilt: a point turned to the front sinks on
        // screen.
        QVERIFY(near(turned.x, std::cos(0.3)));
        QVERIFY(near(turned.y, -std::sin(0.3) * std::sin(tilt)));
    }

    void perspectiveProjection()
    {
        const Frame frame = boxFrame({700, 290});
        // scale = min(700 ÷ 2.5, 290 ÷ 1.7) = 170.588…; origin (350, 191.4).
        const double scale = 290 / 1.7;
        QCOMPARE(project({0, 0, 0}, frame), QPointF(350, 191.4));
        const QPointF right = project({1, 0, 0}, frame);
        QVERIFY(near(right.x(), 350 + scale));
        // Five units away everything is half as large.
        const QPointF far = project({0, 1, 5}, frame);
        // Screen y grows downwards, so a point above the origin gets a smaller y. At z = 0 lengths
        // have the full scale; at z = 5 one unit is 170.59 ÷ 2 = 85.29 long, which puts this point
        // at 191.4 − 85.29 = 106.11.
        QVERIFY(near(far.y(), 191.4 - scale / 2));
        // A wide box is limited by its width.
        QVERIFY(near(project({1, 0, 0}, boxFrame(QSizeF(250, 1000))).x(), 125 + 100));
    }

    void lightFactors_data()
    {
        QTest::addColumn<double>("x");
        QTest::addColumn<double>("y");
        QTest::addColumn<double>("z");
        QTest::addColumn<double>("k");
        // The light comes along (0.35, 0.85, −0.4), whose length is √1.005 = 1.0025, so a face
        // looking up gets 0.85 ÷ 1.0025 = 0.848. The factor is the size of the cosine without its
        // sign, and the normal's own length drops out, as the next row shows with −2.
        QTest::newRow("up") << 0.0 << 1.0 << 0.0 << 0.85 / 1.002496882788171;
        QTest::newRow("down: winding does not matter") << 0.0 << -2.0 << 0.0 << 0.85 / 1.002496882788171;
        QTest::newRow("along the light") << 0.35 << 0.85 << -0.4 << 1.0;
        QTest::newRow("edge-on") << 0.85 << -0.35 << 0.0 << 0.0;
        QTest::newRow("no normal") << 0.0 << 0.0 << 0.0 << 1.0;
    }

    void lightFactors()
    {
        QFETCH(double, x);
        QFETCH(double, y);
        QFETCH(double, z);
        QFETCH(double, k);
        QVERIFY2(near(lightFactor({x, y, z}), k, 1e-12), qPrintable(QString::number(lightFactor({x, y, z}), 'g', 17)));
    }

    void shading_data()
    {
        QTest::addColumn<double>("k");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<QColor>("shaded");
        // u = 0.5 k + 0.62.
        QTest::newRow("edge-on: darkened to 62 %")
            << 0.0 << QColor::fromRgbF(1, 0.5f, 0) << QColor::fromRgbF(0.62f, 0.31f, 0);
        QTest::newRow("u exactly 1: unchanged") << 0.76 << QColor::fromRgbF(1, 0.5f, 0) << QColor::fromRgbF(1, 0.5f, 0);
        // Here u = 1.12, and the part above 1 moves each channel that far towards white: green
        // goes from 0.5 to 0.5 + 0.12 × 0.5 = 0.56 and blue from 0 to 0.12. Red is at 1 already
        // and stays.
        QTest::newRow("square: 12 % towards white")
            << 1.0 << QColor::fromRgbF(1, 0.5f, 0) << QColor::fromRgbF(1, 0.56f, 0.12f);
        QTest::newRow("alpha kept") << 0.0 << QColor::fromRgbF(1, 1, 1, 0.5f)
                                    << QColor::fromRgbF(0.62f, 0.62f, 0.62f, 0.5f);
    }

    void shading()
    {
        QFETCH(double, k);
        QFETCH(QColor, color);
        QFETCH(QColor, shaded);
        const QColor actual = shade(color, k);
        // QColor keeps a channel in 16 bits, so a value read back is off by up to about 0.00001.
        // The tolerance lets that rounding pass but not a step of an 8-bit channel, which is
        // 0.004.
        for (const auto channel : {&QColor::redF, &QColor::greenF, &QColor::blueF, &QColor::alphaF})
            QVERIFY2(near((actual.*channel)(), (shaded.*channel)(), 1e-4), qPrintable(actual.name(QColor::HexArgb)));
    }

    void dimming()
    {
        QVERIFY(near(dim(Qt::red).alphaF(), 0.4, 1e-4));
        // The alpha is multiplied by 0.4, not set to it, so a face that is translucent already
        // becomes fainter still: 0.5 × 0.4 = 0.2.
        QVERIFY(near(dim(QColor::fromRgbF(1, 0, 0, 0.5f)).alphaF(), 0.2, 1e-4));
    }

    void aFaceWithoutANormalIsLitFully()
    {
        // A box of height 0: its front wall's first three corners lie on one line.
        const QList<Face> faces = box(Qt::red, 0, -0.1, 0.1, 0, -0.1, 0.1);
        Scene scene;
        // Face 1 of a box is its front wall. With height 0 its normal has no length, and scaling
        // it to unit length would divide by zero, so it must count as fully lit. Bars pass through
        // this state at the start of each grow-in.
        scene.faces = {faces[1]};
        const Rendered rendered = render(scene, boxFrame({700, 290}), initialYaw);
        QCOMPARE(rendered.faces.size(), 1);
        QCOMPARE(rendered.faces[0].color, shade(Qt::red, 1));
    }

    void boxes()
    {
        const QList<Face> faces = box(Qt::blue, 3, -0.1, 0.1, 0.5, -0.2, 0.2);
        // There is no underside: a top and four walls. Their order matters to other tests, which
        // pick faces by index: 0 is the top, 1 the front wall and 4 the wall at the larger x.
        QCOMPARE(faces.size(), 5);
        for (const Face &face : faces) {
            QCOMPARE(face.index, 3);
            QCOMPARE(face.phase, int(wallPhase));
            QCOMPARE(face.points.size(), 4);
        }
        QCOMPARE(
            faces[0].points, (QList<Point3> {{-0.1, 0.5, -0.2}, {0.1, 0.5, -0.2}, {0.1, 0.5, 0.2}, {-0.1, 0.5, 0.2}}));
        QCOMPARE(faces[4].points, (QList<Point3> {{0.1, 0, -0.2}, {0.1, 0, 0.2}, {0.1, 0.5, 0.2}, {0.1, 0.5, -0.2}}));
    }

    void aSingleBarStandsInTheMiddle()
    {
        const Scene scene = barScene({item("food", 500)}, Qt::gray, Qt::black, 1);
        // The floor, then five faces and a title.
        QCOMPARE(scene.faces.size(), 6);
        // Index −1 marks a face that belongs to no item. Hit tests pass over such a face, and
        // painting with a selection doesn't dim it.
        QCOMPARE(scene.faces[0].index, -1);
        QCOMPARE(scene.faces[0].phase, int(floorPhase));
        // One bar alone would be 1.9 × 0.62 = 1.178 wide, so the cap of 0.2 applies and the box
        // runs from −0.1 to 0.1. A bar grown in fully is 1.15 high here.
        QCOMPARE(scene.faces[1].points[0], (Point3 {-0.1, 1.15, -0.1}));
        QCOMPARE(scene.faces[1].points[1], (Point3 {0.1, 1.15, -0.1}));
        QCOMPARE(scene.labels.size(), 1);
        QCOMPARE(scene.labels[0].text, QStringLiteral("Food"));
        QCOMPARE(scene.labels[0].position, (Point3 {0, 0, -0.56}));
        // Height follows t in proportion, 1.15 × 0.5 = 0.575. The scene functions apply no easing
        // of their own to a bar, so t has to come in eased already.
        QVERIFY(scene.markers.isEmpty());
        // Half-way through the grow-in the box is half as high.
        QCOMPARE(barScene({item("food", 500)}, Qt::gray, Qt::black, 0.5).faces[1].points[0].y, 0.575);
    }

    void sevenBarsGetShorterNames()
    {
        QList<ExplorerItem> items;
        for (const char *id : {"food", "groceries", "transport", "shopping", "bills", "health", "entertainment"})
            items.append(item(id, 100));
        const Scene scene = barScene(items, Qt::gray, Qt::black, 1);
        // With seven bars a title is cut to its first four characters, whereas the single bar
        // above keeps its whole name.
        QCOMPARE(scene.labels[1].text, Categories::byId(QStringLiteral("groceries")).label.left(4));
        // Width 1.9 ÷ 7 × 0.62, below the cap of 0.2; the first centre at 0.5 × 1.9 ÷ 7 − 0.95.
        const double w = 1.9 / 7 * 0.62;
        const double x0 = 0.5 * 1.9 / 7 - 0.95;
        // In numbers, w is 0.168 and the first centre −0.814, so the bar reaches from −0.898 to
        // −0.730. Its top is face 1, because the floor comes first.
        QVERIFY(near(scene.faces[1].points[0].x, x0 - w / 2));
        QVERIFY(near(scene.faces[1].points[1].x, x0 + w / 2));
    }

    void ribbons_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("firstCentre");
        QTest::addColumn<double>("thickness");
        QTest::newRow("one series at z = 0, 0.2 thick") << 1 << 0.0 << 0.2;
        // g = min(1.1 ÷ 2, 0.34) = 0.34; d = min(0.7 g, 0.14) = 0.14.
        QTest::newRow("three series") << 3 << -0.34 << 0.14;
        // g = 1.1 ÷ 9; d = 0.7 g.
        QTest::newRow("ten series") << 10 << -0.55 << 0.7 * 1.1 / 9;
    }

    void ribbons()
    {
        QFETCH(int, count);
        QFETCH(double, firstCentre);
        QFETCH(double, thickness);
        QList<ExplorerSeries> list;
        for (int s = 0; s < count; ++s)
            list.append(series("food", {0, 100, 200, 100, 0, 400}));
        const Scene scene = lineScene(list, months, Qt::gray, Qt::black, 1);
        // The floor, then three faces per segment and series.
        QCOMPARE(scene.faces.size(), 1 + 15 * count);
        QCOMPARE(scene.faces[0].points[0], (Point3 {-1.15, 0, -0.8}));
        const Face &top = scene.faces[1];
        // Corner 0 of the top strip lies on the front edge and corner 2 on the back edge. With
        // three series the first ribbon is centred at −0.34 and 0.14 thick, so it spans z from
        // −0.41 to −0.27.
        QVERIFY(near(top.points[0].z, firstCentre - thickness / 2));
        QVERIFY(near(top.points[2].z, firstCentre + thickness / 2));
        // X(0) = −1, Y(0) = 0; X(1) = −0.6, Y(100) = 100 ÷ 400 × 1.1.
        QVERIFY(near(top.points[0].x, -1));
        QVERIFY(near(top.points[1].x, -0.6));
        QVERIFY(near(top.points[1].y, 0.275));
        QCOMPARE(scene.markers.size(), 6 * count);
        QCOMPARE(scene.markers[5].month, 5);
        // Markers are listed series by series, six months each, so number 5 is the first series'
        // last month. Its 400 is the largest value of all, which the scale puts at the full height
        // of 1.1.
        QVERIFY(near(scene.markers[5].position.y, 1.1));
        QVERIFY(near(scene.markers[0].position.z, firstCentre));
        QCOMPARE(scene.labels.size(), 6);
        QCOMPARE(scene.labels[2].text, QStringLiteral("Mar"));
        // Month names lie in front of the floor, whose front edge is at z = −0.8, and each has the
        // x of its month: the sixth is at the right end, x = 1.
        QVERIFY(nearPoint(scene.labels[5].position, {1, 0, -0.95}));
    }

    void slabs()
    {
        // Shares of 1/7 and 6/7: 51.4 and 308.6 degrees.
        const Scene scene = pieScene({item("food", 100), item("bills", 600)}, std::nullopt, 1);
        // One side per 6 degrees at most: 9 and 52; each slab with a top and two walls.
        QCOMPARE(scene.faces.size(), (1 + 9 + 2) + (1 + 52 + 2));
        // A top is a fan: corner 0 is the slab's centre and the rim points follow. Nine sides need
        // ten rim points, hence eleven corners, the last of them at the end angle.
        const Face &top = scene.faces[0];
        QCOMPARE(top.phase, int(topPhase));
        QCOMPARE(top.points.size(), 1 + 10);
        QCOMPARE(scene.faces[1].phase, int(wallPhase));
        // The first slice starts at the back (+z) and runs clockwise seen from above.
        const double end = pi / 2 - 2 * pi / 7;
        QVERIFY(nearPoint(top.points[1], {0, 0.3, 0.95}));
        QVERIFY(nearPoint(top.points[10], {0.95 * std::cos(end), 0.3, 0.95 * std::sin(end)}));
        // Its walls at the start and the end angle, from the centre out and up.
        const Face &lastWall = scene.faces[11];
        // The faces of a slab come as its top, its sides and its two walls. For the first slab
        // that is 0, then 1 to 9, then 10 and 11, and the second slab starts at 12.
        QVERIFY(nearPoint(lastWall.points[0], {0, 0, 0}));
        QVERIFY(nearPoint(lastWall.points[2], {0.95 * std::cos(end), 0.3, 0.95 * std::sin(end)}));
        QCOMPARE(scene.labels.size(), 2);
        QCOMPARE(scene.labels[0].text, QStringLiteral("14%"));
        QCOMPARE(scene.labels[1].text, QStringLiteral("86%"));
        const double mid = pi / 2 - pi / 7;
        // The share is written on the top at the middle angle of its slab, 62 % of the way out:
        // 0.62 × 0.95 = 0.589.
        QVERIFY(nearPoint(scene.labels[0].position, {0.589 * std::cos(mid), 0.3, 0.589 * std::sin(mid)}));
        QCOMPARE(scene.labels[0].color, QColor(Qt::white));
        QCOMPARE(scene.labels[0].size, 11.0);
    }

    void theSelectedSlabIsPulledOut()
    {
        const Scene scene = pieScene({item("food", 100), item("bills", 600)}, 0, 1);
        const double mid = pi / 2 - pi / 7;
        // Corner 0 of the top shows the shift by itself, since an unmoved slab has its centre at x
        // = z = 0. The slab slides 0.14 outwards along its middle angle and its height stays the
        // same.
        QVERIFY(nearPoint(scene.faces[0].points[0], {0.14 * std::cos(mid), 0.3, 0.14 * std::sin(mid)}));
        // The other slab stays at the centre.
        QVERIFY(nearPoint(scene.faces[12].points[0], {0, 0.3, 0}));
    }

    void percentagesOnlyAtTheEndAndForLargeShares_data()
    {
        QTest::addColumn<double>("t");
        QTest::addColumn<qint64>("small");
        QTest::addColumn<QStringList>("labels");
        QTest::newRow("grown") << 1.0 << qint64(60) << QStringList {QStringLiteral("94%"), QStringLiteral("6%")};
        QTest::newRow("below 6 %") << 1.0 << qint64(59) << QStringList {QStringLiteral("94%")};
        QTest::newRow("at 0.9: none yet") << 0.9 << qint64(60) << QStringList {};
        // 2.5 % of 1000 rounds half away from zero.
        QTest::newRow("halves away from zero")
            << 1.0 << qint64(65) << QStringList {QStringLiteral("94%"), QStringLiteral("7%")};
    }

    void percentagesOnlyAtTheEndAndForLargeShares()
    {
        QFETCH(double, t);
        QFETCH(qint64, small);
        QFETCH(QStringList, labels);
        // The two amounts always add up to 1000, so the small one is a share in tenths of a
        // percent. 60 is exactly 6 % and still gets a label, 59 is 5.9 % and gets none, and 65 is
        // 6.5 %, which is written as 7 %, where rounding halves to even would give 6 %.
        const Scene scene = pieScene({item("food", 1000 - small), item("bills", small)}, std::nullopt, t);
        QStringList texts;
        for (const Label &label : scene.labels)
            texts.append(label.text);
        QCOMPARE(texts, labels);
    }

    void atTheStartNothingHasSize()
    {
        const Scene pie = pieScene({item("food", 100)}, std::nullopt, 0);
        // No sweep: two sides of no width.
        QCOMPARE(pie.faces.size(), 1 + 2 + 2);
        // With no sweep the rim points of the two sides all fall together. Two is the least number
        // of sides, so even an empty slab has a well-formed top of four corners.
        QVERIFY(nearPoint(pie.faces[0].points[1], pie.faces[0].points[3]));
        const Scene bars = barScene({item("food", 100)}, Qt::gray, Qt::black, 0);
        QCOMPARE(bars.faces[1].points[0].y, 0.0);
    }

    void paintOrder()
    {
        Scene scene;
        // Builds a triangle standing upright at one depth z, so its place in the order depends on
        // z and phase alone. The index only serves to recognise it in the result.
        const auto flat = [](double z, int index, int phase) {
            return Face {{{0, 0, z}, {1, 0, z}, {1, 1, z}}, Qt::red, index, phase};
        };
        // With no turn the tilt keeps the order of z for points at y 0…1.
        scene.faces = {flat(-1, 0, topPhase), flat(2, 1, wallPhase), flat(0, 2, floorPhase), flat(-0.5, 3, wallPhase),
            flat(1, 4, wallPhase), flat(1, 5, wallPhase)};
        // The phase goes before the depth: the floor face at z = 0 is painted first although walls
        // 1, 4 and 5 stand behind it. Depth only orders faces of the same phase. Faces 4 and 5 are
        // equally deep and would swap places under an unstable sort.
        const Rendered rendered = render(scene, boxFrame({700, 290}), 0);
        QList<int> order;
        for (const Drawn &face : rendered.faces)
            order.append(face.index);
        // Floors, then walls far to near (equal ones in scene order), then tops.
        QCOMPARE(order, (QList<int> {2, 1, 4, 5, 3, 0}));
    }

    void hitsTakeTheTopmostFace_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<int>("index");
        QTest::newRow("where both overlap: the later painted") << QPointF(15, 15) << 1;
        QTest::newRow("only the first") << QPointF(5, 5) << 0;
        QTest::newRow("under the floor") << QPointF(25, 25) << 1;
        QTest::newRow("nothing") << QPointF(50, 5) << -1;
        QTest::newRow("the star's centre is outside (even-odd)") << QPointF(100, 100) << -1;
        QTest::newRow("a star's point") << QPointF(100, 65) << 7;
    }

    void hitsTakeTheTopmostFace()
    {
        QFETCH(QPointF, point);
        QFETCH(int, index);
        Rendered rendered;
        QPolygonF star;
        for (int k = 0; k < 5; ++k) {
            // Each step goes two fifths of a circle on, so the lines cross and enclose the middle
            // twice. The even-odd rule makes that middle a hole; the winding rule would count it
            // as inside.
            const double a = -pi / 2 + k * 4 * pi / 5;
            star.append(QPointF(100 + 40 * std::cos(a), 100 + 40 * std::sin(a)));
        }
        // The floor face comes after both squares and covers the point (25, 25), which also lies
        // in the second square. The hit is still 1, so a floor must be skipped and the search go
        // on below it.
        rendered.faces = {square(0, 0, 20, 0), square(10, 10, 20, 1), {QPolygonF(QRectF(20, 20, 20, 20)), Qt::gray, -1},
            {star, Qt::blue, 7}};
        QCOMPARE(rendered.hit(point).value_or(-1), index);
    }

    void nearestMarkers_data()
    {
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<int>("series");
        QTest::newRow("exactly 28 away counts") << QPointF(100, 28) << 0;
        QTest::newRow("just beyond") << QPointF(100, 28.01) << -1;
        QTest::newRow("equally near: the later") << QPointF(120, 0) << 1;
        QTest::newRow("nearer the first") << QPointF(119, 0) << 0;
    }

    void nearestMarkers()
    {
        QFETCH(QPointF, point);
        QFETCH(int, series);
        Rendered rendered;
        rendered.markers = {{{}, Qt::red, 0, 2}, {{}, Qt::blue, 1, 2}};
        // The dots are 40 apart and each reaches 28, so the reaches overlap. At x = 120 both are
        // 20 away and the later one wins; at 119 it is 19 against 21.
        rendered.markerPoints = {QPointF(100, 0), QPointF(140, 0)};
        const std::optional<Marker> marker = rendered.nearestMarker(point);
        QCOMPARE(marker ? marker->series : -1, series);
    }

    void taps_data()
    {
        QTest::addColumn<ExplorerKind>("kind");
        QTest::addColumn<QPointF>("point");
        QTest::addColumn<Selection>("current");
        QTest::addColumn<Selection>("result");
        // A ribbon face of series 1 around (200, 200); a marker of series 0,
        // month 3 at (50, 50).
        const QPointF onMarker(52, 50);
        const QPointF onRibbon(200, 200);
        const QPointF beside(400, 400);
        QTest::newRow("marker selects series and month")
            << ExplorerKind::line << onMarker << Selection {} << Selection {0, 3};
        QTest::newRow("marker again clears") << ExplorerKind::line << onMarker << Selection {0, 3} << Selection {};
        QTest::newRow("marker of another month")
            << ExplorerKind::line << onMarker << Selection {0, 2} << Selection {0, 3};
        QTest::newRow("ribbon selects the series, no month")
            << ExplorerKind::line << onRibbon << Selection {} << Selection {1, {}};
        QTest::newRow("ribbon of the selected month's series")
            << ExplorerKind::line << onRibbon << Selection {1, 4} << Selection {1, {}};
        QTest::newRow("ribbon again clears") << ExplorerKind::line << onRibbon << Selection {1, {}} << Selection {};
        QTest::newRow("beside everything clears") << ExplorerKind::line << beside << Selection {1, 4} << Selection {};
        QTest::newRow("pie ignores markers") << ExplorerKind::pie << onMarker << Selection {} << Selection {};
        QTest::newRow("slab selects") << ExplorerKind::pie << onRibbon << Selection {0, {}} << Selection {1, {}};
        QTest::newRow("slab again clears") << ExplorerKind::bar << onRibbon << Selection {1, {}} << Selection {};
    }

    void taps()
    {
        QFETCH(ExplorerKind, kind);
        QFETCH(QPointF, point);
        QFETCH(Selection, current);
        QFETCH(Selection, result);
        Rendered rendered;
        rendered.faces = {square(150, 150, 100, 1)};
        // The marker stands well clear of the ribbon face, which covers 150 to 250 both ways. Each
        // row's point therefore touches one of them or nothing, and where a pie ignores the
        // marker, the tap counts as one beside everything.
        rendered.markers = {{{}, Qt::red, 0, 3}};
        rendered.markerPoints = {QPointF(50, 50)};
        // A result is the whole new selection and not a change to the old one. A tap on a ribbon
        // therefore drops the month even when its series was selected already.
        QCOMPARE(tap(kind, rendered, point, current), result);
    }

    void paintingDimsAllButTheSelection()
    {
        Rendered rendered;
        rendered.faces = {square(0, 0, 40, 0), square(50, 0, 40, 1), {QPolygonF(QRectF(0, 50, 40, 40)), Qt::green, -1}};
        rendered.markers = {{{}, Qt::blue, 0, 2}, {{}, Qt::blue, 0, 3}, {{}, Qt::blue, 1, 2}};
        rendered.markerPoints = {QPointF(120, 20), QPointF(160, 20), QPointF(200, 20)};
        QImage image(240, 100, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            // The selection names series 0 and month 2, so its parts apply differently: faces and
            // dots of another index are dimmed, and of series 0 just the dot of month 2 is
            // enlarged.
            paint(painter, image.size(), rendered, {0, 2}, Qt::transparent, QFont());
        }
        QCOMPARE(image.pixelColor(20, 20).alpha(), 255);
        // 0.4 × 255 = 102. One step either way is allowed for rounding in the premultiplied image.
        QVERIFY(std::abs(image.pixelColor(70, 20).alpha() - 102) <= 1);
        // Floors are never dimmed.
        QCOMPARE(image.pixelColor(20, 70).alpha(), 255);
        // The selected marker has radius 8, the others 4.5; another series' marker is dimmed.
        QCOMPARE(image.pixelColor(120 + 5, 20), QColor(Qt::blue));
        // The ring of a dot of 4.5 ends 5.5 from its centre, so the pixel at 6 stays empty. The
        // dot belongs to the selected series but to another month, and must not be enlarged with
        // it.
        QCOMPARE(image.pixelColor(160 + 6, 20).alpha(), 0);
        QVERIFY(std::abs(image.pixelColor(200, 20).alpha() - 102) <= 1);
    }

    void tallTranslucentFacesAreFilledWhole_data()
    {
        QTest::addColumn<double>("scale");
        QTest::newRow("one device pixel a unit") << 1.0;
        QTest::newRow("two device pixels a unit") << 2.0;
    }

    void tallTranslucentFacesAreFilledWhole()
    {
        QFETCH(double, scale);
        // Taller than the strips the fill is cut into, at any scale.
        const QPolygonF triangle {QPointF(10.3, 2.6), QPointF(190.7, 140.2), QPointF(30.1, 283.9)};
        // The colour is translucent so that a seam shows. A row of pixels filled by two strips
        // would blend twice and reach an alpha of about 163 instead of 102, and a row missed by
        // both would stay empty. With an opaque colour an overlap would go unnoticed.
        const QColor color(30, 120, 200, 102);
        const QSize size(200, 290);
        const auto image = [&] {
            QImage frame(size * scale, QImage::Format_ARGB32_Premultiplied);
            frame.fill(Qt::transparent);
            return frame;
        };
        QImage painted = image();
        {
            QPainter painter(&painted);
            painter.scale(scale, scale);
            Rendered rendered;
            rendered.faces = {{triangle, color, 0}};
            paint(painter, size, rendered, {}, Qt::transparent, QFont());
        }
        QImage filled = image();
        {
            QPainter painter(&filled);
            painter.scale(scale, scale);
            painter.setPen(Qt::NoPen);
            painter.setBrush(color);
            painter.drawPolygon(triangle);
        }
        // The comparison is exact, pixel by pixel, with no tolerance. The strips have to cover
        // just the pixels of the single polygon, at both scales. The edge colour passed to paint
        // is transparent, so no outline gets in the way.
        QCOMPARE(painted, filled);
    }

    void markerDotsLookLikeCircles_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<Selection>("selection");
        QTest::newRow("plain") << 1.0 << Selection {};
        QTest::newRow("selected") << 1.0 << Selection {0, 2};
        QTest::newRow("dimmed") << 1.0 << Selection {1, 2};
        QTest::newRow("two device pixels a unit") << 2.0 << Selection {0, 2};
    }

    void markerDotsLookLikeCircles()
    {
        QFETCH(double, scale);
        QFETCH(Selection, selection);
        Rendered rendered;
        rendered.markers = {{{}, QColor(37, 99, 235), 0, 2}};
        // The centre lies off the pixel grid in both directions, so a dot that was snapped to
        // whole pixels would show up as a difference along its edge.
        rendered.markerPoints = {QPointF(20.37, 19.81)};
        const auto image = [&] {
            QImage frame(QSize(40, 40) * scale, QImage::Format_ARGB32_Premultiplied);
            frame.fill(QColor(240, 240, 240));
            return frame;
        };
        QImage painted = image();
        {
            QPainter painter(&painted);
            painter.scale(scale, scale);
            paint(painter, {40, 40}, rendered, selection, Qt::transparent, QFont());
        }
        // Qt's own antialiased circle under a ring 2 wide.
        const bool dimmed = selection.index && *selection.index != 0;
        const double radius = selection == Selection {0, 2} ? 8 : 4.5;
        QColor fill = rendered.markers[0].color;
        QColor ring = Qt::white;
        fill.setAlphaF(dimmed ? 0.4f : 1.0f);
        // A dimmed ring gets an alpha of 0.4, the same as the fill, and not 0.4 of its usual 0.95.
        // The dot is dimmed if a series is selected and it isn't this one; with no selection at
        // all nothing is dimmed.
        ring.setAlphaF(dimmed ? 0.4f : 0.95f);
        QImage circle = image();
        {
            QPainter painter(&circle);
            painter.scale(scale, scale);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(QPen(ring, 2));
            painter.setBrush(fill);
            painter.drawEllipse(rendered.markerPoints[0], radius, radius);
        }
        int worst = 0;
        for (int y = 0; y < circle.height(); ++y) {
            for (int x = 0; x < circle.width(); ++x) {
                const QRgb a = painted.pixel(x, y);
                const QRgb b = circle.pixel(x, y);
                worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                    std::abs(qBlue(a) - qBlue(b))});
            }
        }
        // Antialiased edges may differ by a sixth of full scale at most; a dot
        // a pixel off or of another size differs by far more.
        QVERIFY2(worst <= 40, qPrintable(QString::number(worst)));
        // The edges may differ a little, but the middle of the dot is covered completely, so there
        // the colours have to be equal. The centre is scaled first because pixels are counted in
        // device units.
        const QPoint centre = (rendered.markerPoints[0] * scale).toPoint();
        QCOMPARE(painted.pixel(centre), circle.pixel(centre));
    }

    void renderingIntoAnEarlierFrameEqualsAFreshOne()
    {
        // The lists of a reused frame must shrink as well as grow. The two ribbons give 31 faces
        // and 12 markers, the single bar 6 faces and no marker, the last ribbon 16 faces and 6
        // markers. Anything left over from an earlier scene would show in the sizes.
        const QList<ExplorerItem> items {item("food", 500), item("transport", 300), item("bills", 120)};
        const QList<ExplorerSeries> ribbons {series("food", {5, 9, 4, 7, 8, 6}), series("bills", {1, 1, 2, 3, 2, 1})};
        // Scenes of more, then fewer, then more faces, markers and labels.
        const QList<Scene> scenes {lineScene(ribbons, months, Qt::gray, Qt::black, 1), pieScene(items, 1, 0.7),
            barScene(items.mid(0, 1), Qt::gray, Qt::black, 1),
            lineScene(ribbons.mid(0, 1), months, Qt::gray, Qt::black, 0.5)};
        Rendered reused;
        double yaw = initialYaw;
        for (const Scene &scene : scenes) {
            for (const QSizeF size : {QSizeF(700, 290), QSizeF(420, 290)}) {
                // The yaw changes on each pass and the size on every second one, so no two frames
                // in a row are alike and a stale projected point can't match by chance.
                yaw -= 0.3;
                render(scene, boxFrame(size), yaw, reused);
                compareRendered(reused, render(scene, boxFrame(size), yaw));
            }
        }
        // A copy taken earlier keeps its frame.
        const Rendered kept = reused;
        const Rendered keptFresh = render(scenes.last(), boxFrame({420, 290}), yaw);
        // The copy has to keep its own faces and points while the frame it was taken from is
        // written over with another scene, size and yaw. Otherwise holding on to an earlier frame
        // would not be possible.
        render(scenes.first(), boxFrame({700, 290}), 0.2, reused);
        compareRendered(kept, keptFresh);
    }

    void aKeptFrameEqualsOneBuiltFromScratch_data()
    {
        QTest::addColumn<Chart3DItem::Kind>("kind");
        QTest::addColumn<int>("msBefore");
        QTest::addColumn<ViewChange>("change");
        QTest::addColumn<int>("msAfter");
        // A row lets msBefore pass, paints, makes the change, lets msAfter pass and paints again.
        // With 1000 before, the grow-in of 900 ms is over when the change comes. With 0 after, the
        // change has to show in the very next picture.
        const auto row = [](const char *name, Chart3DItem::Kind kind, int msBefore, ViewChange change, int msAfter) {
            QTest::newRow(name) << kind << msBefore << change << msAfter;
        };
        using Kind = Chart3DItem::Kind;
        row(
            "yaw", Kind::Bar, 1000, [](Chart3DItem &v) { v.setYaw(0.8); }, 0);
        row(
            "drag", Kind::Line, 1000, [](Chart3DItem &v) { v.beginTurn(), v.turnTo(-40); }, 0);
        row(
            "slab selected", Kind::Pie, 1000, [](Chart3DItem &v) { v.setSelectedIndex(1); }, 0);
        row(
            "ribbon selected", Kind::Line, 1000, [](Chart3DItem &v) { v.setSelectedIndex(2); }, 0);
        row(
            "marker selected", Kind::Line, 1000, [](Chart3DItem &v) { v.setSelectedIndex(0), v.setSelectedMonth(3); },
            0);
        // New amounts start the grow-in again, so 300 ms later the bars are part-way up. There are
        // also two bars instead of three, so the number of faces changes as well.
        row(
            "amounts", Kind::Bar, 1000,
            [](Chart3DItem &v) {
                v.setItems({itemEntry("food", 200), itemEntry("bills", 90)});
            },
            300);
        // Only the first two values of food trade places. Their sum and the largest value stay as
        // they were, so a view that looked at totals alone would go on showing the old ribbons.
        row(
            "monthly values", Kind::Line, 1000,
            [](Chart3DItem &v) {
                v.setSeries({seriesEntry("food", {9, 5, 4, 7, 8, 6}), seriesEntry("transport", {2, 3, 6, 1, 4, 5}),
                    seriesEntry("bills", {1, 1, 2, 3, 2, 1})});
            },
            0);
        // 950 ms after the change the grow-in of 900 ms has run out again, so the finished pie is
        // compared, with its percentages, which are missing up to t = 0.9.
        row(
            "kind", Kind::Bar, 1000, [](Chart3DItem &v) { v.setKind(Chart3DItem::Kind::Pie); }, 950);
        row(
            "month names", Kind::Line, 1000,
            [](Chart3DItem &v) {
                v.setMonthLabels({"Jul", "Aug", "Sep", "Oct", "Nov", "Dec"});
            },
            0);
        row(
            "floor colour", Kind::Bar, 1000, [](Chart3DItem &v) { v.setFloorColor(QColor(226, 232, 240, 18)); }, 0);
        row(
            "label colour", Kind::Bar, 1000, [](Chart3DItem &v) { v.setSceneLabelColor(QColor(226, 232, 240)); }, 0);
        row(
            "edge colour", Kind::Line, 1000, [](Chart3DItem &v) { v.setEdgeColor(QColor(15, 23, 42, 89)); }, 0);
        row(
            "label font", Kind::Bar, 1000,
            [](Chart3DItem &v) {
                QFont font = v.labelFont();
                font.setFamily(QStringLiteral("DejaVu Serif"));
                v.setLabelFont(font);
            },
            0);
        // Nothing is set here. Only time passes, from 300 to 500 ms of the 900, so a frame kept
        // from the first picture has to give way because the progress moved.
        row(
            "grow-in", Kind::Line, 300, [](Chart3DItem &) {}, 200);
        row(
            "size", Kind::Bar, 1000,
            [](Chart3DItem &v) {
                v.setSize({420, 290});
            },
            0);
    }

    void aKeptFrameEqualsOneBuiltFromScratch()
    {
        QFETCH(Chart3DItem::Kind, kind);
        QFETCH(int, msBefore);
        QFETCH(ViewChange, change);
        QFETCH(int, msAfter);
        test::ManualAnimationDriver clock;
        // One view paints before and after the change; the other only after.
        Chart3DItem kept;
        // Both views are set up alike under the same clock, so they stand at the same progress
        // whenever they are compared. This one has painted before the change and may hold on to
        // parts of that frame.
        setUpView(kept, kind);
        Chart3DItem fresh;
        setUpView(fresh, kind);
        clock.advanceMs(msBefore);
        const QImage before = frameOf(kept);
        change(kept);
        change(fresh);
        clock.advanceMs(msAfter);
        const QImage after = frameOf(kept);
        // Without this check a change that had no visible effect would pass the comparison below,
        // and the row would prove nothing about frames being kept.
        QVERIFY(after != before);
        QCOMPARE(after, frameOf(fresh));
        // Equal pixels could hide a difference in faces that are covered by others. Hit tests read
        // these lists, so they are compared as well.
        compareRendered(kept.rendered(), fresh.rendered());
    }

    void theWholeSceneStaysInsideItsBox_data()
    {
        QTest::addColumn<ExplorerKind>("kind");
        QTest::addColumn<QSizeF>("box");
        QTest::addColumn<double>("yaw");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QStringList>("labels");
        // The first yaw, a whole turn in steps, and beyond it both ways.
        const QList<double> yaws {initialYaw, 0, 0.7, pi / 2, 2.4, pi, 3.9, 3 * pi / 2, 5.5, -2.0, 11.3, -8.1};
        // Three kinds, three boxes and twelve yaws make 108 rows. Corners and slab edges stand out
        // furthest at different angles, so the yaws lie all around the circle and not just near
        // the first one.
        for (const ExplorerKind kind : {ExplorerKind::bar, ExplorerKind::pie, ExplorerKind::line}) {
            for (const auto &[name, box] : chartBoxes) {
                for (const double yaw : yaws) {
                    QTest::addRow("%s %s yaw %g", qPrintable(explorerKindLabel(kind)), name, yaw)
                        << kind << box << yaw << -1 << QStringList {};
                }
            }
        }
        // A slab pulled out: the largest, and a thin one.
        for (const auto &[name, box] : chartBoxes) {
            // Slab 0 is electronics with 91000 of 271000, slab 6 is health with 4000, about 5
            // degrees wide. The column is an int, so −1 stands for no selection in the other rows
            // and is turned into an empty optional by the test.
            for (const int selected : {0, 6}) {
                for (const double yaw : {initialYaw, 1.9, 4.2}) {
                    QTest::addRow("Pie %s slab %d pulled, yaw %g", name, selected, yaw)
                        << ExplorerKind::pie << box << yaw << selected << QStringList {};
                }
            }
        }
        // Names in other scripts, wider than the cut Latin ones.
        const QStringList scripts {QStringLiteral("इलेक्ट्रॉनिक्स"), QStringLiteral("ترفيه"),
            QStringLiteral("किराना 🛒"), QStringLiteral("🍕🍔🍟"), QStringLiteral("مواصلات"),
            QStringLiteral("खरीदारी"), QStringLiteral("👍🏽 🇮🇳")};
        // Only bars are used here, because these texts replace the titles under the bars. There is
        // one text for each of the seven items.
        for (const auto &[name, box] : chartBoxes) {
            for (const double yaw : {initialYaw, 1.2, 3.3}) {
                QTest::addRow("Bar %s, Hindi, Arabic and emoji, yaw %g", name, yaw)
                    << ExplorerKind::bar << box << yaw << -1 << scripts;
            }
        }
    }

    // At every yaw the finished scene, labels included, stands inside the
    // box in the frame fitted to it: by its projected corners, dots and
    // label texts, and by every pixel it paints.
    void theWholeSceneStaysInsideItsBox()
    {
        QFETCH(ExplorerKind, kind);
        QFETCH(QSizeF, box);
        QFETCH(double, yaw);
        QFETCH(int, selected);
        QFETCH(QStringList, labels);
        const QFont font = viewLabelFont();
        const std::optional<int> selection = selected >= 0 ? std::optional(selected) : std::nullopt;
        // The frame comes from this scene, which is built without a selection. The scene drawn may
        // have a slab pulled out by 0.14, so the fit has to leave room for that on its own.
        Scene full = fullScene(kind, explorerItems, explorerSeries, months);
        Scene scene = sceneFor(
            kind, explorerItems, explorerSeries, months, selection, QColor(15, 23, 42, 18), QColor(15, 23, 42), 1);
        // The fit measures the label texts, so both scenes need the same ones; a frame fitted to
        // the short Latin names would be too large for wider ones. In rows without texts the list
        // is empty and the labels stay as built.
        for (qsizetype i = 0; i < labels.size(); ++i) {
            full.labels[i].text = labels[i];
            scene.labels[i].text = labels[i];
        }
        const Frame frame = fit(full, box, font);
        // Not shrunk beyond use.
        QVERIFY2(frame.scale > 0.5 * boxFrame(box).scale, qPrintable(QString::number(frame.scale)));

        const QString outside = outsideTheBox(render(scene, frame, yaw), box, font);
        QVERIFY2(outside.isEmpty(), qPrintable(outside + QStringLiteral(" leaves the box")));

        // Painted on a canvas with room around the box, outlines, dots and
        // glyphs as they are drawn: nothing lands in the room.
        constexpr int room = 40;
        // The canvas has 40 pixels free on each side, so paint that leaves the box lands on the
        // canvas where it can be found. On an image of the box's size it would be clipped and go
        // unseen.
        const QRect inside(QPoint(room, room), box.toSize());
        QImage canvas(inside.size() + QSize(2 * room, 2 * room), QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        {
            QPainter painter(&canvas);
            // Only the origin moves, by the width of the room. The scale stays that of the fitted
            // frame, so the picture is the same one, pushed over by whole pixels.
            const Rendered shifted = render(scene, {frame.scale, frame.origin + QPointF(room, room)}, yaw);
            paint(painter, canvas.size(), shifted, {selection, std::nullopt}, QColor(255, 255, 255, 89), font);
        }
        int drawn = 0;
        for (int y = 0; y < canvas.height(); ++y) {
            for (int x = 0; x < canvas.width(); ++x) {
                if (qAlpha(canvas.pixel(x, y)) == 0)
                    continue;
                ++drawn;
                // The allowed area is one pixel smaller on every side than the box, so paint in
                // the outermost row or column of the box fails too. This catches what the
                // projected corners don't include, such as outlines and the soft edges of glyphs.
                QVERIFY2(inside.adjusted(1, 1, -1, -1).contains(x, y),
                    qPrintable(QStringLiteral("painted at %1, %2 of the box").arg(x - room).arg(y - room)));
            }
        }
        // An empty canvas would pass the loop above, so enough pixels have to be painted for the
        // row to mean anything.
        QVERIFY(drawn > 1000);
        // Pictures of the rows with other scripts are saved for looking at, and only if this
        // variable names a directory. They have no part in the result of the test.
        const QString artifacts = qEnvironmentVariable("TALLYN_ARTIFACT_DIR");
        if (!artifacts.isEmpty() && !labels.isEmpty())
            canvas.copy(inside).save(artifacts
                + QStringLiteral("/scene3d-scripts-%1x%2-yaw%3.png").arg(box.width()).arg(box.height()).arg(yaw));
    }

    void aSceneThatFitsKeepsTheBoxsOwnFrame()
    {
        Scene small;
        small.faces = box(Qt::red, 0, -0.1, 0.1, 0.2, -0.1, 0.1);
        // Fitting only ever makes a scene smaller. This little box could be drawn many times
        // larger in the same space, yet it gets the box's own frame unchanged.
        QCOMPARE(fit(small, {700, 290}, viewLabelFont()), boxFrame({700, 290}));
    }

    void theFittedSceneFillsTheBoxOverATurn_data()
    {
        QTest::addColumn<ExplorerKind>("kind");
        QTest::addColumn<QSizeF>("box");
        for (const ExplorerKind kind : {ExplorerKind::bar, ExplorerKind::pie, ExplorerKind::line}) {
            for (const auto &[name, box] : chartBoxes)
                QTest::addRow("%s %s", qPrintable(explorerKindLabel(kind)), name) << kind << box;
        }
    }

    // Turned through a whole circle, the scene reaches within a few pixels
    // of two opposite sides of the box: the fit is as large as the box
    // allows, or the box's own where that is smaller.
    void theFittedSceneFillsTheBoxOverATurn()
    {
        QFETCH(ExplorerKind, kind);
        QFETCH(QSizeF, box);
        const QFont font = viewLabelFont();
        const Scene full = fullScene(kind, explorerItems, explorerSeries, months);
        const Frame frame = fit(full, box, font);
        // The fit doesn't enlarge, so a scene that already fits at the box's own scale may leave
        // space on all sides. The check below would be wrong for it.
        if (frame.scale == boxFrame(box).scale)
            return;
        QRectF swept;
        // 720 steps of half a degree cover the circle from 0 to 359.5 degrees. The union of all
        // extents shows how far the scene reaches over a whole turn, not at one yaw.
        for (int step = 0; step < 720; ++step) {
            const Rendered rendered = render(full, frame, step * pi / 360);
            for (const Drawn &face : rendered.faces)
                swept |= face.path.boundingRect();
            for (const QPointF &point : rendered.markerPoints)
                swept |= QRectF(point - QPointF(9, 9), QSizeF(18, 18));
            for (qsizetype i = 0; i < rendered.labels.size(); ++i)
                swept |= labelExtent(rendered.labels[i], font).translated(rendered.labelPoints[i]);
        }
        // Reaching the top and bottom, or the left and right, means that a larger scale would push
        // something out. Touching one side alone wouldn't show that. The 5 units leave room for
        // extremes that fall between two steps.
        const bool fillsHeight = swept.top() < 5 && swept.bottom() > box.height() - 5;
        const bool fillsWidth = swept.left() < 5 && swept.right() > box.width() - 5;
        QVERIFY2(fillsHeight || fillsWidth,
            qPrintable(QStringLiteral("swept %1, %2 to %3, %4")
                           .arg(swept.left())
                           .arg(swept.top())
                           .arg(swept.right())
                           .arg(swept.bottom())));
    }

    // One frame serves the view through its grow-in, every turn and every
    // selection; its kind and data, its size and its label font fit it anew.
    void theViewKeepsItsFrameWhileItGrowsTurnsAndSelects()
    {
        test::ManualAnimationDriver clock;
        Chart3DItem view;
        setUpView(view, Chart3DItem::Kind::Pie);
        const QList<ExplorerItem> items {item("food", 500), item("transport", 300), item("bills", 120)};
        const Frame first = view.frame();
        // No series are passed although the view has some: the frame of a pie, and of the bars
        // below, doesn't depend on them. It is right before any time has passed, because it is
        // fitted to the grown scene.
        QCOMPARE(first, fit(fullScene(ExplorerKind::pie, items, {}, months), {700, 290}, view.labelFont()));
        // The scene has to need shrinking here. If the fitted frame were the box's own, the
        // comparisons that follow could pass without any fitting taking place.
        QVERIFY(first != boxFrame({700, 290}));
        clock.advanceMs(450);
        view.setYaw(2.1);
        view.setSelectedIndex(2);
        clock.advanceMs(1000);
        // By now the view has grown in fully, turned and pulled out a slab. Refitting at any of
        // these points would make the scene change its size on screen while it moves.
        QCOMPARE(view.frame(), first);
        // The frame is read straight after the change, without painting or advancing the clock, so
        // the view has to fit anew when the frame is asked for or when the kind is set.
        view.setKind(Chart3DItem::Kind::Bar);
        QCOMPARE(view.frame(), fit(fullScene(ExplorerKind::bar, items, {}, months), {700, 290}, view.labelFont()));
        view.setSize({420, 290});
        QCOMPARE(view.frame(), fit(fullScene(ExplorerKind::bar, items, {}, months), {420, 290}, view.labelFont()));
    }

    void theItemGrowsTurnsAndTaps()
    {
        test::ManualAnimationDriver clock;
        Chart3DItem view;
        static_cast<QQmlParserStatus &>(view).classBegin();
        view.setSize({700, 290});
        view.setDuration(900);
        view.setKind(Chart3DItem::Kind::Bar);
        view.setItems(
            {QVariantMap {{QStringLiteral("category"), QStringLiteral("food")}, {QStringLiteral("amount"), 500}}});
        static_cast<QQmlParserStatus &>(view).componentComplete();
        QCOMPARE(view.progress(), 0.0);
        clock.advanceMs(450);
        const double midway = view.progress();
        // At half of the 900 ms the progress is already beyond a half, so it is eased and runs
        // faster at the start than at the end.
        QVERIFY(midway > 0.5 && midway < 1);
        // A drag turns by the movement since the last update; the grow-in goes on.
        view.beginTurn();
        view.turnTo(10);
        view.turnTo(25);
        // turnTo takes the whole movement since beginTurn. From 10 to 25 adds only 15, which makes
        // 25 in all; adding up the arguments would give 35. Moving right lowers the yaw.
        QVERIFY(near(view.yaw(), initialYaw - 25 * yawPerPixel));
        view.beginTurn();
        view.turnTo(-5);
        // The second drag counts from 0 again and not from the 25 where the first one ended.
        // Moving 5 to the left gives back 5 of the 25, which leaves 20.
        QVERIFY(near(view.yaw(), initialYaw - 20 * yawPerPixel));
        QCOMPARE(view.progress(), midway);
        clock.advanceMs(500);
        QCOMPARE(view.progress(), 1.0);
        // A tap on the box selects it; on it again clears; the yaw stays.
        view.setYaw(0);
        // The point is on the front wall of the only bar: that wall stands at z = −0.1 and reaches
        // up to 1.15, so 0.6 is about half-way. It is projected with the view's own frame, so the
        // tap lands there whatever the fit makes of the scale.
        const QPointF onBox = project(rotate({0, 0.6, -0.1}, 0), view.frame());
        view.tapAt(onBox);
        QCOMPARE(view.selectedIndex(), 0);
        view.tapAt(onBox);
        QCOMPARE(view.selectedIndex(), -1);
        QCOMPARE(view.yaw(), 0.0);
        // A new selection does not replay the grow-in; new amounts do.
        view.setSelectedIndex(0);
        // Selecting only pulls out or dims parts of a finished scene. If it went through the same
        // path as new data, each tap would make the chart grow in again.
        QCOMPARE(view.progress(), 1.0);
        view.setItems(
            {QVariantMap {{QStringLiteral("category"), QStringLiteral("food")}, {QStringLiteral("amount"), 600}}});
        QCOMPARE(view.progress(), 0.0);
    }
};

// Fonts and text painting need a GUI application object, which this macro creates before the tests
// run. The moc file is included because the test class with its Q_OBJECT is declared in a source
// file and not in a header.
QTEST_MAIN(TestScene3D)
#include "test_scene3d.moc"
