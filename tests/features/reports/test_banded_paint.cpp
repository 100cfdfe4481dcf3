/*
 * Checks that painting a report chart in horizontal bands gives pixel for pixel the image that one
 * band gives, and checks the rules that choose the number of bands and the rows where they are
 * cut. Most picture tests build a rendered frame, from a real chart scene or by hand, paint it
 * once with one band asked for and again with several, and compare the two images without
 * tolerance. The count tests call the band functions directly on painters set up in different
 * ways. Where a test compares images for a fixed number of bands, it usually checks the count as
 * well, since a painting that fell back to one band would equal the reference without proving
 * anything.
 */
#include "features/reports/banded_paint.h"
#include "features/reports/scene3d.h"

#include <QImage>
#include <QPainter>
#include <QPicture>
#include <QPixmap>
#include <QThread>
#include <QtTest>

#include <functional>

using namespace tallyn;
using namespace tallyn::scene3d;

// QTest stores data columns in QVariant, so the types fetched with QFETCH are declared as
// metatypes. The macro specializes a Qt template and has to stand at global scope, outside the
// unnamed namespace below.
Q_DECLARE_METATYPE(tallyn::scene3d::Selection)
Q_DECLARE_METATYPE(tallyn::ExplorerKind)

using PainterSetUp = std::function<void(QPainter &)>;
// The alias gives the column one exact type. Streaming into a row checks the type, which is why
// the lambdas below are wrapped in PainterSetUp(...) instead of being passed as they are.
Q_DECLARE_METATYPE(PainterSetUp)

namespace {

ExplorerItem item(const char *category, qint64 amount)
{
    return {Categories::byId(QString::fromLatin1(category)), amount};
}

ExplorerSeries series(const char *category, std::array<qint64, 6> values)
{
    return {Categories::byId(QString::fromLatin1(category)), values};
}

// Six labels, to go with the six values that each series holds.
const QStringList months {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Apr"),
    QStringLiteral("May"), QStringLiteral("Jun")};

// Seven items and seven series of unlike sizes: slabs from thin to wide,
// boxes from short to tall, ribbons that cross and overlap.
Rendered frame(ExplorerKind kind, std::optional<int> selectedIndex, QSizeF size, double yaw)
{
    const QList<ExplorerItem> items {item("food", 500), item("transport", 300), item("bills", 120),
        item("shopping", 260), item("health", 35), item("travel", 410), item("entertainment", 150)};
    const QList<ExplorerSeries> ribbons {series("food", {5, 9, 4, 7, 8, 6}), series("transport", {2, 3, 6, 1, 4, 5}),
        series("bills", {1, 1, 2, 3, 2, 1}), series("shopping", {7, 2, 8, 3, 9, 4}),
        series("health", {0, 4, 0, 6, 0, 2}), series("travel", {9, 8, 7, 6, 5, 4}),
        series("entertainment", {3, 5, 9, 5, 3, 1})};
    // The selected index already goes into the scene here, and painted() gets the selection again
    // when it draws. Callers pass the same selection to both, so that the two agree.
    const Scene scene
        = sceneFor(kind, items, ribbons, months, selectedIndex, QColor(15, 23, 42, 18), QColor(15, 23, 42), 1);
    return render(scene, boxFrame(size), yaw);
}

// A frame with something cut by every row: a translucent triangle taller
// than the raster engine's own bands, with outlines across every row, and a
// column of dots, one every few rows, over it.
Rendered everyRowCut(QSizeF size)
{
    Rendered rendered;
    // The corners lie off the pixel grid, so antialiased edges leave partly covered pixels, where
    // a band that rounds differently would show at once.
    const QPolygonF triangle {
        QPointF(3.3, 1.7), QPointF(size.width() - 4.1, size.height() / 2 + 0.3), QPointF(9.6, size.height() - 2.2)};
    rendered.faces = {{triangle, QColor(30, 120, 200, 102), 0}, {triangle.translated(21.4, 0.45), Qt::red, 1}};
    // Dots sit 4.3 units apart, so their centres fall at changing fractions of a row. For a height
    // of 247 the loop runs for i from 0 to 57, since 4.3 * 57 is 245.1 and 4.3 * 58 is 249.4.
    for (int i = 0; size.height() > 4.3 * i; ++i) {
        rendered.markers.append({{}, QColor(37, 99, 235), i % 2, i % 6});
        // The two lists run in parallel: each marker's position has the same index as the marker,
        // so they must be appended together.
        rendered.markerPoints.append(QPointF(30.25 + 11.5 * (i % 9), 2.1 + 4.3 * i));
    }
    return rendered;
}

QImage blank(QSize size, double scale)
{
    // The format matters: bandCount() answers 1 for plain ARGB32, as bandCounts() checks. The
    // scale goes into the image's size and the painter's transform and not into a device pixel
    // ratio, because an image with a ratio of 2 is drawn in one band too.
    QImage image(size * scale, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels. Without the fill, two paintings could differ where
    // nothing was drawn.
    image.fill(QColor(248, 250, 252));
    return image;
}

// The frame painted with that many bands asked for, by a painter at the
// scale given.
QImage painted(const Rendered &rendered, QSize size, double scale, const Selection &selection, int bandsAsked,
    int *bandsTaken = nullptr)
{
    QImage image = blank(size, scale);
    QPainter painter(&image);
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);
    // Asked only after the painter is scaled, because the count depends on device rows: 60 units
    // at a scale of 2 are 120 rows. The area itself is given in the painter's own units.
    if (bandsTaken)
        *bandsTaken = bands::bandCount(painter, QRectF(QPointF(0, 0), size), bandsAsked);
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(10);
    // Fresh layouts for each painting, so that nothing kept from the one band painting can reach
    // the banded one.
    LabelLayouts layouts;
    paint(painter, size, rendered, selection, QColor(255, 255, 255, 89), font, layouts, bandsAsked);
    return image;
}

// Where two images first differ, or nothing when they are the same.
QString firstDifference(const QImage &a, const QImage &b)
{
    // Checked first, because the loops below take their limits from the first image and read both
    // at the same place.
    if (a.size() != b.size())
        return QStringLiteral("sizes differ");
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // Places are in device pixels, not in the painter's units. The colours are written as
            // eight hex digits, alpha first: the blank background, 248, 250, 252, reads fff8fafc.
            if (a.pixel(x, y) != b.pixel(x, y)) {
                return QStringLiteral("(%1, %2): %3 against %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 8, 16, QLatin1Char('0'))
                    .arg(b.pixel(x, y), 8, 16, QLatin1Char('0'));
            }
        }
    }
    // An empty string means equal. Callers test isEmpty() and otherwise put the text into the
    // failure message.
    return {};
}

