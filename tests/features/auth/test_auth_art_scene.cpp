#include "features/auth/auth_art_motion.h"
#include "features/auth/auth_backdrop_art.h"
#include "main.h"
#include "support/manual_animation_driver.h"
#include "ui/window/window_end.h"

#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

using namespace tallyn;

namespace {

// The art as the account frame drives it: the motion, the backdrop band and
// the floating pieces, over the page's colour.
const char *const sceneSource = R"(
import QtQuick
import Tallyn

Rectangle {
    id: scene
    property alias motion: motion
    property alias backdrop: backdrop
    property color heroStart: Theme.finance.heroStart
    property color heroEnd: Theme.finance.heroEnd
    property color accent: Theme.finance.gold
    property color cut: Theme.pageBackground
    color: Theme.pageBackground

    Item {
        id: page
        objectName: "page"
        anchors.fill: parent

        AuthArtMotion {
            id: motion
            item: page
            reduceMotion: false
        }
        AuthBackdrop {
            id: backdrop
            width: parent.width
            height: parent.height
            loop: motion.loop
        }
        AuthFloaters {
            x: 40
            y: 40
            loop: motion.loop
            enter: motion.enter
        }
    }
}
)";

// The band as one full-quality rendering of every layer at phase t.
QImage reference(QSize size, double t, const QQuickItem &scene)
{
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    picture.fill(scene.property("cut").value<QColor>());
    QPainter painter(&picture);
    const AuthBackdropColors colors {scene.property("heroStart").value<QColor>(),
        scene.property("heroEnd").value<QColor>(), scene.property("accent").value<QColor>()};
    AuthBackdropArt::paintBackdrop(painter, t, QSizeF(size), colors, scene.property("cut").value<QColor>());
    return picture;
}

// The mean difference of the colour channels, 0 to 255, and the share of
// pixels where some channel differs by more than `far`.
struct Difference {
    double mean = 0;
    double farShare = 0;
};

Difference differenceOf(const QImage &a, const QImage &b, int far)
{
    const QImage left = a.convertToFormat(QImage::Format_RGB32);
    const QImage right = b.convertToFormat(QImage::Format_RGB32);
    double total = 0;
    qint64 farPixels = 0;
    for (int y = 0; y < left.height(); ++y) {
        const auto *l = reinterpret_cast<const QRgb *>(left.constScanLine(y));
        const auto *r = reinterpret_cast<const QRgb *>(right.constScanLine(y));
        for (int x = 0; x < left.width(); ++x) {
            const int dr = std::abs(qRed(l[x]) - qRed(r[x]));
            const int dg = std::abs(qGreen(l[x]) - qGreen(r[x]));
            const int db = std::abs(qBlue(l[x]) - qBlue(r[x]));
            total += dr + dg + db;
            if (std::max({dr, dg, db}) > far)
                ++farPixels;
        }
    }
    const double pixels = double(left.width()) * left.height();
    return {total / (3 * pixels), double(farPixels) / pixels};
}

} // namespace

// The backdrop's cached layers against a full repaint, and the cost of the
// art standing still: paints counted under a manual animation clock.
class TestAuthArtScene : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<test::ManualAnimationDriver> m_clock;
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<QQuickWindow> m_window;
    QPointer<QQuickItem> m_scene;

    AuthArtMotion *motion() const { return m_scene->property("motion").value<AuthArtMotion *>(); }
    QQuickItem *page() const { return m_scene->findChild<QQuickItem *>(QStringLiteral("page")); }

    void show(QSize size)
    {
        m_window->resize(size);
        QQmlComponent component(m_engine.get());
        component.setData(sceneSource, QUrl(QStringLiteral("file:///scene.qml")));
        m_scene = qobject_cast<QQuickItem *>(component.create());
        QVERIFY2(m_scene, qPrintable(component.errorString()));
        m_scene->setSize(size);
        m_scene->setParentItem(m_window->contentItem());
        render();
    }

    // One frame of the window: every layer that asked for it paints. A
    // hidden window draws nothing.
    QImage render() { return m_window->isVisible() ? m_window->grabWindow() : QImage(); }

    // Every item of the scene, in the order of the item tree (repeated
    // layers are the scene's items but not its object children).
    QList<QQuickItem *> items() const
    {
        QList<QQuickItem *> found;
        QList<QQuickItem *> pending {m_scene};
        while (!pending.isEmpty()) {
            QQuickItem *item = pending.takeFirst();
            found.append(item);
            pending.append(item->childItems());
        }
        return found;
    }

    // The paints of every painted layer and piece, in a fixed order.
    QList<int> paintCounts() const
    {
        QList<int> counts;
        for (const QQuickItem *item : items()) {
            const QVariant count = item->property("paintCount");
            if (count.isValid())
                counts.append(count.toInt());
        }
        return counts;
    }

    // The paints of the named layers.
    int paintsOf(const QString &name) const
    {
        int paints = 0;
        for (const QQuickItem *item : items()) {
            if (item->objectName() == name)
                paints += item->property("paintCount").toInt();
        }
        return paints;
    }

    void moveOn(int msecs)
    {
        for (int done = 0; done < msecs; done += 100) {
            m_clock->advanceMs(100);
            render();
        }
    }

