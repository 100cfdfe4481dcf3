/*
 * Checks shadows and gradients mostly by painting into a QImage and reading pixels back.
 * ShadowUtil::patch gives an image address, a margin and two borders; the tests take the patch
 * size out of the address, render it, stretch it by hand and compare it with a shadow rendered at
 * the card's full size. One test needs an exposed window instead, since it follows a texture from
 * a drawn frame to the window's end. The _data slots fill the rows that the slots of the same name
 * fetch.
 */
#include "ui/widgets/gradient_fill.h"
#include "ui/widgets/soft_shadow.h"
#include "ui/window/window_end.h"

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGTexture>
#include <QSGTextureProvider>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <memory>

using namespace tallyn;

namespace {

// The image a BorderImage makes of a nine-patch stretched to a target
// size, pixel for pixel: the borders keep their pixels, the one middle row
// and column repeat.
int stretchedAlpha(const QImage &patch, int left, int top, QSize target, int x, int y)
{
    // Maps a target coordinate back into the patch. For a toast 608 wide, a patch of 213 and a
    // border of 106, x = 300 gives 106, the middle column, and x = 607 gives 607 - 395 = 212, the
    // last. A side that stretches must be 2 * border + 1 long in the patch.
    const auto map = [](int at, int border, int source, int size) {
        if (at < border)
            return at;
        if (at >= size - border)
            return at - (size - source);
        return border;
    };
    return qAlpha(
        patch.pixel(map(x, left, patch.width(), target.width()), map(y, top, patch.height(), target.height())));
}

} // namespace

// The soft shadow's nine-patch and the diagonal gradient fill.
class TestSurfaces : public QObject {
    Q_OBJECT

private slots:
    // The values fit radius * 0.57735 + 0.5, so 24 gives 13.8564 + 0.5. Zero is a case of its own:
    // it must give 0 and not 0.5.
    void blurRadiusBecomesSigma()
    {
        QCOMPARE(ShadowUtil::sigmaOf(0), 0.0);
        QVERIFY(std::abs(ShadowUtil::sigmaOf(24) - 14.3564) < 1e-3);
        QVERIFY(std::abs(ShadowUtil::sigmaOf(20) - 12.047) < 1e-3);
    }

    // The address carries radius, σ in hundredths, width and height. The margins here are 3σ
    // rounded up: 43.07 gives 44. A side longer than two kept corners and one pixel shrinks to
    // that, 2 * 62 + 1 = 125; a shorter one, like 52, stays whole.
    void thePatchKeepsTheCornersAndTheBlurWhole_data()
    {
        QTest::addColumn<QSizeF>("card");
        QTest::addColumn<double>("radius");
        QTest::addColumn<double>("blur");
        QTest::addColumn<QString>("source");
        QTest::addColumn<int>("margin");
        QTest::addColumn<int>("horizontal");
        QTest::addColumn<int>("vertical");
        // σ 14.36: 44 of blur around, the corner 18 + 44 kept on each side.
        QTest::newRow("toast") << QSizeF(520, 52) << 18.0 << 24.0 << "image://tallynshadow/18/1436/125/52" << 44
                               << 44 + 62 << 44 + 26;
        QTest::newRow("odd height") << QSizeF(520, 53) << 18.0 << 24.0 << "image://tallynshadow/18/1436/125/53" << 44
                                    << 106 << 44 + 26;
        // σ 2.81: 9 around; the corner 10 + 9 on each side and one middle
        // column make 39 of the 40.
        QTest::newRow("caption tile") << QSizeF(40, 34) << 10.0 << 4.0 << "image://tallynshadow/10/281/39/34" << 9
                                      << 9 + 19 << 9 + 17;
        // A radius larger than half the card is cut to it.
        QTest::newRow("pill") << QSizeF(30, 20) << 18.0 << 0.0 << "image://tallynshadow/10/0/21/20" << 0 << 10 << 10;
    }

    void thePatchKeepsTheCornersAndTheBlurWhole()
    {
        QFETCH(QSizeF, card);
        QFETCH(double, radius);
        QFETCH(double, blur);
        QFETCH(QString, source);
        QFETCH(int, margin);
        QFETCH(int, horizontal);
        QFETCH(int, vertical);
        const ShadowPatch patch = ShadowUtil::patch(card.width(), card.height(), radius, blur);
        QCOMPARE(patch.source.toString(), source);
        QCOMPARE(patch.margin, margin);
        QCOMPARE(patch.horizontalBorder, horizontal);
        QCOMPARE(patch.verticalBorder, vertical);
    }

    // What the BorderImage draws equals the blurred shadow of the whole card.
    void theStretchedPatchIsTheCardsOwnShadow_data()
    {
        QTest::addColumn<QSize>("card");
        QTest::addColumn<int>("radius");
        QTest::addColumn<double>("blur");
        QTest::newRow("toast") << QSize(520, 52) << 18 << 24.0;
        QTest::newRow("large card") << QSize(300, 260) << 18 << 24.0;
        QTest::newRow("caption tile") << QSize(40, 34) << 10 << 8.0;
    }

