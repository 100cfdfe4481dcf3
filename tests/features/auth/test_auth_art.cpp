/*
 * Checks the art of the account pages at chosen phases, with no window and no running animation.
 * One group of tests works out positions, waves, easing and matrices by hand and compares them
 * with what the art functions return. Another paints into images and compares pixels: a fast
 * painting against a plain one, or one phase against the next. The last group looks at the
 * floating pieces, from their entrance to their shadows and their thinnest strokes, which a
 * recording paint device collects.
 */
#include "features/auth/auth_art_motion.h"
#include "features/auth/auth_backdrop_art.h"
#include "features/auth/auth_backdrop_layers.h"
#include "features/auth/auth_floater_art.h"
#include "features/auth/auth_ribbon_picture.h"
#include "features/auth/auth_row_bands.h"
#include "ui/theme/finance_colors.h"

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>

using namespace tallyn;

namespace {

constexpr double pi = std::numbers::pi;

// The tolerance is absolute. The default suits results computed in double; callers pass a wider
// one where a value went through QColor, which stores 16 bits a channel, or through QMatrix4x4,
// which stores floats. A NaN compares false and so fails the test.
bool near(double a, double b, double tolerance = 1e-9)
{
    return std::abs(a - b) <= tolerance;
}

// QMatrix4x4::map takes the point at z = 0 and divides by w, so a perspective in the matrix shows
// in the result.
QPointF mapped(const QMatrix4x4 &matrix, QPointF point)
{
    return matrix.map(QPointF(point));
}

// A paint device that notes the width of every pen that strokes.
class PenRecorder : public QPaintDevice {
public:
    // QPainter asks for the engine through a const method but changes it while painting, which is
    // why the engine is a mutable member.
    QPaintEngine *paintEngine() const override { return &m_engine; }

    // Each width comes once, in ascending order, however many strokes used it, so a test can
    // compare the whole list.
    QList<double> widths() const
    {
        QList<double> sorted(m_engine.widths.begin(), m_engine.widths.end());
        std::sort(sorted.begin(), sorted.end());
        return sorted;
    }

protected:
    // The device reports a pixel ratio of 1, so the painter adds no scale of its own and a pen's
    // width reaches the engine as the painting code set it.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 100;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 96;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        default:
            return QPaintDevice::metric(metric);
        }
    }

private:
    // The using lines keep the base class's other overloads visible, which the overrides of the
    // same names would hide.
    struct Engine : QPaintEngine {
        using QPaintEngine::drawEllipse;
        using QPaintEngine::drawLines;
        using QPaintEngine::drawPolygon;
        using QPaintEngine::drawRects;

        // Claiming every feature makes QPainter hand shapes over as they are instead of emulating
        // what the engine lacks, which could change the pens.
        Engine() : QPaintEngine(AllFeatures) { }
        bool begin(QPaintDevice *) override { return true; }
        bool end() override { return true; }
        // The state comes with flags for what changed, and the pen is valid here only under its
        // own flag. It is kept because later shapes drawn with the same pen bring no new state.
        void updateState(const QPaintEngineState &state) override
        {
            if (state.state() & DirtyPen)
                m_pen = state.pen();
        }
        void drawPath(const QPainterPath &) override { note(); }
        // A polyline is never filled, so it goes to note() at once; other polygons count only with
        // a pen. note() still drops a polyline drawn without one.
        void drawPolygon(const QPointF *, int, PolygonDrawMode mode) override
        {
            if (mode == PolylineMode || m_pen.style() != Qt::NoPen)
                note();
        }
        void drawLines(const QLineF *, int) override { note(); }
        void drawEllipse(const QRectF &) override { note(); }
        void drawRects(const QRectF *, int) override { note(); }
        // The base class requires this one; a pixmap has no stroke to record.
        void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override { }
        Type type() const override { return User; }

        // Rounding to a thousandth lets widths that differ only by floating-point error fall
        // together in the set, and lets them equal the literals in the tests. Shapes that are only
        // filled have no pen and leave nothing.
        void note()
        {
            if (m_pen.style() != Qt::NoPen)
                widths.insert(std::round(m_pen.widthF() * 1000) / 1000);
        }

        QPen m_pen;
        std::set<double> widths;
    };

    mutable Engine m_engine;
};

} // namespace

