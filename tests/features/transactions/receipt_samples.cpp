/*
 * Draws a till receipt in memory, encodes it as PNG and passes it through receiptPhotoFromImage(),
 * so QML tests get a photo without an image file on disk. Each call draws the picture afresh.
 */
#include "features/transactions/receipt_image.h"

#include <QBuffer>
#include <QFont>
#include <QImage>
#include <QObject>
#include <QPainter>
#include <QQmlEngine>
#include <QtQml>

namespace {

// Photos for the viewer's tests, as `ReceiptSamples`: a till receipt drawn
// on a grey table, kept the way a picked photo is kept.
class ReceiptSamples : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    Q_INVOKABLE static QByteArray receipt()
    {
        // A new QImage has uninitialised pixels, so the fill has to come before any drawing.
        QImage photo(900, 1200, QImage::Format_RGB32);
        photo.fill(QColor(0x6b, 0x6f, 0x76));
        QPainter painter(&photo);
        painter.setRenderHint(QPainter::Antialiasing);
        // Leaves the table visible all round: 170 pixels at the left and right, 60 at the top and
        // bottom.
        const QRect paper(170, 60, 560, 1080);
        painter.fillRect(paper, QColor(0xfa, 0xf8, 0xf2));
        painter.setPen(QColor(0x22, 0x22, 0x22));
        // The prices are lined up with spaces inside the strings, which only works in a
        // fixed-pitch font.
        QFont font(QStringLiteral("DejaVu Sans Mono"));
        font.setPixelSize(40);
        font.setBold(true);
        painter.setFont(font);
        painter.drawText(QRect(paper.left(), 110, paper.width(), 60), Qt::AlignCenter, QStringLiteral("CORNER CAFE"));
        font.setBold(false);
        font.setPixelSize(26);
        // The painter holds its own copy of the font, so each change to it has to be set again.
        painter.setFont(font);
        painter.drawText(
            QRect(paper.left(), 170, paper.width(), 40), Qt::AlignCenter, QStringLiteral("12 Market Street"));
        const QStringList lines {QStringLiteral("Flat white      4.20"), QStringLiteral("Croissant       3.10"),
            QStringLiteral("Orange juice    3.80"), QStringLiteral("Granola bowl    6.50"),
            QStringLiteral("----------------------"), QStringLiteral("TOTAL          17.60"),
            QStringLiteral("CARD           17.60"), QString(), QStringLiteral("  Thank you!")};
        int y = 300;
        for (const QString &line : lines) {
            painter.drawText(QPoint(paper.left() + 60, y), line);
            y += 64;
        }
        // Painting ends before the image is read for encoding.
        painter.end();
        return tallyn::receiptPhotoFromImage(encodedPng(photo)).value_or(QByteArray());
    }

private:
    static QByteArray encodedPng(const QImage &image)
    {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        // The format is named because a buffer has no file suffix to take it from.
        image.save(&buffer, "PNG");
        return bytes;
    }
};

void registerReceiptSamples()
{
    qmlRegisterSingletonType<ReceiptSamples>(
        "TallynTest", 1, 0, "ReceiptSamples", [](QQmlEngine *, QJSEngine *) { return new ReceiptSamples; });
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerReceiptSamples)

#include "receipt_samples.moc"