    void theStretchedPatchIsTheCardsOwnShadow()
    {
        QFETCH(QSize, card);
        QFETCH(int, radius);
        QFETCH(double, blur);
        const ShadowPatch patch = ShadowUtil::patch(card.width(), card.height(), radius, blur);
        const QStringList parts = patch.source.path().split(u'/', Qt::SkipEmptyParts);
        // The host is not part of the path, so the parts are radius, σ, width and height, and the
        // shape sits at 2 and 3.
        const QSize shape(parts[2].toInt(), parts[3].toInt());
        const double sigma = ShadowUtil::sigmaOf(blur);
        const QImage image = ShadowUtil::render(shape, radius, sigma, patch.margin);
        const QImage whole = ShadowUtil::render(card, radius, sigma, patch.margin);
        QCOMPARE(whole.size(), card + QSize(2 * patch.margin, 2 * patch.margin));
        int worst = 0;
        for (int y = 0; y < whole.height(); ++y) {
            for (int x = 0; x < whole.width(); ++x) {
                const int drawn
                    = stretchedAlpha(image, patch.horizontalBorder, patch.verticalBorder, whole.size(), x, y);
                worst = std::max(worst, std::abs(drawn - qAlpha(whole.pixel(x, y))));
            }
        }
        QVERIFY2(worst <= 2, qPrintable(QStringLiteral("off by %1 of 255").arg(worst)));
    }

    void theShadowIsBlackAndFadesOutWithinItsMargin()
    {
        // The image is 200 + 2 * 44 = 288 on a side, so 144 is its centre and column 44 the card's
        // left edge. The centre is about 7σ from any edge and stays opaque; on the edge half the
        // blur's weight falls outside, which puts alpha near 127.
        const QImage image = ShadowUtil::render(QSize(200, 200), 18, ShadowUtil::sigmaOf(24), 44);
        const QRgb centre = image.pixel(144, 144);
        QCOMPARE(qAlpha(centre), 255);
        QCOMPARE(qRed(centre) + qGreen(centre) + qBlue(centre), 0);
        QCOMPARE(qAlpha(image.pixel(0, 144)), 0);
        QVERIFY(qAlpha(image.pixel(44, 144)) > 100 && qAlpha(image.pixel(44, 144)) < 155);
        // Softer in the rounded corner than along the edge.
        QVERIFY(qAlpha(image.pixel(50, 50)) < qAlpha(image.pixel(50, 144)));
    }

    // A shadow's image stays in Qt's image cache after its card has gone; a
    // window ended through endWindow takes the texture it drew the image with
    // along, where deleting it outright leaves both allocated for good.
    void aShadowsTextureEndsWithItsWindow()
    {
        // Locals are destroyed in reverse order, so the engine, declared first, outlives the
        // component and the item made from it.
        QQmlEngine engine;
        addSoftShadowImages(engine);
        auto window = std::make_unique<QQuickWindow>();
        window->resize(240, 200);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QQmlComponent component(&engine);
        component.setData("import QtQuick\nImage {}", QUrl(QStringLiteral("file:///shadow.qml")));
        std::unique_ptr<QQuickItem> image(qobject_cast<QQuickItem *>(component.create()));
        QVERIFY2(image, qPrintable(component.errorString()));
        image->setProperty("source", ShadowUtil::patch(160, 120, 18, 24).source);
        // Status 1 is Image.Ready. No event loop runs between setting the source and this check,
        // so the image has to load synchronously.
        QCOMPARE(image->property("status").toInt(), 1);
        image->setParentItem(window->contentItem());
        // The texture exists only once the scene graph has rendered the item, so a frame must be
        // swapped before asking for it.
        QSignalSpy frames(window.get(), &QQuickWindow::frameSwapped);
        QVERIFY(frames.wait());
        // QPointer turns null when its QObject is destroyed, so the last check can see the
        // texture's end without reading freed memory.
        const QPointer<QSGTexture> texture = image->textureProvider()->texture();
        QVERIFY(texture);

        image.reset();
        QVERIFY(endWindow(window));
        QVERIFY(texture.isNull());
    }

    void theGradientRunsFromTopLeftToBottomRight()
    {
        const QColor start(0x1D4ED8);
        const QColor end(0x0B1B3F);
        QImage image(101, 101, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            GradientFill::paintFill(painter, image.size(), start, end, 0);
        }
        const auto near = [](const QColor &a, const QColor &b) {
            return std::abs(a.red() - b.red()) <= 3 && std::abs(a.green() - b.green()) <= 3
                && std::abs(a.blue() - b.blue()) <= 3;
        };
        QVERIFY(near(image.pixelColor(0, 0), start));
        QVERIFY(near(image.pixelColor(100, 100), end));
        // The other two corners lie on the middle line.
        const QColor middle(
            (start.red() + end.red()) / 2, (start.green() + end.green()) / 2, (start.blue() + end.blue()) / 2);
        QVERIFY(near(image.pixelColor(100, 0), middle));
        QVERIFY(near(image.pixelColor(0, 100), middle));
    }

    void roundedCornersAreLeftClear()
    {
        QImage image(100, 60, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            GradientFill::paintFill(painter, image.size(), Qt::white, Qt::black, 24);
        }
        // The pixel centres (1.5, 1.5) and (98.5, 58.5) lie 22.5 from the centre of their corner
        // arc on both axes, about 31.8 away and so outside the radius of 24.
        QCOMPARE(qAlpha(image.pixel(1, 1)), 0);
        QCOMPARE(qAlpha(image.pixel(98, 58)), 0);
        QCOMPARE(qAlpha(image.pixel(50, 30)), 255);
    }
};

QTEST_MAIN(TestSurfaces)
#include "test_surfaces.moc"