// The most bands that the automatic choice is expected to take on this machine: its ideal thread
// count, kept between 1 and 4. With eight threads that is 4, with two it is 2. A number asked for
// outright is not held to this, as the row with 7 bands shows.
int mostBands()
{
    return std::clamp(QThread::idealThreadCount(), 1, 4);
}

} // namespace

// QTest calls a slot ending in _data first and then runs the slot of the same name without the
// ending once for each row it added.
class TestBandedPaint : public QObject {
    Q_OBJECT

private slots:
    void bandedFramesEqualOneThreadsFrames_data()
    {
        QTest::addColumn<ExplorerKind>("kind");
        QTest::addColumn<Selection>("selection");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("scale");
        // Adds the three views for one chart and selection, so the seven calls below make 21 rows.
        // 157 is prime, so that height cannot be split evenly into 2, 3 or 5 bands, and 151 units
        // at two pixels each make 302 rows.
        const auto rows = [](const char *name, ExplorerKind kind, Selection selection) {
            const struct {
                const char *name;
                QSize size;
                double scale;
            } views[] {
                {"700 x 290", QSize(700, 290), 1},
                {"odd size", QSize(333, 157), 1},
                {"odd size, two device pixels a unit", QSize(341, 151), 2},
            };
            for (const auto &view : views) {
                QTest::addRow("%s, %s", name, view.name) << kind << selection << view.size << view.scale;
            }
        };
        rows("pie", ExplorerKind::pie, {});
        rows("pie, slab selected", ExplorerKind::pie, {2, std::nullopt});
        rows("bar", ExplorerKind::bar, {});
        rows("bar, box selected", ExplorerKind::bar, {5, std::nullopt});
        rows("line", ExplorerKind::line, {});
        rows("line, ribbon selected", ExplorerKind::line, {3, std::nullopt});
        rows("line, marker selected", ExplorerKind::line, {0, 1});
    }

