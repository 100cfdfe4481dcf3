/*
 * Checks the crop maths with plain numbers and no window. A crop is given a square and a photo
 * size, then driven by setZoom, a gesture or a scroll, and its zoom and offset are read back. The
 * rule behind the cases is that the photo keeps covering the square: the zoom stays from 1 to 6,
 * and the offset stays within maxShift, half of what the drawn photo overhangs the square. A lower
 * zoom or a smaller square applies that limit again.
 */
#include "features/profile/avatar_crop.h"

#include <QtTest>

using namespace tallyn;

// The crop page's maths: where the photo lies under the square, how far it
// may move, and how the slider, the wheel and the gestures change that.
class TestAvatarCrop : public QObject {
    Q_OBJECT

private:
    static AvatarCrop cropOf(QSizeF image, double viewport = 300)
    {
        AvatarCrop crop;
        crop.setViewport(viewport);
        crop.setImageSize(image);
        return crop;
    }

private slots:
    void theShorterSideSpansTheSquareAtZoomOne_data()
    {
        QTest::addColumn<QSizeF>("image");
        QTest::addColumn<double>("zoom");
        QTest::addColumn<double>("scale");
        QTest::addColumn<QPointF>("maxShift");

        // The shorter side sets the scale, 300 / 1000 = 0.3, so the height is drawn at 3000 * 0.3
        // = 900. That overhangs the square by 600, half of it on each side, hence a shift of 300.
        QTest::newRow("tall 1000 x 3000") << QSizeF(1000, 3000) << 1.0 << 0.3 << QPointF(0, 300);
        QTest::newRow("wide 3000 x 1000") << QSizeF(3000, 1000) << 1.0 << 0.3 << QPointF(300, 0);
        QTest::newRow("square") << QSizeF(600, 600) << 1.0 << 0.5 << QPointF(0, 0);
        QTest::newRow("square at 2") << QSizeF(600, 600) << 2.0 << 1.0 << QPointF(150, 150);
        QTest::newRow("small photo is enlarged") << QSizeF(100, 150) << 1.0 << 3.0 << QPointF(0, 75);
    }

    void theShorterSideSpansTheSquareAtZoomOne()
    {
        QFETCH(QSizeF, image);
        QFETCH(double, zoom);
        QFETCH(double, scale);
        QFETCH(QPointF, maxShift);
        AvatarCrop crop = cropOf(image);
        crop.setZoom(zoom);
        QCOMPARE(crop.pixelScale(), scale);
        QCOMPARE(crop.maxShift(), maxShift);
    }

    void dragsAreClampedSoThePhotoCoversTheSquare_data()
    {
        QTest::addColumn<QPointF>("drag");
        QTest::addColumn<QPointF>("offset");

        // The photo is drawn 300 x 900 here, so x has no room at all and y may go from -300 to
        // 300.
        QTest::newRow("within") << QPointF(0, 120) << QPointF(0, 120);
        QTest::newRow("sideways is locked") << QPointF(80, -50) << QPointF(0, -50);
        QTest::newRow("down past the top edge") << QPointF(0, 1000) << QPointF(0, 300);
        QTest::newRow("up past the bottom edge") << QPointF(-20, -1000) << QPointF(0, -300);
    }

    void dragsAreClampedSoThePhotoCoversTheSquare()
    {
        QFETCH(QPointF, drag);
        QFETCH(QPointF, offset);
        AvatarCrop crop = cropOf(QSizeF(1000, 3000));
        crop.beginGesture(QPointF(150, 150));
        crop.updateGesture(1, QPointF(150, 150) + drag);
        QCOMPARE(crop.offset(), offset);
        QCOMPARE(crop.zoom(), 1.0);
    }