// The geometry of the account pages' art as pure functions, at chosen phases.
class TestAuthArt : public QObject {
    Q_OBJECT

private slots:
    void glowsDriftAroundTheirPlaces_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("t");
        QTest::addColumn<QPointF>("centre");
        QTest::addColumn<double>("radius");
        // W = 1000, H = 400. θ = 2π(phase + t); centre ((x + drift cos θ) W,
        // (y + 0.7 drift sin θ) H); radius = radius × W.
        QTest::newRow("first at 0") << 0 << 0.0 << QPointF(950, 48) << 850.0;
        // At a quarter turn the cosine is 0 and the sine 1, so x is the glow's own place, 850, and
        // y lies 0.7 × 0.1 × 400 = 28 below 48, at 76.
        QTest::newRow("first at a quarter") << 0 << 0.25 << QPointF(850, 48 + 0.07 * 400) << 850.0;
        // Half a turn at t = 0.15 means a phase of 0.35. The cosine is −1, which puts the centre
        // at −70, outside the area: a glow may sit beyond the edge and still shine in. The sine
        // term drops out and leaves y at 240.
        QTest::newRow("second at 0.15 (half a turn)") << 1 << 0.15 << QPointF((0.05 - 0.12) * 1000, 240) << 800.0;
        QTest::newRow("third at 0.05 (three quarters)")
            << 2 << 0.05 << QPointF(550, (0.38 - 0.7 * 0.14) * 400) << 550.0;
        QTest::newRow("accent at 0.8 (a full turn)") << 3 << 0.8 << QPointF(1050, 280) << 600.0;
    }

    void glowsDriftAroundTheirPlaces()
    {
        QFETCH(int, index);
        QFETCH(double, t);
        QFETCH(QPointF, centre);
        QFETCH(double, radius);
        // This colour goes to the last glow alone and has no part in any position.
        const auto glows = AuthBackdropArt::glows(QColor(0x12, 0x34, 0x56));
        const AuthGlowPlacement placement = AuthBackdropArt::glowAt(glows.at(std::size_t(index)), t, QSizeF(1000, 400));
        QVERIFY2(near(placement.centre.x(), centre.x(), 1e-6) && near(placement.centre.y(), centre.y(), 1e-6),
            qPrintable(QStringLiteral("%1, %2").arg(placement.centre.x()).arg(placement.centre.y())));
        QCOMPARE(placement.radius, radius);
    }

    void theLastGlowTakesTheAccent()
    {
        const QColor gold = FinanceColors::dark().gold;
        const auto glows = AuthBackdropArt::glows(gold);
        QCOMPARE(glows[3].color, gold);
        // The glow's strength lies in the alpha that glowColor adds, not in the colour of the glow
        // itself. QColor rounds alpha to 16 bits, hence the wider tolerance.
        QVERIFY(near(AuthBackdropArt::glowColor(glows[3]).alphaF(), 0.17, 1e-4));
        QCOMPARE(glows[0].color, QColor(QStringLiteral("#4F8BFF")));
        QVERIFY(near(AuthBackdropArt::glowColor(glows[0]).alphaF(), 0.42, 1e-4));
    }

    void theCurveCutsAtMost70_data()
    {
        QTest::addColumn<double>("height");
        QTest::addColumn<double>("depth");
        // The depth is 0.15 of the height up to 70. At 480 that would be 72, so it is cut to 70;
        // at 466 it is 69.9 and stays; the two meet near 466.7.
        QTest::newRow("480") << 480.0 << 70.0;
        QTest::newRow("466") << 466.0 << 0.15 * 466;
        QTest::newRow("just over 466.7") << 467.0 << 70.0;
        QTest::newRow("200") << 200.0 << 30.0;
    }

    void theCurveCutsAtMost70()
    {
        QFETCH(double, height);
        QFETCH(double, depth);
        QVERIFY(near(AuthBackdropArt::curveDepth(height), depth));
        // The middle of the bottom edge lies at H − 0.2 c, its ends at H − c.
        const QPainterPath kept = AuthBackdropArt::keptShape(QSizeF(600, height));
        // For a height of 480 the cut is 70, so the middle of the edge is at 480 − 14 = 466: a
        // point at 465.5 is kept and one at 466.5 is not.
        QVERIFY(kept.contains(QPointF(300, height - 0.2 * depth - 0.5)));
        QVERIFY(!kept.contains(QPointF(300, height - 0.2 * depth + 0.5)));
        // The ends are at 410 for that height. Half a unit in from the side the curve already
        // hangs a little lower than its end, so the point meant to be outside is taken 1.5 below
        // the end rather than 0.5.
        QVERIFY(kept.contains(QPointF(0.5, height - depth - 0.5)));
        QVERIFY(!kept.contains(QPointF(0.5, height - depth + 1.5)));
        QVERIFY(kept.contains(QPointF(599.5, 0.5)));
    }

    void ribbonsAreSampledBeyondBothEdges()
    {
        const QSizeF size(1000, 400);
        for (int i = 0; i < AuthBackdropArt::ribbonCount; ++i) {
            const AuthRibbon ribbon = AuthBackdropArt::ribbon(i, 0.3, size, Qt::yellow);
            // From −10 to 1010 in steps of 10.
            QCOMPARE(ribbon.upperEdge.size(), 103);
            QCOMPARE(ribbon.upperEdge.first().x(), -10.0);
            QCOMPARE(ribbon.upperEdge.last().x(), 1010.0);
            // The band is a closed outline: the upper edge from left to right, then the lower edge
            // from right to left. It therefore ends at x = −10, under its first point; with both
            // edges in the same direction the outline would cross itself.
            QCOMPARE(ribbon.band.size(), 2 * 103);
            QCOMPARE(ribbon.band.last().x(), -10.0);
        }
    }

    void ribbonSamplesFollowTheWaves_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("t");
        QTest::newRow("first at 0") << 0 << 0.0;
        QTest::newRow("second moves twice as fast") << 1 << 0.2;
        QTest::newRow("third at 0.75") << 2 << 0.75;
    }

    void ribbonSamplesFollowTheWaves()
    {
        QFETCH(int, index);
        QFETCH(double, t);
        const QSizeF size(800, 480);
        const AuthRibbon ribbon = AuthBackdropArt::ribbon(index, t, size, Qt::yellow);
        const double speed = index == 1 ? 2 : 1;
        const double d = 2 * pi * t * speed + 2.1 * index;
        // For the second ribbon at t = 0.2 this is 0.8π + 2.1, about 4.61. Its amplitude is 35,
        // its base 0.45 × 480 = 216, and its thickness moves between 60 and 92.
        const double amplitude = 26 + 9 * index;
        const double base = (0.3 + 0.15 * index) * 480;
        // The sample at x = 200 is the 22nd (x = −10 + 21 × 10).
        const double x = 200;
        const double y
            = amplitude * std::sin(x / 120 + d) + base + 0.5 * amplitude * std::sin(x / 47 - 1.5 * d + index);
        const double thickness = 54 + 22 * index + 16 * std::sin(x / 90 + 0.5 * d);
        QCOMPARE(ribbon.upperEdge.at(21).x(), x);
        QVERIFY(near(ribbon.upperEdge.at(21).y(), y, 1e-9));
        // The lower edge runs backwards: its sample at x = 200 is 21 from the end.
        const QPointF lower = ribbon.band.at(ribbon.band.size() - 1 - 21);
        // At a width of 800 an edge has 83 samples, from −10 to 810, and the band 166 points. The
        // index is then 165 − 21 = 144, which lies in the lower half, points 83 to 165.
        QCOMPARE(lower.x(), x);
        // Thickness is measured straight down at the same x, not across the slope of the wave.
        QVERIFY(near(lower.y() - y, thickness, 1e-9));
    }

    void ribbonPaints()
    {
        const QColor accent(0xE8, 0xB9, 0x4A);
        const AuthRibbon first = AuthBackdropArt::ribbon(0, 0, QSizeF(100, 100), accent);
        // rgb() leaves the alpha out, so the colour and its strength are checked apart. The first
        // ribbon has the accent on its edge and a white fill; the second has a tinted fill and a
        // white edge.
        QCOMPARE(first.stroke.rgb(), accent.rgb());
        QVERIFY(near(first.stroke.alphaF(), 0.4, 1e-4));
        QCOMPARE(first.strokeWidth, 1.6);
        QCOMPARE(first.fill, QColor(Qt::white));
        const AuthRibbon second = AuthBackdropArt::ribbon(1, 0, QSizeF(100, 100), accent);
        QCOMPARE(second.fill, QColor(QStringLiteral("#7FD6E6")));
        QCOMPARE(second.stroke.rgb(), QColor(Qt::white).rgb());
        QVERIFY(near(second.stroke.alphaF(), 0.16, 1e-4));
        QCOMPARE(second.strokeWidth, 1.0);
    }

    // The ribbons' picture, filled column by column, against the ribbons
    // painted with QPainter's antialiased gradient fill at the same scale.
    void theRibbonPictureMatchesThePaintedRibbons_data()
    {
        QTest::addColumn<QSize>("area");
        QTest::addColumn<double>("quality");
        QTest::addColumn<double>("phase");
        QTest::newRow("narrow band, half resolution") << QSize(1240, 480) << 0.5 << 0.12;
        QTest::newRow("narrow band, full resolution") << QSize(1240, 480) << 1.0 << 0.63;
        QTest::newRow("wide pane, half resolution") << QSize(682, 932) << 0.5 << 0.37;
    }

    void theRibbonPictureMatchesThePaintedRibbons()
    {
        QFETCH(QSize, area);
        QFETCH(double, quality);
        QFETCH(double, phase);
        const QColor accent(0xE8, 0xB9, 0x4A);
        // Sizes are rounded up so that a fraction of a pixel at the right or bottom is not lost.
        // 1240 by 480 at half resolution gives 620 by 240.
        const QSize pixels(int(std::ceil(area.width() * quality)), int(std::ceil(area.height() * quality)));
        AuthRibbonPicture picture;
        picture.resize(area, QRectF(QPointF(0, 0), area), pixels);
        // Painted twice into the same buffers: nothing of the first frame stays.
        picture.paint(phase + 0.5, accent);
        const QImage made = picture.paint(phase, accent);

        QImage painted(pixels, QImage::Format_ARGB32_Premultiplied);
        painted.fill(Qt::transparent);
        QPainter painter(&painted);
        // The scale comes from the rounded pixel size, not from the quality, so that this painting
        // fills the image to its edges.
        painter.scale(pixels.width() / double(area.width()), pixels.height() / double(area.height()));
        AuthBackdropArt::paintRibbons(painter, phase, area, accent);
        // Painting has to end before the scan lines are read, so that everything drawn is in the
        // image.
        painter.end();

        // The loop below reads both images with the same indices, so a smaller one would be read
        // past its end.
        QCOMPARE(made.size(), pixels);
        double total = 0;
        qint64 far = 0;
        for (int y = 0; y < pixels.height(); ++y) {
            const auto *a = reinterpret_cast<const QRgb *>(made.constScanLine(y));
            const auto *b = reinterpret_cast<const QRgb *>(painted.constScanLine(y));
            for (int x = 0; x < pixels.width(); ++x) {
                // The worst of the four channels stands for the pixel, so an error in one channel
                // is not averaged away by the other three.
                const int most = std::max({std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                    std::abs(qBlue(a[x]) - qBlue(b[x])), std::abs(qAlpha(a[x]) - qAlpha(b[x]))});
                total += most;
                if (most > 4)
                    ++far;
            }
        }
        const double count = double(pixels.width()) * pixels.height();
        // Two limits work together. In 620 by 240, or 148,800 pixels, the differences may add up
        // to less than 44,640, which rules out a faint shift everywhere. At most 1,487 pixels may
        // be off by more than 4, which rules out a strong error in a small place.
        QVERIFY2(total / count < 0.3, qPrintable(QString::number(total / count)));
        QVERIFY2(far / count < 0.01, qPrintable(QString::number(far / count)));
    }

    // The picture knows the rows it painted: every row outside them is
    // transparent, and the ink begins and ends within a few rows of their
    // ends (the stroke's margin, and the edge's samples just beyond the
    // band's sides), after a frame that painted elsewhere.
    void theRibbonPictureKnowsTheRowsItPainted_data()
    {
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<double>("phase");
        QTest::newRow("narrow band") << QSizeF(1240, 480) << 0.12;
        QTest::newRow("narrow band, later") << QSizeF(1240, 480) << 0.71;
        QTest::newRow("wide pane") << QSizeF(682, 932) << 0.37;
        QTest::newRow("a band narrower than a wave") << QSizeF(300, 900) << 0.05;
    }

    void theRibbonPictureKnowsTheRowsItPainted()
    {
        QFETCH(QSizeF, area);
        QFETCH(double, phase);
        const QRectF reach = AuthBackdropArt::ribbonReach(area);
        const double quality = AuthBackdropArt::ribbonQuality;
        const QSize pixels(int(std::ceil(reach.width() * quality)), int(std::ceil(reach.height() * quality)));
        AuthRibbonPicture picture;
        picture.setCut(Qt::white);
        // Dividing the rounded pixel size by the quality gives a rectangle that may reach slightly
        // past the ribbons' own, but keeps the scale at exactly the quality in both directions.
        picture.resize(area, QRectF(reach.topLeft(), QSizeF(pixels) / quality), pixels);
        picture.paint(phase + 0.5, Qt::yellow);
        const QImage &made = picture.paint(phase, Qt::yellow);
        // Any bit set counts as ink, so even the faintest trace of an earlier frame in a row is
        // found.
        const auto inked = [&made](int row) {
            const auto *line = reinterpret_cast<const QRgb *>(made.constScanLine(row));
            return std::any_of(line, line + made.width(), [](QRgb pixel) { return pixel != 0; });
        };
        const int first = picture.firstPaintedRow();
        const int end = picture.endPaintedRow();
        // The end row is exclusive, and the range may not be empty: the ribbons show in every one
        // of these areas.
        QVERIFY(0 <= first && first < end && end <= made.height());
        for (int row = 0; row < made.height(); ++row) {
            if (row < first || row >= end)
                QVERIFY2(!inked(row), qPrintable(QString::number(row)));
        }
        const auto inkWithin = [&inked](int from, int to) {
            for (int row = from; row < to; ++row) {
                if (inked(row))
                    return true;
            }
            return false;
        };
        // Without these two checks a picture that reported all of its rows would pass, since the
        // loop above would have no row left to look at.
        QVERIFY(inkWithin(first, std::min(end, first + 4)));
        QVERIFY(inkWithin(std::max(first, end - 4), end));
    }

    // Painted band by band, a picture is the same as painted whole, and each
    // band is under the raster engine's thread-pool threshold.
    void paintingInRowBandsMatchesOnePaint()
    {
        QImage source(120, 90, QImage::Format_ARGB32_Premultiplied);
        // Colour and alpha change from pixel to pixel, so a band that was shifted or blended twice
        // would show in the comparison. From y = 86 on, 3 × y passes 255 and qRgba keeps its low
        // eight bits, which is fine for a pattern.
        for (int y = 0; y < source.height(); ++y) {
            for (int x = 0; x < source.width(); ++x)
                source.setPixel(x, y, qPremultiply(qRgba(2 * x, 3 * y, x ^ y, 80 + (x + y) % 170)));
        }
        // The picture is moved, stretched unevenly, turned and smoothed, and a translucent line
        // crosses it. Edges and blends therefore fall across the borders of the bands, where a
        // seam would appear first.
        const auto paint = [&source](QPainter &painter) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform, true);
            painter.setRenderHint(QPainter::Antialiasing, true);
            painter.translate(150, 20);
            painter.scale(1.7, 2.3);
            painter.rotate(17);
            painter.drawImage(QRectF(0, 0, 120, 90), source);
            painter.setPen(QPen(QColor(255, 255, 255, 120), 1.6));
            painter.drawLine(QLineF(-40, 10, 160, 70));
        };
        QImage whole(300, 330, QImage::Format_ARGB32_Premultiplied);
        whole.fill(Qt::transparent);
        QPainter wholePainter(&whole);
        paint(wholePainter);
        wholePainter.end();

        QImage banded(whole.size(), QImage::Format_ARGB32_Premultiplied);
        banded.fill(Qt::transparent);
        QPainter painter(&banded);
        QList<QRect> bands;
        paintInRowBands(painter, [&] {
            // clipBoundingRect answers in the painter's own coordinates; the world transform
            // brings it back to device pixels, in which the bands are counted.
            bands.append(painter.worldTransform().mapRect(painter.clipBoundingRect()).toAlignedRect());
            // The painting changes the transform and the pen. Unless they are restored, the next
            // band would start from the moved and turned coordinates that this one left.
            painter.save();
            paint(painter);
            painter.restore();
        });
        painter.end();
        QCOMPARE(banded, whole);

        // Bands under 96 rows hold at most 95. Three would cover 285 of the 330 rows, so four are
        // the fewest that can do it.
        QCOMPARE(bands.size(), 4);
        int covered = 0;
        for (const QRect &band : std::as_const(bands)) {
            // Each band has to start where the one before it ended: a gap would leave rows
            // unpainted, and an overlap would blend translucent pixels twice.
            QCOMPARE(band.top(), covered);
            QVERIFY(band.height() < 96);
            QCOMPARE(band.width(), whole.width());
            covered += band.height();
        }
        QCOMPARE(covered, whole.height());
    }

    // The ribbons' strips stay under the thread-pool threshold in device
    // rows at any screen's scale, with few strips over a band.
    void ribbonStripsStayUnderTheThreadPoolThreshold_data()
    {
        QTest::addColumn<double>("ratio");
        QTest::newRow("plain screen") << 1.0;
        QTest::newRow("one and a half") << 1.5;
        QTest::newRow("double") << 2.0;
        QTest::newRow("triple") << 3.0;
    }

    void ribbonStripsStayUnderTheThreadPoolThreshold()
    {
        QFETCH(double, ratio);
        const int rows = AuthRibbonLayer::stripRows(ratio);
        // One row of the picture covers ratio / quality rows of the screen, so a strip's height on
        // the screen grows with both the screen's scale and the coarseness of the picture.
        const double deviceRows = rows / AuthBackdropArt::ribbonQuality * ratio;
        QVERIFY2(deviceRows < 96, qPrintable(QString::number(deviceRows)));
        // The strip may fall short of the limit by two picture rows at most, which keeps the
        // number of strips low. At a quality of 0.5 and a ratio of 1.5, for example, a picture row
        // is 3 device rows, so 30 or 31 rows would pass: 90 or 93 on the screen.
        QVERIFY2(
            deviceRows >= 96 - 2 * ratio / AuthBackdropArt::ribbonQuality, qPrintable(QString::number(deviceRows)));
    }

    // Every ribbon, its edge's stroke included, stays in the rows of its
    // layer at every phase; the layer is well short of the band.
    void ribbonsStayWithinTheirReach_data()
    {
        QTest::addColumn<QSizeF>("area");
        QTest::newRow("narrow band") << QSizeF(1240, 480);
        QTest::newRow("wide pane") << QSizeF(682, 932);
    }

    void ribbonsStayWithinTheirReach()
    {
        QFETCH(QSizeF, area);
        const QRectF reach = AuthBackdropArt::ribbonReach(area);
        QCOMPARE(reach.width(), area.width());
        // The reach is kept within the area even where a wave would swing out of it, so no layer
        // rows are spent outside the band.
        QVERIFY(reach.top() >= 0 && reach.bottom() <= area.height());
        QVERIFY(reach.height() < 0.8 * area.height());
        QPolygonF upper;
        QPolygonF lower;
        // y grows downwards, so the highest point has the smallest y. Each extreme starts at the
        // opposite side of the area, so that the first samples replace it.
        double highest = area.height();
        double lowest = 0;
        // 720 phases are half a degree of the loop apart, close enough that a wave moves little
        // between two of them. The two polygons are used again for every ribbon.
        for (int step = 0; step < 720; ++step) {
            for (int index = 0; index < AuthBackdropArt::ribbonCount; ++index) {
                AuthBackdropArt::sampleRibbon(index, step / 720.0, area, upper, lower);
                for (const QPointF &point : upper)
                    highest = std::min(highest, point.y());
                for (const QPointF &point : lower)
                    lowest = std::max(lowest, point.y());
            }
        }
        // The thickest stroke is 1.6 wide: half of it and a pixel of
        // antialiasing above the edge.
        QVERIFY2(reach.top() <= highest - 1.8, qPrintable(QString::number(highest)));
        // A ribbon may hang below the area, where the reach stops; the smaller of the two values
        // allows for that.
        QVERIFY2(reach.bottom() >= std::min(area.height(), lowest + 1), qPrintable(QString::number(lowest)));
        // Not much more than that: the reach adds the waves' and the
        // thickness's largest swings, which seldom meet.
        QVERIFY(reach.top() > highest - 8);
        // The slack is wider at the bottom because the lower edge adds the swing of the thickness
        // to those of the waves, and their largest values rarely fall on the same x and phase.
        QVERIFY(reach.bottom() < lowest + 30);
    }

    // From one place of the glows to the next each glow changes a pixel of
    // the smooth part by at most a level of colour, the four together (and
    // rounding) by a few; the places are far fewer than the loop's steps.
    void theGlowsStepByAtMostALevel_data()
    {
        QTest::addColumn<QSizeF>("area");
        QTest::addColumn<double>("phase");
        QTest::newRow("narrow band") << QSizeF(1240, 480) << 0.1;
        QTest::newRow("wide pane") << QSizeF(682, 932) << 0.6;
        QTest::newRow("tall pane") << QSizeF(500, 1100) << 0.35;
    }

    void theGlowsStepByAtMostALevel()
    {
        QFETCH(QSizeF, area);
        QFETCH(double, phase);
        const int steps = AuthBackdropArt::glowStepsPerLoop(area);
        // More than one place is needed for any motion at all, and fewer than half as many as the
        // loop has frames means that many frames can keep the glows they already have.
        QVERIFY2(steps > 1 && steps < AuthArtMotion::loopMs / AuthArtMotion::loopFrameMs / 2,
            qPrintable(QString::number(steps)));
        // The phase is rounded down to a place of the glows, so the result is never ahead of the
        // phase and less than one step behind it.
        const double at = AuthBackdropArt::glowPhase(phase, area);
        QVERIFY(at <= phase && phase - at < 1.0 / steps);
        // A phase a quarter of a step further on falls back to the same place. A quarter keeps
        // well away from the next border, where rounding could tip it over.
        QCOMPARE(AuthBackdropArt::glowPhase(at + 0.25 / steps, area), at);

        const AuthBackdropColors colors {QColor(0x1B, 0x3A, 0x8A), QColor(0x0B, 0x1A, 0x45), QColor(0xE8, 0xB9, 0x4A)};
        const auto paintAt = [&](double t) {
            // The image is not filled first, so paintSmooth has to cover every pixel; one it left
            // out would hold whatever was in memory.
            QImage picture(area.toSize(), QImage::Format_RGB32);
            QPainter painter(&picture);
            AuthBackdropArt::paintSmooth(painter, t, area, colors);
            painter.end();
            return picture;
        };
        // The largest change of one colour channel of one pixel.
        const auto largestChange = [](const QImage &one, const QImage &other) {
            int most = 0;
            for (int y = 0; y < one.height(); ++y) {
                const auto *a = reinterpret_cast<const QRgb *>(one.constScanLine(y));
                const auto *b = reinterpret_cast<const QRgb *>(other.constScanLine(y));
                for (int x = 0; x < one.width(); ++x)
                    most = std::max({most, std::abs(qRed(a[x]) - qRed(b[x])), std::abs(qGreen(a[x]) - qGreen(b[x])),
                        std::abs(qBlue(a[x]) - qBlue(b[x]))});
            }
            return most;
        };
        // The comparison starts exactly on a place, so that adding 1 / steps lands on the next
        // one.
        const QImage before = paintAt(at);
        const int most = largestChange(before, paintAt(at + 1.0 / steps));
        QVERIFY2(most <= 4, qPrintable(QString::number(most)));
        // A step of the loop's own rate, ten times as large, shows.
        const int farthest = largestChange(before, paintAt(at + 10.0 / steps));
        // This guards the check above: a painting that ignored its phase would pass that one with
        // no change at all.
        QVERIFY2(farthest >= 3, qPrintable(QString::number(farthest)));
    }

    void theHatchRisesAt45Degrees()
    {
        const QList<QLineF> lines = AuthBackdropArt::hatchLines(QSizeF(100, 40));
        // a = −40, −24, … while a < 100: nine lines.
        QCOMPARE(lines.size(), 9);
        // A line runs from (a, height) up to (a + height, 0). Starting at a = −40 makes the first
        // one end in the top left corner, so the hatch has no bare triangle there.
        QCOMPARE(lines.first(), QLineF(-40, 40, 0, 0));
        // The last line ends at x = 128, past the width of 100: lines are not shortened at the
        // right edge. The next would start at 104, beyond the area.
        QCOMPARE(lines.last(), QLineF(88, 40, 128, 0));
    }

    void theBackdropIsCutBelowTheCurve()
    {
        const QSizeF size(300, 480);
        // The image starts unfilled, so the page colour found in the corners must have come from
        // paintBackdrop itself.
        QImage image(size.toSize(), QImage::Format_ARGB32_Premultiplied);
        QPainter painter(&image);
        const FinanceColors colors = FinanceColors::light();
        const QColor page(0xF4, 0xF6, 0xFB);
        AuthBackdropArt::paintBackdrop(painter, 0.12, size, {colors.heroStart, colors.heroEnd, colors.gold}, page);
        painter.end();
        // Below the curve's middle and in the corners under its ends: the page.
        QCOMPARE(image.pixelColor(150, 479), page);
        // At a height of 480 the curve's ends are at 410 and its middle at 466, so rows 478 and
        // 479 lie below it everywhere.
        QCOMPARE(image.pixelColor(1, 478), page);
        QCOMPARE(image.pixelColor(298, 478), page);
        // Above it: the band, far from the page's colour.
        QVERIFY(image.pixelColor(150, 200).lightness() < 200);
    }

    void piecesArePlacedInTheBox()
    {
        const auto &floaters = AuthFloaterArt::floaters();
        // Pieces 0 and 2 are half as high as they are wide, pieces 1 and 3 are 0.625 of their
        // width, and the last is square. A negative place lets a piece hang over the edge of the
        // box, here 6 to the left.
        QCOMPARE(AuthFloaterArt::pieceRect(floaters[0]), QRectF(-6, 2, 112, 56));
        // By the right edge: 176 − (−10) − 142.
        QCOMPARE(AuthFloaterArt::pieceRect(floaters[1]), QRectF(44, 26, 142, 142 * 0.625));
        QCOMPARE(AuthFloaterArt::pieceRect(floaters[2]), QRectF(176 + 8 - 108, 132, 108, 54));
        QCOMPARE(AuthFloaterArt::pieceRect(floaters[3]), QRectF(22, 100, 116, 116 * 0.625));
        // Six in from the right edge and 32 wide, the coin starts at 138; it also stands 6 above
        // the top of the box.
        QCOMPARE(AuthFloaterArt::pieceRect(floaters[4]), QRectF(176 - 6 - 32, -6, 32, 32));
        QCOMPARE(floaters[4].kind, AuthFloater::Kind::coin);
    }

    void beforeItsDelayAPieceWaitsUnseenAtItsEntry_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<double>("enter");
        QTest::newRow("first at the start") << 0 << 0.0;
        QTest::newRow("gold card just before 0.4") << 3 << 0.39;
        // This row sits exactly on the coin's delay, where the entrance is still 0; it starts to
        // grow only after that.
        QTest::newRow("coin at 0.55") << 4 << 0.55;
    }

    void beforeItsDelayAPieceWaitsUnseenAtItsEntry()
    {
        QFETCH(int, index);
        QFETCH(double, enter);
        const AuthFloater &floater = AuthFloaterArt::floaters().at(std::size_t(index));
        const double loop = 0.3;
        const AuthFloaterPose pose = AuthFloaterArt::poseOf(floater, loop, enter);
        QCOMPARE(pose.entrance, 0.0);
        QCOMPARE(pose.opacity, 0.0);
        const double theta = 2 * pi * (loop + floater.phase);
        const QPointF drift(floater.drift.x() * std::sin(theta), floater.drift.y() * std::cos(theta));
        // The drift runs on while the piece is unseen, scaled by its depth, with the entry offset
        // added in full. The piece therefore enters already in motion, with no jump when its delay
        // ends.
        const QPointF expected = drift * floater.depth + floater.entryOffset;
        QVERIFY(near(pose.translation.x(), expected.x()) && near(pose.translation.y(), expected.y()));
        // The extra turn of 0.35 belongs to the entrance; the pose at rest, checked further down,
        // has none of it.
        QVERIFY(near(pose.zAngle, floater.tilt + 0.022 * floater.depth * std::sin(theta) + 0.35));
        QVERIFY(near(pose.xAngle, 0.05 * floater.depth * std::cos(theta)));
    }

    void aPieceIsOpaqueOnceItsEntranceReachesOneOverOnePointEight()
    {
        const AuthFloater &floater = AuthFloaterArt::floaters()[1];
        // Eased 1 − (1 − x)³ = 1 / 1.8 at x = 1 − (0.8 / 1.8)^(1/3); the card's
        // interval runs from 0.1 to 0.6.
        const double x = 1 - std::cbrt(0.8 / 1.8);
        // x is about 0.237, so the piece turns opaque near 0.218, long before its entrance ends at
        // 0.6.
        const double enter = 0.1 + 0.5 * x;
        QVERIFY(AuthFloaterArt::poseOf(floater, 0, enter - 0.01).opacity < 1);
        // The tiny step past the computed moment keeps rounding from leaving the opacity just
        // under 1.
        QCOMPARE(AuthFloaterArt::poseOf(floater, 0, enter + 1e-9).opacity, 1.0);
        // 0.35 is the middle of 0.1 to 0.6, so the eased value is 1 − 0.125 = 0.875.
        QVERIFY(near(AuthFloaterArt::entranceOf(floater, 0.35), 1 - std::pow(0.5, 3)));
    }

    void theCoinsIntervalIsCutAtTheEnd()
    {
        const AuthFloater &coin = AuthFloaterArt::floaters()[4];
        // From 0.55 to 1: 0.45 long.
        QVERIFY(near(AuthFloaterArt::entranceOf(coin, 0.55 + 0.225), 1 - std::pow(0.5, 3)));
        // At the card's length of 0.5 the coin would run to 1.05 and stand at only 0.999 when the
        // entrance ends. The shorter interval brings it to exactly 1 in time.
        QCOMPARE(AuthFloaterArt::entranceOf(coin, 1), 1.0);
        QVERIFY(AuthFloaterArt::entranceOf(coin, 0.99) < 1);
    }

    void atRestAPieceCirclesWithTheLoop()
    {
        const AuthFloater &floater = AuthFloaterArt::floaters()[3];
        const AuthFloaterPose pose = AuthFloaterArt::poseOf(floater, 0.12, 1);
        const double theta = 2 * pi * (0.12 + floater.phase);
        QCOMPARE(pose.opacity, 1.0);
        // The drift of 5 by 7, the depth of 1.15 and the tilt of −0.12 are written out here, so a
        // change to this piece's own data fails the test too.
        QVERIFY(near(pose.translation.x(), 5 * std::sin(theta) * 1.15));
        QVERIFY(near(pose.translation.y(), 7 * std::cos(theta) * 1.15));
        QVERIFY(near(pose.zAngle, -0.12 + 0.022 * 1.15 * std::sin(theta)));
    }

    // Turned about the picture's centre, then moved: the centre lands at the
    // translation, and a point beside it turns with the z angle.
    void theTransformTurnsAboutTheCentreThenMoves()
    {
        AuthFloaterPose pose;
        pose.translation = QPointF(7, -3);
        pose.zAngle = 0.3;
        const QPointF centre(80, 50);
        const QMatrix4x4 matrix = AuthFloaterArt::transformOf(pose, centre);
        const QPointF movedCentre = mapped(matrix, centre);
        // The centre (80, 50) moved by (7, −3) is (87, 47), whatever the angle. Turning about the
        // origin instead would carry it elsewhere.
        QVERIFY(near(movedCentre.x(), 87, 1e-4) && near(movedCentre.y(), 47, 1e-4));
        const QPointF right = mapped(matrix, centre + QPointF(10, 0));
        // With y growing downwards, a positive angle turns the point on the right downwards,
        // clockwise on the screen.
        QVERIFY(near(right.x(), 87 + 10 * std::cos(0.3), 1e-4));
        QVERIFY(near(right.y(), 47 + 10 * std::sin(0.3), 1e-4));

        // Rocking about the x axis: with the perspective, the half nearer the
        // viewer grows; without rocking there is no perspective at all.
        AuthFloaterPose rocked;
        rocked.xAngle = 0.06;
        const QMatrix4x4 rocking = AuthFloaterArt::transformOf(rocked, centre);
        // Both points lie on the left edge, 50 above and 50 below the centre. Rocking takes one
        // nearer and one farther away, so the perspective moves their x by different amounts.
        // Points on the centre's own column would keep their x and show nothing.
        const double top = mapped(rocking, QPointF(0, 0)).x();
        const double bottom = mapped(rocking, QPointF(0, 100)).x();
        QVERIFY(std::abs(top - bottom) > 1e-3);
        // A pose left at its defaults gives a matrix that leaves the corner in its place.
        QVERIFY(near(mapped(AuthFloaterArt::transformOf(AuthFloaterPose {}, centre), QPointF(0, 0)).x(), 0, 1e-5));
    }

    // The shadow's margin keeps the picture's centre at the piece's.
    void aPiecesPictureHoldsItsShadow()
    {
        const AuthFloater &bill = AuthFloaterArt::floaters()[0];
        // σ = 0.57735 × 20 + 0.5; three σ rounded up, and the 12 of the offset.
        QCOMPARE(AuthFloaterArt::shadowMargin(bill), 37.0 + 12);
        const QImage picture = AuthFloaterArt::renderPiece(bill, 2, QFont());
        // The margin of 49 is added on all four sides, though the shadow falls downwards, giving
        // 210 by 154 and, at a scale of 2, 420 by 308 pixels.
        QCOMPARE(picture.size(), QSize(2 * (112 + 2 * 49), 2 * (56 + 2 * 49)));
        // The face at the centre is opaque; under the piece the shadow shows
        // past its bottom edge but not above its top edge.
        QCOMPARE(picture.pixelColor(picture.width() / 2, picture.height() / 2).alpha(), 255);
        // Both rows lie 6 units outside the piece, at pixel rows 222 and 86. The shadow's blur may
        // reach above the piece, so the upper row need only be fainter than the lower one, not
        // empty.
        const int below = 2 * (49 + 56 + 6);
        const int above = 2 * (49 - 6);
        QVERIFY(qAlpha(picture.pixel(picture.width() / 2, below)) > 20);
        QVERIFY(qAlpha(picture.pixel(picture.width() / 2, above)) < qAlpha(picture.pixel(picture.width() / 2, below)));
        const QImage coin = AuthFloaterArt::renderPiece(AuthFloaterArt::floaters()[4], 1, QFont());
        QCOMPARE(coin.width(), int(32 + 2 * AuthFloaterArt::shadowMargin(AuthFloaterArt::floaters()[4])));
    }

    // Very small pieces keep the thinnest strokes (0.5 to 1) rather than
    // thinner lines.
    void tinyPiecesKeepTheThinnestStrokes()
    {
        PenRecorder bill;
        {
            // The painter lives in a block of its own so that it has finished with the recorder
            // before the widths are read.
            QPainter painter(&bill);
            AuthFloaterArt::paintBill(painter, QSizeF(20, 10), AuthFloaterArt::floaters()[0].bill);
        }
        // Guilloche 0.6, frames 0.8 and 0.5, rings 0.8, medallion 1.
        QCOMPARE(bill.widths(), QList<double>({0.5, 0.6, 0.8, 1.0}));
        PenRecorder card;
        {
            QPainter painter(&card);
            // 16 by 10 keeps the card's proportion of 0.625 at a size where widths scaled with the
            // card would fall below their limits.
            AuthFloaterArt::paintCard(painter, QSizeF(16, 10), AuthFloaterArt::floaters()[1].card);
        }
        // Chip lines 0.6, arcs, ring and outline 1.
        QCOMPARE(card.widths(), QList<double>({0.6, 1.0}));
    }
};

// The pieces are drawn with a QFont, which needs a gui application; a main without one would not
// do here.
QTEST_MAIN(TestAuthArt)
#include "test_auth_art.moc"