    void bandedFramesEqualOneThreadsFrames()
    {
        QFETCH(ExplorerKind, kind);
        QFETCH(Selection, selection);
        QFETCH(QSize, size);
        QFETCH(double, scale);
        for (const double yaw : {initialYaw, 0.9, 2.7, -2.1}) {
            // Rendered once for each yaw and shared by all the paintings below, so a difference
            // can only come from painting and not from building the scene.
            const Rendered rendered = frame(kind, selection.index, size, yaw);
            const QImage oneThread = painted(rendered, size, scale, selection, 1);
            for (const int asked : {2, 3, 5, bands::automatic}) {
                int taken = 0;
                const QImage banded = painted(rendered, size, scale, selection, asked, &taken);
                // The automatic count depends on the machine's threads, so it is only reported in
                // the message. Where it is 1, that round compares two one band paintings.
                if (asked != bands::automatic)
                    QCOMPARE(taken, asked);
                const QString difference = firstDifference(banded, oneThread);
                QVERIFY2(difference.isEmpty(),
                    qPrintable(QStringLiteral("yaw %1, %2 bands: %3").arg(yaw).arg(taken).arg(difference)));
            }
        }
    }

    void everyCutRowStaysAsOneThreadDrawsIt_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<Selection>("selection");
        QTest::newRow("one device pixel a unit") << 1.0 << Selection {};
        QTest::newRow("one series dimmed") << 1.0 << Selection {0, 2};
        QTest::newRow("two device pixels a unit") << 2.0 << Selection {1, 4};
    }

    void everyCutRowStaysAsOneThreadDrawsIt()
    {
        QFETCH(double, scale);
        QFETCH(Selection, selection);
        const QSize size(151, 247);
        const Rendered rendered = everyRowCut(size);
        const QImage oneThread = painted(rendered, size, scale, selection, 1);
        // With 16 bands, 247 rows leave about 15 rows a band on average, so the tall triangles are
        // cut many times.
        for (const int asked : {2, 3, 4, 7, 16}) {
            int taken = 0;
            const QImage banded = painted(rendered, size, scale, selection, asked, &taken);
            // Without this, a fall back to one band would compare the reference with itself and
            // pass.
            QCOMPARE(taken, asked);
            const QString difference = firstDifference(banded, oneThread);
            QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("%1 bands: %2").arg(asked).arg(difference)));
        }
    }

    void flatFacesKeepTheirOutlines_data()
    {
        QTest::addColumn<QPolygonF>("face");
        // The last two corners coincide, so the face has no area. The coordinates end in .5, which
        // puts the line through pixel centres; both faces cover pixel (60, 60), which the test
        // reads.
        QTest::newRow("no height") << QPolygonF {QPointF(20.5, 60.5), QPointF(120.5, 60.5), QPointF(120.5, 60.5)};
        QTest::newRow("no width") << QPolygonF {QPointF(60.5, 20.5), QPointF(60.5, 140.5), QPointF(60.5, 140.5)};
    }

    void flatFacesKeepTheirOutlines()
    {
        // A face seen edge-on, or a wall before it grows, is a line: its
        // outline is drawn whether or not its band draws it.
        QFETCH(QPolygonF, face);
        Rendered rendered;
        rendered.faces = {{face, QColor(30, 120, 200), 0}};
        const QSize size(150, 150);
        const QImage expected = painted(rendered, size, 1, {}, 1);
        const QImage banded = painted(rendered, size, 1, {}, 3);
        // Proves that the outline is in the reference at all. If neither painting drew it, two
        // blank images would compare as equal.
        QVERIFY(expected.pixel(QPoint(60, 60)) != blank(size, 1).pixel(QPoint(60, 60)));
        const QString difference = firstDifference(banded, expected);
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void bandCounts_data()
    {
        QTest::addColumn<QImage::Format>("format");
        QTest::addColumn<QSize>("imageSize");
        QTest::addColumn<PainterSetUp>("setUp");
        QTest::addColumn<QRectF>("area");
        QTest::addColumn<int>("asked");
        QTest::addColumn<int>("expected");
        const auto none = [](QPainter &) {};
        const QSize frame(700, 290);
        const QRectF box(0, 0, 700, 290);
        const int most = mostBands();
        QTest::newRow("a frame") << QImage::Format_ARGB32_Premultiplied << frame << PainterSetUp(none) << box
                                 << bands::automatic << most;
        QTest::newRow("RGBA premultiplied")
            << QImage::Format_RGBA8888_Premultiplied << frame << PainterSetUp(none) << box << bands::automatic << most;
        // The automatic choice starts banding at 120 device rows: 119 give one band and 120 give
        // the most.
        QTest::newRow("119 rows") << QImage::Format_ARGB32_Premultiplied << frame << PainterSetUp(none)
                                  << QRectF(0, 10, 700, 119) << bands::automatic << 1;
        QTest::newRow("120 rows") << QImage::Format_ARGB32_Premultiplied << frame << PainterSetUp(none)
                                  << QRectF(0, 10, 700, 120) << bands::automatic << most;
        // The area reaches from row 200 to 490 but the image ends at 290, so only 90 rows count,
        // fewer than 120.
        QTest::newRow("rows beyond the image do not count")
            << QImage::Format_ARGB32_Premultiplied << frame << PainterSetUp(none) << QRectF(0, 200, 700, 290)
            << bands::automatic << 1;
        QTest::newRow("60 units at two device pixels each")
            << QImage::Format_ARGB32_Premultiplied << frame << PainterSetUp([](QPainter &p) { p.scale(2, 2); })
            << QRectF(0, 0, 300, 60) << bands::automatic << most;
        QTest::newRow("as many as asked")
            << QImage::Format_ARGB32_Premultiplied << frame << PainterSetUp(none) << box << 7 << 7;
        // A number asked for outright skips the 120 row minimum and is limited only by the rows
        // there are: 40 asked over 12 rows gives 12.
        QTest::newRow("at most one a row") << QImage::Format_ARGB32_Premultiplied << QSize(50, 12) << PainterSetUp(none)
                                           << QRectF(0, 0, 50, 12) << 40 << 12;
        // This row and those after it ask for 4 bands outright, so the answer 1 comes from the
        // format, transform or clip and not from a machine with few threads.
        QTest::newRow("not premultiplied") << QImage::Format_ARGB32 << frame << PainterSetUp(none) << box << 4 << 1;
        QTest::newRow("24 bits") << QImage::Format_RGB888 << frame << PainterSetUp(none) << box << 4 << 1;
        QTest::newRow("turned") << QImage::Format_ARGB32_Premultiplied << frame
                                << PainterSetUp([](QPainter &p) { p.rotate(10); }) << box << 4 << 1;
        QTest::newRow("flat") << QImage::Format_ARGB32_Premultiplied << frame
                              << PainterSetUp([](QPainter &p) { p.scale(1, 0); }) << box << 4 << 1;
        QTest::newRow("already clipped") << QImage::Format_ARGB32_Premultiplied << frame
                                         << PainterSetUp([](QPainter &p) { p.setClipRect(0, 0, 300, 200); }) << box << 4
                                         << 1;
    }

    void bandCounts()
    {
        QFETCH(QImage::Format, format);
        QFETCH(QSize, imageSize);
        QFETCH(PainterSetUp, setUp);
        QFETCH(QRectF, area);
        QFETCH(int, asked);
        QFETCH(int, expected);
        QImage image(imageSize, format);
        QPainter painter(&image);
        setUp(painter);
        QCOMPARE(bands::bandCount(painter, area, asked), expected);
    }

    void otherDevicesDrawOnOneThread()
    {
        const QRectF box(0, 0, 700, 290);
        // A QPicture records drawing commands and has no pixel rows to share out, so even 4 bands
        // asked for outright give 1.
        QPicture picture;
        QPainter recording(&picture);
        QCOMPARE(bands::bandCount(recording, box, 4), 1);
        // A pixmap is drawn through the image behind it, as the software
        // scene graph draws a painted item.
        QPixmap pixmap(700, 290);
        // A new pixmap's contents are undefined. Filling it with a transparent colour sets them
        // and gives the pixmap an alpha channel.
        pixmap.fill(Qt::transparent);
        QPainter onPixmap(&pixmap);
        QCOMPARE(bands::bandCount(onPixmap, box, 4), 4);
    }

    void anImageAtAPixelRatioDrawsOnOneThread()
    {
        // The image has 580 rows, far more than enough for 4 bands, so the answer 1 is due to the
        // device pixel ratio alone.
        QImage image(QSize(700, 290) * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        QPainter painter(&image);
        QCOMPARE(bands::bandCount(painter, QRectF(0, 0, 700, 290), 4), 1);
    }

    void aDrawingOnAPixmapIsBandedAlike()
    {
        const QSize size(333, 157);
        const Rendered rendered = frame(ExplorerKind::line, 2, size, 0.4);
        QPixmap oneThread(size);
        QPixmap banded(size);
        // Each round's painter is destroyed at the end of the round, so no painting is active when
        // the pixmaps are turned into images below.
        for (auto [pixmap, asked] : {std::pair {&oneThread, 1}, std::pair {&banded, 3}}) {
            pixmap->fill(Qt::transparent);
            QPainter painter(pixmap);
            painter.setRenderHint(QPainter::Antialiasing);
            LabelLayouts layouts;
            paint(painter, size, rendered, {2, std::nullopt}, QColor(255, 255, 255, 89), QFont(), layouts, asked);
        }
        const QString difference = firstDifference(banded.toImage(), oneThread.toImage());
        QVERIFY2(difference.isEmpty(), qPrintable(difference));
    }

    void everyBandDraws()
    {
        // A drawing that fills its painter's whole clip: each band fills its
        // own rows, and together they leave no row out.
        QImage image(40, 130, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        bands::drawInBands(painter, image.rect(), 4, [](QPainter &band) {
            // Plus adds colours instead of covering them, so the check finds overlaps as well as
            // gaps: a row drawn by two bands would have a blue of 200, a row left out 0, and only
            // a row drawn exactly once has 100.
            band.setCompositionMode(QPainter::CompositionMode_Plus);
            band.fillRect(QRectF(0, 0, 40, 130), QColor(0, 0, 100));
        });
        painter.end();
        // One column is enough, because the fill spans the full width and bands divide the image
        // by rows only.
        for (int y = 0; y < image.height(); ++y)
            QCOMPARE(image.pixelColor(20, y), QColor(0, 0, 100));
    }

    void workloadCuts_data()
    {
        QTest::addColumn<QList<QRectF>>("work");
        QTest::addColumn<int>("bands");
        // One more entry than there are bands: the first row, the cuts between bands, then the end
        // row. Band i covers the rows from cuts[i] up to but not including cuts[i + 1].
        QTest::addColumn<std::vector<int>>("cuts");
        QTest::newRow("no work: equal heights") << QList<QRectF> {} << 4 << std::vector {0, 25, 50, 75, 100};
        QTest::newRow("even work: equal heights")
            << QList<QRectF> {QRectF(0, 0, 10, 100)} << 4 << std::vector {0, 25, 50, 75, 100};
        // Rows 40 to 59 hold all the work: the first band ends half-way in.
        QTest::newRow("work in the middle") << QList<QRectF> {QRectF(0, 40, 10, 20)} << 2 << std::vector {0, 50, 100};
        // All the work in one row: each band still takes a row.
        QTest::newRow("work in one row") << QList<QRectF> {QRectF(0, 0, 10, 1)} << 3 << std::vector {0, 1, 2, 100};
        // The cuts move up from the work so that the later bands still have a row each: 98 and 99
        // instead of both at 99.
        QTest::newRow("work in the last row")
            << QList<QRectF> {QRectF(0, 99, 10, 1)} << 3 << std::vector {0, 98, 99, 100};
        // Twice the work above row 50 as below.
        QTest::newRow("uneven work") << QList<QRectF> {QRectF(0, 0, 10, 100), QRectF(0, 0, 10, 50)} << 2
                                     << std::vector {0, 37, 100};
    }

    void workloadCuts()
    {
        QFETCH(QList<QRectF>, work);
        QFETCH(int, bands);
        QFETCH(std::vector<int>, cuts);
        QImage image(10, 100, QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        // The workload is built from the painter, whose transform is left as it is, so one unit is
        // one row here.
        bands::Workload workload(painter);
        // Weighing each rectangle by its height gives one unit of work to each of its rows. In the
        // uneven row, rows 0 to 49 carry 2 units and the rest 1, 150 in all; half of that, 75, is
        // reached at 37.5, and the expected cut is 37.
        for (const QRectF &rect : work)
            workload.add(rect, rect.height());
        QCOMPARE(workload.cuts(0, 100, bands), cuts);
    }
};

// Pixmaps and fonts need a GUI application object, which this main function creates and the
// guiless one does not.
QTEST_MAIN(TestBandedPaint)
#include "test_banded_paint.moc"