    // A gesture works from where it started, not from its last update.
    void aGestureMovesAndZoomsFromItsStart()
    {
        AvatarCrop crop = cropOf(QSizeF(1000, 1000));
        crop.setZoom(2);
        crop.beginGesture(QPointF(10, 10));
        crop.updateGesture(1.5, QPointF(30, 0));
        // The factor applies to the zoom at beginGesture: 2 * 1.5 = 3, where stacking both updates
        // would give 4.5. The offset is (40, 20) - (10, 10) = (30, 10), whatever the point in
        // between was.
        crop.updateGesture(1.5, QPointF(40, 20));
        QCOMPARE(crop.zoom(), 3.0);
        QCOMPARE(crop.offset(), QPointF(30, 10));
        // Both ends are clamped: 2 * 10 stops at 6 and 2 * 0.01 at 1. At zoom 1 a square photo has
        // no room to move, which brings the offset back to zero.
        crop.updateGesture(10, QPointF(40, 20));
        QCOMPARE(crop.zoom(), 6.0);
        crop.updateGesture(0.01, QPointF(40, 20));
        QCOMPARE(crop.zoom(), 1.0);
        QCOMPARE(crop.offset(), QPointF(0, 0));

        // The next gesture starts from where this one left the photo.
        crop.setZoom(4);
        crop.beginGesture(QPointF(0, 0));
        crop.updateGesture(1, QPointF(-25, 5));
        QCOMPARE(crop.offset(), QPointF(-25, 5));
    }

    void theZoomStaysWithinOneAndSix_data()
    {
        QTest::addColumn<double>("asked");
        QTest::addColumn<double>("zoom");

        QTest::newRow("below") << 0.5 << 1.0;
        QTest::newRow("one") << 1.0 << 1.0;
        QTest::newRow("between") << 3.25 << 3.25;
        QTest::newRow("six") << 6.0 << 6.0;
        QTest::newRow("above") << 9.0 << 6.0;
    }

    void theZoomStaysWithinOneAndSix()
    {
        QFETCH(double, asked);
        QFETCH(double, zoom);
        AvatarCrop crop = cropOf(QSizeF(800, 600));
        crop.setZoom(asked);
        QCOMPARE(crop.zoom(), zoom);
    }

    void zoomingOutAfterADragPullsThePhotoBack()
    {
        AvatarCrop crop = cropOf(QSizeF(600, 600));
        crop.setZoom(3);
        crop.beginGesture(QPointF(0, 0));
        // At zoom 3 the photo is 900 wide and may shift by 300; at zoom 2 it is 600 wide and may
        // shift by 150. Lowering the zoom must therefore clamp the stored offset as well, or a
        // strip of the square would lie bare.
        crop.updateGesture(1, QPointF(-400, 350));
        QCOMPARE(crop.offset(), QPointF(-300, 300));
        crop.setZoom(2);
        QCOMPARE(crop.offset(), QPointF(-150, 150));
        crop.scroll(600);
        QCOMPARE(crop.zoom(), 1.0);
        QCOMPARE(crop.offset(), QPointF(0, 0));
    }

    void theWheelScalesTheZoom_data()
    {
        QTest::addColumn<double>("start");
        QTest::addColumn<double>("pixelDeltaY");
        QTest::addColumn<double>("angleDeltaY");
        QTest::addColumn<double>("zoom");

        // A mouse wheel's notch towards the user scrolls 60 down.
        QTest::newRow("notch down") << 2.0 << 0.0 << -120.0 << 1.8;
        // A distance of 60 changes the zoom by a tenth of its current value, so a notch is worth
        // more at a higher zoom: 2 becomes 2.2, while 5.9 would become 6.49 and stops at 6.
        QTest::newRow("notch up") << 2.0 << 0.0 << 120.0 << 2.2;
        QTest::newRow("notch down at one") << 1.0 << 0.0 << -120.0 << 1.0;
        QTest::newRow("notch up near six") << 5.9 << 0.0 << 120.0 << 6.0;
        // A touchpad's pixels win over its angle.
        QTest::newRow("touchpad down") << 3.0 << -30.0 << -240.0 << 2.85;
        QTest::newRow("touchpad up") << 3.0 << 60.0 << 0.0 << 3.3;
    }

    void theWheelScalesTheZoom()
    {
        QFETCH(double, start);
        QFETCH(double, pixelDeltaY);
        QFETCH(double, angleDeltaY);
        QFETCH(double, zoom);
        AvatarCrop crop = cropOf(QSizeF(500, 500));
        crop.setZoom(start);
        crop.scroll(AvatarCrop::scrollDistance(pixelDeltaY, angleDeltaY));
        QVERIFY2(qFuzzyCompare(crop.zoom(), zoom), qPrintable(QString::number(crop.zoom())));
    }