private slots:
    void initTestCase()
    {
        m_clock = std::make_unique<test::ManualAnimationDriver>();
        m_engine = std::make_unique<QQmlEngine>();
        prepareEngine(*m_engine);
        m_window = std::make_unique<QQuickWindow>();
        m_window->resize(1240, 480);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup() { delete m_scene; }

    void cleanupTestCase()
    {
        QVERIFY(endWindow(m_window));
        m_engine.reset();
        m_clock.reset();
    }

    // A frame of the cached layers looks like every layer painted anew at
    // the same phase, at both sizes the band is shown at.
    void aFrameMatchesTheFullRendering_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<double>("phase");
        QTest::newRow("narrow band, still") << QSize(1240, 480) << 0.12;
        QTest::newRow("narrow band, moving") << QSize(1240, 480) << 0.63;
        QTest::newRow("wide pane") << QSize(682, 932) << 0.37;
    }

    void aFrameMatchesTheFullRendering()
    {
        QFETCH(QSize, size);
        QFETCH(double, phase);
        show(size);
        motion()->setItem(nullptr);
        QQuickItem *backdrop = m_scene->property("backdrop").value<QQuickItem *>();
        backdrop->setProperty("loop", phase);
        // Only the band: the floating pieces go.
        for (QQuickItem *child : page()->childItems()) {
            if (child != backdrop)
                child->setVisible(false);
        }
        const QImage frame = render().copy(QRect(QPoint(0, 0), size));
        const QImage full = reference(size, phase, *m_scene);
        // The ribbons' thin edges come out a little softer from their
        // half-resolution picture; nothing else moves.
        const Difference difference = differenceOf(frame, full, 6);
        QVERIFY2(difference.mean < 1.0, qPrintable(QString::number(difference.mean)));
        QVERIFY2(difference.farShare < 0.03, qPrintable(QString::number(difference.farShare)));
        const Difference large = differenceOf(frame, full, 48);
        QVERIFY2(large.farShare < 0.0001, qPrintable(QString::number(large.farShare)));

        // The comparison sees a frame of another phase.
        const Difference other = differenceOf(frame, reference(size, phase + 0.25, *m_scene), 6);
        QVERIFY2(other.farShare > 0.05, qPrintable(QString::number(other.farShare)));
    }

    // While the loop runs the ribbons repaint on each step, the rest of the
    // band only when the glows take their next place, and the pieces move
    // without a paint. The ribbons' layer covers only the rows they reach.
    void whileMovingOnlyTheRibbonsRepaint()
    {
        const QSize size(1240, 480);
        show(size);
        moveOn(2000);
        QCOMPARE(motion()->enter(), 1.0);
        const int ribbons = paintsOf(QStringLiteral("backdropRibbons"));
        const int base = paintsOf(QStringLiteral("backdropBase"));
        const int pieces = paintsOf(QStringLiteral("floatingPiece"));
        QCOMPARE(pieces, 5);
        const double loopBefore = motion()->loop();
        const int elapsed = 3000;
        moveOn(elapsed);
        QVERIFY(motion()->loop() > loopBefore);
        QVERIFY(paintsOf(QStringLiteral("backdropRibbons")) >= ribbons + 27);
        QCOMPARE(paintsOf(QStringLiteral("floatingPiece")), pieces);
        const int glowSteps
            = int(std::ceil(double(AuthBackdropArt::glowStepsPerLoop(QSizeF(size)) * elapsed) / AuthArtMotion::loopMs));
        const int basePaints = paintsOf(QStringLiteral("backdropBase")) - base;
        QVERIFY2(basePaints >= 1 && basePaints <= glowSteps, qPrintable(QString::number(basePaints)));
        QVERIFY(glowSteps < elapsed / AuthArtMotion::loopFrameMs / 2);

        const QList<QQuickItem *> all = items();
        const auto layer = std::find_if(
            all.cbegin(), all.cend(), [](const QQuickItem *item) { return item->objectName() == u"backdropRibbons"; });
        QVERIFY(layer != all.cend());
        const QRectF reach = AuthBackdropArt::ribbonReach(QSizeF(size));
        QCOMPARE(QRectF((*layer)->position(), (*layer)->size()), reach);
        QVERIFY(reach.height() < 0.8 * size.height());
    }

    // During the entrance a piece moves by its own transform; at rest it is
    // drawn as a picture of itself in its pose, with no transform to apply
    // in each frame of the ribbons around it.
    void atRestAPieceIsDrawnInItsPose()
    {
        show(QSize(1240, 480));
        const auto pieces = [this] {
            QList<QQuickItem *> found;
            for (QQuickItem *item : items()) {
                if (item->objectName() == u"floatingPiece")
                    found.append(item);
            }
            return found;
        };
        moveOn(300);
        QVERIFY(motion()->enter() < 1);
        QCOMPARE(pieces().size(), 5);
        for (const QQuickItem *piece : pieces())
            QVERIFY(piece->mapToItem(piece->parentItem(), QPointF(0, 0)) != piece->position());
        moveOn(2000);
        QCOMPARE(motion()->enter(), 1.0);
        for (const QQuickItem *piece : pieces())
            QCOMPARE(piece->mapToItem(piece->parentItem(), QPointF(0, 0)), piece->position());
    }

    // Once the entrance is done, display frames of 16 ms move the loop in
    // steps of at least loopFrameMs, and repaint the ribbons no more often;
    // no time is lost on the way: what the loop has not shown yet is less
    // than one step, before the frames as after them.
    void theLoopStepsAtItsOwnRate()
    {
        show(QSize(1240, 480));
        moveOn(2000);
        QCOMPARE(motion()->enter(), 1.0);
        QSignalSpy steps(motion(), &AuthArtMotion::loopChanged);
        const double before = motion()->loop();
        const int ribbons = paintsOf(QStringLiteral("backdropRibbons"));
        const int frames = 30;
        for (int frame = 0; frame < frames; ++frame) {
            m_clock->advanceMs(16);
            render();
        }
        const int elapsed = frames * 16;
        QVERIFY2(steps.count() >= elapsed / AuthArtMotion::loopFrameMs - 3, qPrintable(QString::number(steps.count())));
        QVERIFY2(steps.count() <= elapsed / AuthArtMotion::loopFrameMs, qPrintable(QString::number(steps.count())));
        QVERIFY(paintsOf(QStringLiteral("backdropRibbons")) - ribbons <= steps.count());
        const double shownMs = (motion()->loop() - before) * AuthArtMotion::loopMs;
        QVERIFY2(std::abs(shownMs - elapsed) < AuthArtMotion::loopFrameMs, qPrintable(QString::number(shownMs)));
    }

    // Reduced motion, a covered page or a hidden window: no animation runs
    // and nothing repaints. The loop keeps its phase and goes on from there.
    void standingStillCostsNothing_data()
    {
        QTest::addColumn<QString>("cause");
        QTest::newRow("reduced motion") << "reduced motion";
        QTest::newRow("covered page") << "covered page";
        QTest::newRow("hidden window") << "hidden window";
    }

    void standingStillCostsNothing()
    {
        QFETCH(QString, cause);
        show(QSize(1240, 480));
        moveOn(2000);
        QVERIFY(motion()->isRunning());
        if (cause == QLatin1String("reduced motion"))
            motion()->setReduceMotion(true);
        else if (cause == QLatin1String("covered page"))
            page()->setVisible(false);
        else
            m_window->hide();
        render();
        QVERIFY(!motion()->isRunning());
        const double loop = motion()->loop();
        const QList<int> paints = paintCounts();
        moveOn(3000);
        QCOMPARE(motion()->loop(), loop);
        QCOMPARE(paintCounts(), paints);

        if (cause == QLatin1String("reduced motion")) {
            QCOMPARE(loop, AuthArtMotion::stillPhase);
            motion()->setReduceMotion(false);
        } else if (cause == QLatin1String("covered page")) {
            page()->setVisible(true);
        } else {
            m_window->show();
            QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        }
        QVERIFY(motion()->isRunning());
        m_clock->advanceMs(16);
        QVERIFY(motion()->loop() > loop);
        QVERIFY(motion()->loop() < loop + 0.01);
    }

    // The entrance plays once: reduced motion on and off again leaves the
    // pieces in their places.
    void theEntrancePlaysOnce()
    {
        show(QSize(1240, 480));
        QCOMPARE(motion()->enter(), 0.0);
        moveOn(700);
        QVERIFY(motion()->enter() > 0.4 && motion()->enter() < 0.55);
        motion()->setReduceMotion(true);
        QCOMPARE(motion()->enter(), 1.0);
        motion()->setReduceMotion(false);
        moveOn(200);
        QCOMPARE(motion()->enter(), 1.0);
    }
};

QTEST_MAIN(TestAuthArtScene)
#include "test_auth_art_scene.moc"
