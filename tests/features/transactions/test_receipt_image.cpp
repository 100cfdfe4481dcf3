/*
 * Checks receiptPhotoFromImage() on encoded bytes: pictures are painted in memory, encoded, passed
 * through it and decoded again, so size, format and colours are read from the real output. The
 * result has to be a JPEG that fits into 1600 by 1600, with transparent parts turned white and a
 * quality of 75, and bytes that cannot be decoded have to give nullopt. The size test and the
 * refusal test take their cases from data functions, the other two build one picture of their own.
 */
#include "features/transactions/receipt_image.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QTest>

using namespace tallyn;

namespace {

QByteArray encode(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    // A failed write gives an empty array, which is refused as a picture, so the size and colour
    // tests then stop at their QVERIFY.
    return writer.write(image) ? bytes : QByteArray();
}

QImage decode(const QByteArray &bytes, QByteArray *format = nullptr)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Asked before read(), while the buffer still stands at the start of the picture, because the
    // format is detected from the content.
    if (format)
        *format = reader.format();
    return reader.read();
}

// Left half opaque red, right half fully transparent.
QImage halfTransparent(QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so without this fill the right half would be random.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, size.width() / 2, size.height()), Qt::red);
    return image;
}

} // namespace

class TestReceiptImage : public QObject {
    Q_OBJECT

private slots:
    void fitsInsideTheBoundsAsJpeg_data()
    {
        QTest::addColumn<QSize>("picked");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QSize>("kept");

        // The longer side sets the scale: 1600 / 4000 is 0.4, and 3000 * 0.4 gives 1200. In the
        // next row 1600 / 5000 is 0.32, and 1000 * 0.32 gives 320.
        QTest::newRow("wide PNG") << QSize(4000, 3000) << QByteArray("png") << QSize(1600, 1200);
        QTest::newRow("tall JPEG") << QSize(1000, 5000) << QByteArray("jpeg") << QSize(320, 1600);
        QTest::newRow("exactly the bounds") << QSize(1600, 1600) << QByteArray("png") << QSize(1600, 1600);
        QTest::newRow("small, not enlarged") << QSize(800, 600) << QByteArray("png") << QSize(800, 600);
    }

    void fitsInsideTheBoundsAsJpeg()
    {
        QFETCH(QSize, picked);
        QFETCH(QByteArray, format);
        QFETCH(QSize, kept);

        const std::optional<QByteArray> photo = receiptPhotoFromImage(encode(halfTransparent(picked), format));
        QVERIFY(photo);
        QByteArray storedFormat;
        const QImage stored = decode(*photo, &storedFormat);
        QCOMPARE(storedFormat, QByteArray("jpeg"));
        QCOMPARE(stored.size(), kept);
    }

    void transparentPartsTurnWhite()
    {
        const std::optional<QByteArray> photo = receiptPhotoFromImage(encode(halfTransparent({400, 200}), "png"));
        QVERIFY(photo);
        const QImage stored = decode(*photo);
        // x = 100 and x = 300 are the middles of the two halves, far from the edge at 200 where
        // JPEG mixes the colours. The limits leave room for its loss.
        const QColor left = stored.pixelColor(100, 100);
        const QColor right = stored.pixelColor(300, 100);
        QVERIFY2(left.red() > 230 && left.green() < 30 && left.blue() < 30, qPrintable(left.name()));
        QVERIFY2(right.red() > 245 && right.green() > 245 && right.blue() > 245, qPrintable(right.name()));
    }

    void encodesAtQuality75()
    {
        // A noisy opaque image, so the quality changes the bytes.
        QImage image(300, 200, QImage::Format_RGB32);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x)
                image.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, (x ^ y) % 256));
        }
        const std::optional<QByteArray> photo = receiptPhotoFromImage(encode(image, "png"));
        QVERIFY(photo);

        const auto jpegAt = [&](int quality) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, "jpeg");
            writer.setQuality(quality);
            writer.write(image);
            return bytes;
        };
        // PNG keeps the pixels exactly, so equal bytes mean equal encoder settings. The comparison
        // with 90 proves that this picture can tell two qualities apart.
        QCOMPARE(*photo, jpegAt(75));
        QVERIFY(*photo != jpegAt(90));
    }

    void refusesWhatIsNotAnImage_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("text") << QByteArray("not a picture at all");
        // The signature and the header chunk take 8 + 25 = 33 bytes, so 40 bytes still look like a
        // PNG but hold no complete pixel data.
        QTest::newRow("cut PNG") << encode(halfTransparent({50, 50}), "png").left(40);
    }

    void refusesWhatIsNotAnImage()
    {
        QFETCH(QByteArray, bytes);
        QCOMPARE(receiptPhotoFromImage(bytes), std::nullopt);
    }
};

QTEST_MAIN(TestReceiptImage)
#include "test_receipt_image.moc"