    void aSmallerSquareClampsTheOffsetAgain()
    {
        AvatarCrop crop = cropOf(QSizeF(1000, 2000), 400);
        // A 1000 x 2000 photo in a square of 400 is drawn 400 x 800 and may shift by 200. In a
        // square of 200 the limit drops to 100, and in one of 300 it is 150, which leaves 100 as
        // it is.
        crop.beginGesture(QPointF(0, 0));
        crop.updateGesture(1, QPointF(0, 200));
        QCOMPARE(crop.offset(), QPointF(0, 200));
        crop.setViewport(200);
        QCOMPARE(crop.offset(), QPointF(0, 100));
        // A larger square keeps the offset.
        crop.setViewport(300);
        QCOMPARE(crop.offset(), QPointF(0, 100));
    }

    void theSquareIsTheSmallerSideLessItsMargin_data()
    {
        QTest::addColumn<QSizeF>("space");
        QTest::addColumn<double>("viewport");

        // The margin takes 24 off the smaller side, 470 - 24 = 446; a side of 10 would go below
        // zero and gives 0 instead.
        QTest::newRow("wide") << QSizeF(960, 470) << 446.0;
        QTest::newRow("tall") << QSizeF(400, 900) << 376.0;
        QTest::newRow("none") << QSizeF(10, 900) << 0.0;
    }

    void theSquareIsTheSmallerSideLessItsMargin()
    {
        QFETCH(QSizeF, space);
        QFETCH(double, viewport);
        QCOMPARE(AvatarCrop::viewportFor(space), viewport);
    }

    // The output shows exactly the square: its corners land on the output's.
    void thePlacementMapsTheSquareOntoTheOutput()
    {
        AvatarCrop crop = cropOf(QSizeF(1000, 3000));
        crop.setZoom(2);
        crop.beginGesture(QPointF(0, 0));
        crop.updateGesture(1, QPointF(-100, 250));
        const QPointF offset = crop.offset();
        QCOMPARE(offset, QPointF(-100, 250));
        const AvatarCrop::Placement placement = crop.placementIn(512);
        const double k = 512.0 / 300;
        QCOMPARE(placement.scale, crop.pixelScale() * k);
        // The origin is where the photo's centre lands, not its corner: x is (-100 + 150) * k,
        // about 85.3, and y is (150 + 250) * k, about 682.7.
        QCOMPARE(placement.origin, QPointF((offset.x() + 150) * k, (150 + offset.y()) * k));

        // The photo point under the square's top-left corner lands on (0, 0),
        // the one under its bottom-right corner on (512, 512).
        const auto photoUnder = [&](QPointF squarePoint) {
            return (squarePoint - QPointF(150, 150) - offset) / crop.pixelScale() + QPointF(500, 1500);
        };
        const auto output = [&](QPointF photoPoint) {
            return placement.origin + (photoPoint - QPointF(500, 1500)) * placement.scale;
        };
        const QPointF topLeft = output(photoUnder(QPointF(0, 0)));
        const QPointF bottomRight = output(photoUnder(QPointF(300, 300)));
        // The round trip leaves tiny rounding errors, hence an absolute tolerance; a relative one
        // means nothing next to zero.
        QVERIFY(qAbs(topLeft.x()) < 1e-9 && qAbs(topLeft.y()) < 1e-9);
        QVERIFY(qAbs(bottomRight.x() - 512) < 1e-9 && qAbs(bottomRight.y() - 512) < 1e-9);
    }

    void aNewPhotoStartsCentredAtZoomOne()
    {
        AvatarCrop crop = cropOf(QSizeF(1000, 3000));
        crop.setZoom(4);
        crop.beginGesture(QPointF(0, 0));
        crop.updateGesture(1, QPointF(50, 50));
        crop.setImageSize(QSizeF(3000, 1000));
        QCOMPARE(crop.zoom(), 1.0);
        QCOMPARE(crop.offset(), QPointF(0, 0));
        QCOMPARE(crop.viewport(), 300.0);
    }

    void nothingMovesWithoutAPhoto()
    {
        // With no size to divide by, the scale must come out as 0 and a gesture must leave the
        // offset alone.
        AvatarCrop crop;
        QCOMPARE(crop.pixelScale(), 0.0);
        crop.beginGesture(QPointF(0, 0));
        crop.updateGesture(2, QPointF(40, 40));
        QCOMPARE(crop.offset(), QPointF(0, 0));
    }
};

QTEST_GUILESS_MAIN(TestAvatarCrop)

#include "test_avatar_crop.moc"
